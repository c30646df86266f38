// The content view of a press window: it takes the first press even though
// our application is never active, never takes the keyboard, and hands
// every pointer event, drop and accessibility hit to the press target.
#pragma once

#include <array>
#include <memory>

#include "kit/Interface/press_target.h"
#include "platform/pasteboard.h"
#include "platform/pointer_events.h"

namespace tavilune::kit {

class PressPanel;
class PressWindows;

class PressSurface final : public platform::View, public platform::PointerResponder {
 public:
  // The drops it takes, in order; the bar's input view registers the same.
  static constexpr std::array<const char*, 7> draggedTypes = {
      platform::pasteboardType::string, platform::pasteboardType::fileURL,
      platform::pasteboardType::url,    platform::pasteboardType::rtf,
      platform::pasteboardType::html,   platform::pasteboardType::png,
      platform::pasteboardType::tiff};

  // `panel` is the press window it is the content of.
  PressSurface(PressPanel& panel, std::weak_ptr<PressTarget> target,
               std::weak_ptr<PressWindows> owner);

  std::weak_ptr<PressTarget> target;
  std::weak_ptr<PressWindows> owner;

  bool acceptsFirstMouse() const override { return true; }
  platform::PointerResponder* pointerResponder() override { return this; }

  // The view's press at a point stays reachable beside the pointer's.
  using platform::View::mouseDown;
  void mouseDown(const platform::MouseEvent& event) override;
  void mouseDragged(const platform::MouseEvent& event) override;
  void mouseUp(const platform::MouseEvent& event) override;
  void rightMouseDown(const platform::MouseEvent& event) override;
  void otherMouseDown(const platform::MouseEvent& event) override;
  void scrollWheel(const platform::MouseEvent& event) override;
  platform::DragOperation draggingEntered(const platform::DraggingInfo& info) override;
  platform::DragOperation draggingUpdated(const platform::DraggingInfo& info) override;
  void draggingExited(const platform::DraggingInfo* info) override;
  bool performDragOperation(const platform::DraggingInfo& info) override;
  std::shared_ptr<platform::AccessibleElement> accessibilityHit(platform::Point at) override;

 private:
  PressPanel& panel_;
};

}  // namespace tavilune::kit

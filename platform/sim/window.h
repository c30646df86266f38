// A simulated window of our own: its view tree, first responder and key
// status; a test clicks in it at a point and types to its first responder.
// Made by `OurWindows`, it is also a titled window that orders front, takes
// key status, moves its frame on the clock and closes by its close button;
// made alone (a test's bare window) it is key and sets its frame at once.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/view.h"

namespace tavilune::platform::sim {

class OurWindows;

class Window final : public platform::TitledWindow {
 public:
  // How long the animator takes to move a frame.
  static constexpr double frameAnimationSeconds = 0.2;

  Window() = default;
  Window(OurWindows& owner, const WindowStyle& style, const Rect& frame);

  bool isKey() const override { return key_; }
  void setKey(bool key) { key_ = key; }

  // The deepest visible view under `point`, subviews above their parents and
  // later ones above earlier ones; none outside every view but the content.
  View* viewAt(Point point);
  // A click: the view under the point hears it when the window is key or the
  // view takes the first click. Answers the view that heard it.
  View* click(Point point);
  // A wheel turn in points (y > 0 turns towards the content's top), heard by
  // the nearest view under the point that takes the pointer, key window or
  // not. Answers whether one heard it.
  bool scroll(Point point, double dx, double dy, bool precise = true);
  // Characters typed to the first responder, one key per UTF-8 character.
  void type(std::string_view text);
  bool press(KeyPress::Named key);
  // A physical key with modifiers (KeyPress's bits) and the characters it
  // types with none: a Command key is offered to the first responder as a
  // key equivalent first, then as a key. Answers whether a view took it.
  bool pressKey(uint16_t keyCode, uint8_t modifiers, std::string_view characters = {});
  // A key as it came (`sendKey`).
  bool pressKey(const KeyPress& key);

  const WindowStyle& style() const override { return style_; }
  std::string title() const override { return title_; }
  void setTitle(std::string title) override { title_ = std::move(title); }
  void setBackgroundColor(DynamicColor color) override { background_ = std::move(color); }
  SystemColor backgroundColor() const override;
  Rect frame() const override;
  void setFrame(const Rect& frame, bool animate) override;
  void center() override;
  std::string frameAutosaveName() const override { return autosaveName_; }
  void setFrameAutosaveName(std::string name) override;
  int64_t level() const override { return level_; }
  void setLevel(int64_t level) override { level_ = level; }
  bool isVisible() const override { return visible_; }
  void orderFront() override;
  void makeKeyAndOrderFront() override;
  void orderOut() override;
  void setWillClose(std::function<void()> willClose) override { willClose_ = std::move(willClose); }
  void close() override;

  // What the person does: a click on the close button; false when the
  // window has none or is not shown.
  bool clickCloseButton();
  // Each frame set, where it was going and whether through the animator.
  struct FrameChange {
    Rect frame;
    bool animated = false;
    friend bool operator==(const FrameChange&, const FrameChange&) = default;
  };
  const std::vector<FrameChange>& frameChanges() const { return frameChanges_; }
  Rect targetFrame() const override { return to_; }

 private:
  friend class OurWindows;
  double now() const;

  OurWindows* owner_ = nullptr;
  bool key_ = true;
  WindowStyle style_;
  std::string title_;
  DynamicColor background_;
  Rect from_;
  Rect to_;
  double moveStart_ = 0;
  double moveSeconds_ = 0;
  int64_t level_ = 0;
  std::string autosaveName_;
  bool visible_ = false;
  std::function<void()> willClose_;
  std::vector<FrameChange> frameChanges_;
};

}  // namespace tavilune::platform::sim

// The simulated windows of our own: made through the platform interface,
// kept front to back, one of them key at most, the workspace told when our
// key window changes; a window's background follows the system appearance.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/defaults.h"
#include "platform/our_windows.h"
#include "platform/sim/appearance.h"
#include "platform/sim/screens.h"
#include "platform/sim/window.h"
#include "platform/sim/workspace.h"

namespace tavilune::platform::sim {

class OurWindows final : public platform::OurWindows {
 public:
  OurWindows(const Clock& clock, Workspace& workspace, const Screens& screens, const AppearanceSource& appearance,
             platform::Defaults& defaults)
      : clock_(clock), workspace_(workspace), screens_(screens), appearance_(appearance), defaults_(defaults) {}

  // The preference a window's frame is kept in under its autosave name: its
  // x, y, width and height in y-down screen points, as text.
  static std::string frameKey(std::string_view autosaveName);

  std::shared_ptr<platform::TitledWindow> makeWindow(const WindowStyle& style, const Rect& content) override;
  std::vector<std::shared_ptr<platform::TitledWindow>> visibleWindows() const override;

  // For a test: the visible window with this title, front first.
  std::shared_ptr<Window> named(std::string_view title) const;
  // The key window, if one of ours is.
  std::shared_ptr<Window> keyWindow() const;

 private:
  friend class Window;
  void toFront(Window& window);
  void makeKey(Window& window);
  void resignKey(Window& window);
  // The key window closed: the next of ours in front that can be key becomes key.
  void passKeyOn(const Window& closed);
  // The main display's visible area in y-down screen points.
  Rect mainVisibleArea() const;
  std::vector<std::shared_ptr<Window>> alive() const;
  // The frame kept under the name; none when there is none or it does not read.
  std::optional<Rect> keptFrame(std::string_view autosaveName) const;
  void keepFrame(std::string_view autosaveName, const Rect& frame);

  const Clock& clock_;
  Workspace& workspace_;
  const Screens& screens_;
  const AppearanceSource& appearance_;
  platform::Defaults& defaults_;
  std::vector<std::weak_ptr<Window>> windows_;  // front to back
};

}  // namespace tavilune::platform::sim

// Our own floating panels: borderless windows above other applications'
// windows with a frame on the screen, a level, a window number, child
// windows ordered above a parent, and the pointer routed to their content.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/geometry.h"
#include "platform/view.h"

namespace tavilune::platform {

// How a panel behaves, fixed when it is built.
struct PanelStyle {
  // Clicking it never makes the application active.
  bool nonActivating = true;
  bool floating = true;
  bool hidesOnDeactivate = false;
  bool becomesKeyOnlyIfNeeded = true;
  bool canBecomeKey = false;
  bool canBecomeMain = false;
  bool opaque = false;
  bool clearBackground = true;
  bool hasShadow = false;
  bool movable = false;
  bool releasedWhenClosed = false;
  bool animates = false;
  bool excludedFromWindowsMenu = true;
  bool canHide = false;
  // Every Space (0x1), stationary (0x10), left out of window cycling (0x40)
  // and beside full-screen windows (0x100).
  uint64_t collectionBehavior = 0x151;
  bool ignoresMouseEvents = false;
  // Other processes cannot read what it shows.
  bool sharingNone = true;
  // Not an accessibility element itself; hits go to its content.
  bool isAccessibilityElement = false;
  friend bool operator==(const PanelStyle&, const PanelStyle&) = default;
};

class Panel : public Window {
 public:
  virtual const PanelStyle& style() const = 0;
  virtual int64_t windowNumber() const = 0;
  // On the screen, y up.
  virtual Rect frame() const = 0;
  // `display` false leaves the redraw to the next pass.
  virtual void setFrame(Rect frame, bool display) = 0;
  virtual int64_t level() const = 0;
  virtual void setLevel(int64_t level) = 0;
  virtual bool isVisible() const = 0;
  virtual void orderFront() = 0;
  // Shows it directly behind `other`, at `other`'s level.
  virtual void orderBelow(const Panel& other) = 0;
  virtual void orderOut() = 0;
  // 0 transparent to 1 opaque; a panel is built opaque.
  virtual double alpha() const = 0;
  virtual void setAlpha(double alpha) = 0;
  // The appearance its content is drawn in ("DarkAqua", "Aqua"); none
  // follows the system's.
  virtual std::optional<std::string> appearance() const = 0;
  virtual void setAppearance(std::optional<std::string> name) = 0;
  // Whether it may become the key window now; a panel never becomes main.
  virtual bool takesKeyboard() const = 0;
  virtual void setTakesKeyboard(bool takes) = 0;
  // Makes it the key window when it takes the keyboard and shows; answers
  // whether it did. It never activates the application.
  virtual bool makeKey() = 0;
  virtual void resignKey() = 0;
  // Told each time it stops being the key window, by whatever cause.
  virtual void setOnResignKey(std::function<void()> told) = 0;
  // Asked first when Escape reaches the panel with none of Shift, Control,
  // Option and Command held; answers whether it used the key. Without it
  // Escape goes to the first responder like any key.
  void setOnEscape(std::function<bool()> onEscape) { onEscape_ = std::move(onEscape); }
  // A key that reached the panel as key window: a bare Escape to `onEscape`
  // (a held Escape's repeats then go nowhere), then the first responder.
  bool takeKey(const KeyPress& key);
  // Attaches `child` ordered above this panel and shows it; it moves and
  // hides with its parent from then on.
  virtual void addChildWindow(Panel& child) = 0;
  virtual void removeChildWindow(Panel& child) = 0;
  virtual Panel* parentWindow() const = 0;
  // A point of the window (y down from its top-left) on the screen (y up).
  Point toScreen(Point inWindow) const {
    const Rect f = frame();
    return {f.minX() + inWindow.x, f.maxY() - inWindow.y};
  }
  Point fromScreen(Point onScreen) const {
    const Rect f = frame();
    return {onScreen.x - f.minX(), f.maxY() - onScreen.y};
  }
  // What a screen reader calls the panel; empty for a panel it is not told of.
  const std::string& accessibilityLabel() const { return accessibilityLabel_; }
  void setAccessibilityLabel(std::string label) { accessibilityLabel_ = std::move(label); }

 private:
  std::function<bool()> onEscape_;
  std::string accessibilityLabel_;
};

}  // namespace tavilune::platform

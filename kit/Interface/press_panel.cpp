/*
 * Builds one press window in a fixed style and fills it with a surface that reports to the given
 * target and owner.
 */
#include "kit/Interface/press_panel.h"

namespace tavilune::kit {

platform::PanelStyle PressPanel::style() {
  return {.nonActivating = true,
          .floating = true,
          .hidesOnDeactivate = false,
          .becomesKeyOnlyIfNeeded = true,
          .canBecomeKey = false,
          .canBecomeMain = false,
          .opaque = false,
          .clearBackground = true,
          .hasShadow = false,
          .movable = false,
          .releasedWhenClosed = false,
          .animates = false,
          .excludedFromWindowsMenu = true,
          .canHide = false,
          .collectionBehavior = 0x151,
          .ignoresMouseEvents = false,
          .sharingNone = true,
          .isAccessibilityElement = false};
}

// The surface receives a reference to this panel while it is still being built, and the panel
// cannot be copied. The window is made first, as window_ is declared before surface_, and gets its
// level and content once both exist.
PressPanel::PressPanel(platform::WindowServer& server, std::weak_ptr<PressTarget> target,
                       std::weak_ptr<PressWindows> owner)
    : window_(server.makePanel(style())),
      surface_(std::make_shared<PressSurface>(*this, std::move(target), std::move(owner))) {
  window_->setLevel(server.level(platform::WindowLevelKey::floating));
  window_->setContentView(surface_);
}

}  // namespace tavilune::kit

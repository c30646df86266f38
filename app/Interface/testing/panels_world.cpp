/*
 * Builds the real panel controller over the simulated desktop and works it with simulated presses.
 * The constructor makes the first controller, make() can replace it, and the helpers settle the
 * desktop before they return.
 */
#include "app/Interface/testing/panels_world.h"

namespace tavilune::app::testing {

PanelsWorld::PanelsWorld(const ui::TextMeasurer* measuredBy, std::optional<AppSettings> settings)
    : PileSideWorld(std::move(settings), measuredBy) {
  make();
}

void PanelsWorld::make() {
  // The old controller goes before the new one is built; assignment alone would have both on the
  // desktop for a moment.
  panels.reset();
  // The escape question reads tapTakesEscape at each call, so a test can change it without a new
  // controller.
  panels = std::make_unique<NotifPanelController>(NotifPanelController::Needs{
      .presenter = *presenter,
      .defaults = desktop.defaults(),
      .preferences = preferences,
      .lookAsked = std::nullopt,
      .executor = desktop.executor(),
      .windows = desktop.windowServer(),
      .animations = desktop.panelAnimations(),
      .screens = desktop.screens(),
      .mouse = desktop.pointer(),
      .workspace = desktop.workspace(),
      .menus = desktop.menuPopUps(),
      .keys = desktop.keyEvents(),
      .drags = desktop.dragSessions(),
      .pasteboardAccess = access,
      .dataDetector = desktop.dataDetector(),
      .appearance = desktop.appearance(),
      .views = views,
      .journal = journal,
      .keyboardServiceTakesEscape = [this] { return tapTakesEscape; },
      .unseenWindows = unseenWindows});
  panels->connect({.menu = [] { return std::optional<platform::Menu>(platform::Menu{}); }});
  settle();
}

void PanelsWorld::showTheBar() {
  waitingTexts({"alpha", "beta", "gamma"});
  after(1);
}

void PanelsWorld::click(platform::Point at) {
  desktop.pointer().down(at);
  desktop.pointer().up(at);
  settle();
}

// The press lands where the controller says the capsule is now, so show the bar first.
void PanelsWorld::openByClick() {
  click(barCentre());
  after(1);
}

}  // namespace tavilune::app::testing

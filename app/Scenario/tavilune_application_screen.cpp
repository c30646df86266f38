// Pictures of the simulated screen as Tavilune leaves it: the desktop, the
// other applications' windows, then the bar's windows and the marks of
// Destination Mode and of a capture composited on it, the whole display the
// bar is on or the part round the bar or the open pile, at the display's scale.
#include "app/Interface/capture_overlay.h"
#include "app/Interface/destination_overlay.h"
#include "app/Interface/notif_panel_controller.h"
#include "app/Scenario/tavilune_application.h"
#include "ui/screen_picture.h"
#include "ui/screen_still_composer.h"

namespace tavilune::app::scenario {
namespace {

// Room round the bar for its shadow.
constexpr double aroundTheBar = 40;

platform::Rect onPlatform(const ui::Rect& r) { return {r.x, r.y, r.width, r.height}; }
ui::Rect onScreen(const platform::Rect& r) { return {r.x, r.y, r.width, r.height}; }

// The display holding `point`, else the first one.
std::optional<platform::Display> displayAt(const std::vector<platform::Display>& displays, ui::Point point) {
  for (const auto& display : displays) {
    if (onScreen(display.frame).contains(point)) return display;
  }
  if (displays.empty()) return std::nullopt;
  return displays.front();
}

}  // namespace

ScenarioApplication::ScreenPicture TaviluneApplication::screenPicture(SaveScreenPicture::Of of) {
  using Of = SaveScreenPicture::Of;
  if (!running_ || !delegate_->notifPanel) return std::string("Tavilune is not running");
  const NotifPanelController& panels = *delegate_->notifPanel;
  const ui::Rect bar = panels.openZone().value_or(panels.capsule());
  const auto displays = desktop_.screens().activeDisplays();
  const auto display = displayAt(displays.value_or(std::vector<platform::Display>{}), {bar.midX(), bar.midY()});
  if (!display) return std::string("no display");
  ui::Rect area = onScreen(display->frame);
  if (of == Of::bar) {
    if (!panels.isIn()) return std::string("no bar shown");
    area = bar.inset(-aroundTheBar, -aroundTheBar).intersection(area);
  } else if (of == Of::pile) {
    if (!panels.openZone()) return std::string("the pile closed");
    area = onScreen(panels.panel().frame()).intersection(area);
  }
  ui::ScreenPicture screen(desktop_.windowServer(), &desktop_.dragSessions());
  panels.showOn(screen);
  const AppState* state = delegate_->appState.get();
  if (const DestinationOverlay* marks = state ? state->destinationOverlay() : nullptr; marks && marks->drawingPanel()) {
    screen.show(*marks->drawingPanel(), marks->drawing());
  }
  if (const CaptureOverlay* capture = state ? state->captureOverlay() : nullptr; capture && capture->drawingPanel()) {
    screen.show(*capture->drawingPanel(), capture->drawing());
  }
  // The applications' windows stand in accessibility space, y down from the main display's top.
  const double top = displays && !displays->empty() ? displays->front().frame.maxY() : 0;
  const ui::Point origin{area.x, top - area.maxY()};
  const std::vector<ui::ScreenStillComposer::Window> windows =
      ui::ScreenStillComposer::windowsOf(desktop_.textApps().drawnWindows());
  const auto beneath = [&](ui::Canvas& canvas) { ui::ScreenStillComposer::drawWindows(canvas, windows, origin); };
  return screen.png(onPlatform(area), display->backingScale, beneath);
}

}  // namespace tavilune::app::scenario

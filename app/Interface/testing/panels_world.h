// The presenter's world with the real panel controller over its desktop:
// the bar's windows placed, faded and pressed as the application has them.
#pragma once

#include <memory>
#include <optional>

#include "app/Interface/notif_panel_controller.h"
#include "app/Interface/testing/pile_side_world.h"
#include "app/Interface/paper_preferences.h"
#include "platform/sim/pop_up_button.h"

namespace tavilune::app::testing {

struct PanelsWorld : PileSideWorld {
  // The presenter measures text with `measuredBy`, or with the fake measurer
  // without one; `settings` are stored before the settings store loads them.
  explicit PanelsWorld(const ui::TextMeasurer* measuredBy = nullptr,
                       std::optional<AppSettings> settings = std::nullopt);

  // A new controller in place of the last, as at a launch.
  void make();
  // The bar showing a waiting copy, its fade over.
  void showTheBar();
  platform::Point centreOf(const ui::Rect& r) const { return {r.midX(), r.midY()}; }
  platform::Point barCentre() const { return centreOf(panels->capsule()); }
  void click(platform::Point at);
  void openByClick();

  PaperPreferences preferences{desktop.defaults()};
  platform::sim::ViewFactory views{&desktop.pasteboards().general()};
  bool tapTakesEscape = false;
  // The unseen-windows mode's band for the next controller made; none: the mode is off.
  std::optional<kit::UnseenWindows::Band> unseenWindows;
  std::unique_ptr<NotifPanelController> panels;
};

}  // namespace tavilune::app::testing

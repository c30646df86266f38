// A simulated desktop with the application's composition root over it, for
// the tests of the application shell.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Controllers/app_state.h"
#include "app/Interface/pile_presenter_model.h"
#include "platform/sim/desktop.h"

namespace tavilune::app::shelltest {

struct ShellWorld {
  ShellWorld();
  // One main display, 1440 × 900 points with 875 of them visible, for our windows.
  void oneScreen();
  // A later launch over the same files and preferences.
  std::unique_ptr<AppState> makeAppState();
  // With both keyboard permissions and Notes ("title", "body") in front: the
  // application started and its Flow on.
  std::unique_ptr<AppState> startWithNotes();

  AppState::Platform platform();
  // Journal kinds recorded, in order.
  std::vector<std::string> kinds() const;
  // Journal events of this kind, in order.
  std::vector<kit::Journal::Event> events(const std::string& kind) const;
  PilePresenterModel& bar(AppState& app) { return static_cast<PilePresenterModel&>(*app.notif); }
  // The notice the bar shows now, none when it shows something else.
  static std::optional<kit::NotifNotice> barNotice(AppState& app);
  // The bar's reason line as one text.
  static std::string barReason(AppState& app);
  // The person copies a text into the Flow.
  static void copy(AppState& app, const std::string& text);

  platform::sim::Desktop desktop;
  kit::Journal journal;
  std::ostringstream errors;
};

}  // namespace tavilune::app::shelltest

// The application's own Destination Mode reached from its callers: the
// hot key, the More menu's Destination Mode… and Undo Fill, Escape during a
// fill, the Flow switched off during one, Clear Flow and Skip on a result.
#include <gtest/gtest.h>

#include "app/Features/destination_mode_model.h"
#include "app/Features/flow_model.h"
#include "app/Features/testing/destination_mode_world.h"
#include "app/Interface/more_menu_controller.h"
#include "app/Interface/pile_presenter_model.h"
#include "app/Services/paste_coordinator.h"
#include "app/Services/testing/cyclic_form.h"
#include "app/Services/testing/fill_world.h"
#include "app/Shortcuts/stored_chord.h"

namespace tavilune::app {
namespace {

using Phase = DestinationModel::Phase;
using platform::sim::FormElement;

// A page of three fields, so Pick Every Field takes them all.
platform::sim::TextApps::Form page() {
  // Exactly one field per copy the world makes below, so a full fill leaves no copy waiting.
  return testing::FillWorld::form({FormElement::webArea({0, 0, 500, 400}, testing::FillWorld::threeFields())});
}

// Drives the application's own model through the callers a person has. Construction starts the
// services, lets them settle and makes three copies, so each test begins with a Flow ready to fill
// a form.
struct AppModeWorld : testing::FillWorld {
  explicit AppModeWorld(platform::sim::TextApps::Form shown = page()) : FillWorld(std::move(shown)) {
    app->startServices();
    app->coordinator()->start();
    desktop.runUntilIdle();
    for (const std::string text : {"Ada", "ada@example.com", "Paris"}) copy(text);
    // Cleared last, so the exact journal comparisons below see nothing written by the start or the
    // copies.
    journal.clear();
  }
  // The application hands out its destinations by a more general type; the cast reaches the phase,
  // the look and the undo state that the tests read.
  DestinationModeModel& mode() { return static_cast<DestinationModeModel&>(app->destinations()); }
  // Builds the menu afresh, runs the first item with this title and lets the desktop settle. A
  // missing title is recorded as a failure, but the test goes on.
  void choose(const std::string& title) {
    const platform::Menu menu = more.menu();
    for (const platform::MenuItem& item : menu.items) {
      if (item.title != title) continue;
      item.action(item);
      desktop.runUntilIdle();
      return;
    }
    ADD_FAILURE() << "no menu item " << title;
  }
  bool offers(const std::string& title) {
    const platform::Menu menu = more.menu();
    return std::ranges::any_of(menu.items, [&](const platform::MenuItem& item) { return item.title == title; });
  }
  // Fields arrive some time after the picking phase begins, so the pick waits for them; picked
  // earlier, there would be nothing to take. A failed ASSERT here leaves this helper, not the test
  // that called it.
  void plan() {
    runUntil([&] { return !mode().look().all.empty(); });
    mode().pickEveryField();
    ASSERT_EQ(mode().phase.value(), Phase::plan);
  }
  // Waits for the run to leave the filling phase, whatever phase comes next; the caller checks
  // where it ended.
  void fill() {
    mode().fill();
    runUntil([&] { return mode().phase.value() != Phase::filling; });
  }
  std::vector<std::string> leaves() const { return testing::journalLines(journal, "dest.leave"); }

  // Initialised after the base has made the application and before the constructor's body starts
  // the services.
  MoreMenuController more{app->moreMenuNeeds()};
};

TEST(DestinationModeInTheApplication, TheMoreMenuStartsTheModeAndUndoesItsFill) {
  AppModeWorld w;
  EXPECT_FALSE(w.offers("Undo Fill"));
  w.choose("Destination Mode…");
  EXPECT_EQ(w.mode().phase.value(), Phase::picking);
  w.plan();
  w.fill();
  EXPECT_EQ(w.text("Email"), "ada@example.com");
  EXPECT_TRUE(w.app->destinations().holdsTheFlowsEnd());
  ASSERT_TRUE(w.offers("Undo Fill"));
  w.choose("Undo Fill");
  // The undo passes through its own phase and comes back to the result, so the wait is for that
  // second arrival.
  w.runUntil([&] { return w.mode().phase.value() == Phase::result; });
  EXPECT_EQ(w.text("Email"), "");
  EXPECT_EQ(testing::journalLines(w.journal, "dest.result.press"),
            (std::vector<std::string>{"dest.result.press part=menu taken=true why="}));
  // The fill used all three copies and the undo returned them, so the count is back at 3.
  EXPECT_EQ(w.app->store().statusView().pending, 3u);
}

TEST(DestinationModeInTheApplication, AFormWhoseTreeGoesRoundHasEachFieldFilledOnce) {
  AppModeWorld w(testing::cyclicForm("Shop"));
  w.choose("Destination Mode…");
  w.plan();
  // The walk has to end although the tree leads back into itself, and a field met twice must be
  // listed once: two fields, not more.
  EXPECT_EQ(w.mode().look().all.size(), 2u);
  w.fill();
  EXPECT_EQ(w.text("Name"), "Ada");
  EXPECT_EQ(w.text("Email"), "ada@example.com");
  EXPECT_EQ(testing::journalLines(w.journal, "dest.field").size(), 2u);
  // Three copies less the two fields filled leaves one.
  EXPECT_EQ(w.app->store().statusView().pending, 1u) << "the copy no field took still waits";
}

TEST(DestinationModeInTheApplication, TheHotKeyStartsAPickAndEndsIt) {
  AppModeWorld w;
  AppSettings settings = w.app->settingsStore().settings();
  // The same key code and modifiers are pressed below; the setting must be stored and settled
  // before the first press.
  settings.chords[ShortcutCommand::destinationMode] =
      StoredChord::read(2, static_cast<int64_t>(platform::EventFlags::option | platform::EventFlags::command));
  w.app->settingsStore().setSettings(settings);
  w.desktop.runUntilIdle();
  const auto press = [&] {
    w.desktop.keyEvents().press(2, platform::EventFlags::option | platform::EventFlags::command);
    w.desktop.runUntilIdle();
  };
  press();
  EXPECT_EQ(w.mode().phase.value(), Phase::picking);
  // The second press comes with the fields already read, so it ends a pick in full course and not
  // one still waiting for its form.
  w.runUntil([&] { return !w.mode().look().all.empty(); });
  press();
  EXPECT_EQ(w.mode().phase.value(), Phase::idle);
  EXPECT_EQ(w.leaves(), (std::vector<std::string>{"dest.leave reason=again told=again"}));
}

TEST(DestinationModeInTheApplication, ThePilesLidStartsAPick) {
  AppModeWorld w;
  auto& pile = static_cast<PilePresenterModel&>(w.app->notif());
  // The pile is opened first, because the lid's command is activated on an open pile.
  pile.perform({PilePresenterModel::Intent::TogglePile{}});
  w.desktop.runUntilIdle();
  pile.activate(kit::PileHit{kit::PileHit::Command{kit::LidCommand::destinationMode}});
  w.desktop.runUntilIdle();
  EXPECT_EQ(w.mode().phase.value(), Phase::picking);
  EXPECT_EQ(testing::journalLines(w.journal, "dest.begin"),
            (std::vector<std::string>{"dest.begin app=com.example.shop"}));
}

TEST(DestinationModeInTheApplication, EscapeDuringAFillStopsItBeforeItsNextField) {
  AppModeWorld w;
  w.choose("Destination Mode…");
  w.plan();
  w.mode().fill();
  // Name holding its text shows that the first field is done while Email is still to come, which
  // is the moment the stop has to take effect.
  w.runUntil([&] { return w.text("Name") == "Ada"; });
  w.desktop.keyEvents().press(53);
  w.runUntil([&] { return w.mode().phase.value() == Phase::result; });
  EXPECT_EQ(w.text("Email"), "");
  EXPECT_EQ(testing::journalLines(w.journal, "dest.stop"), (std::vector<std::string>{"dest.stop reason=person"}));
}

// The Flow switch keeps its hands off a running fill; the services
// stopping ask it to stop and the mode ends once it has reported.
TEST(DestinationModeInTheApplication, TheServicesStoppingDuringAFillEndTheModeOnceTheRunReported) {
  AppModeWorld w;
  w.choose("Destination Mode…");
  w.plan();
  w.mode().fill();
  w.app->flow().setFlowMode(false);
  // Switching the Flow off during the run changes nothing: the store is still on.
  EXPECT_TRUE(w.app->store().isOn());
  w.app->stopServices();
  // Stopping the services returns with the run still going; no leave line may be written until it
  // has reported.
  EXPECT_EQ(w.mode().phase.value(), Phase::filling);
  EXPECT_TRUE(w.leaves().empty());
  w.runUntil([&] { return w.mode().phase.value() == Phase::idle; });
  // The stop took effect before the second field, so the mode went idle without finishing the
  // plan.
  EXPECT_EQ(w.text("Email"), "");
  EXPECT_EQ(w.leaves(), (std::vector<std::string>{"dest.leave reason=flowOff told=flowOff"}));
}

TEST(DestinationModeInTheApplication, ClearFlowAndSkipEndAResult) {
  {
    AppModeWorld w;
    w.choose("Destination Mode…");
    w.plan();
    w.fill();
    w.app->flow().clearSequence();
    w.desktop.runUntilIdle();
    EXPECT_EQ(w.mode().phase.value(), Phase::idle);
    ASSERT_EQ(w.leaves().size(), 1u);
    // Just the reason is fixed here; what follows it on the line is left open.
    EXPECT_TRUE(w.leaves()[0].starts_with("dest.leave reason=flowCleared"));
  }
  {
    AppModeWorld w;
    // A fourth copy for three fields, so that one still waits after the fill and the skip has
    // something to take.
    w.copy("left over");
    w.choose("Destination Mode…");
    w.plan();
    w.fill();
    ASSERT_TRUE(w.mode().canUndoFill());
    // The skip chord's own steps: the Flow skips its next copy, then the mode looks again.
    w.app->store().skipNext();
    // Skipping alone goes through the store; it is this second look that finds the Flow changed
    // and ends the mode.
    w.app->destinations().prune();
    EXPECT_EQ(w.mode().phase.value(), Phase::idle);
    EXPECT_EQ(w.leaves(), (std::vector<std::string>{"dest.leave reason=flowChanged told=flowChanged"}));
  }
}

}  // namespace
}  // namespace tavilune::app

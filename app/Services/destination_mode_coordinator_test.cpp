// The fill coordinator over a simulated form with the real paste chain:
// a fill of three fields, what stops one before its next field, a row whose
// copy the run does not name, a field that left the window, an undo the
// person interrupts, and the starts and undoes it refuses.
#include "app/Services/destination_mode_coordinator.h"

#include <gtest/gtest.h>

#include <iostream>

#include "app/Services/testing/fill_world.h"

namespace tavilune::app {
namespace {

using namespace std::chrono_literals;
using testing::FillWorld;
using Coordinator = DestinationModeCoordinator;
using Fields = kit::Journal::Fields;

using platform::sim::FormElement;

std::vector<FormElement> manyFields(int count, bool readable) {
  std::vector<FormElement> elements;
  for (int i = 0; i < count; ++i) {
    // Rows are 18 apart and 16 high, so they never overlap: the first spans y 10 to 26 and the
    // second begins at 28.
    FormElement field = FormElement::textField("Field " + std::to_string(i), {20, 10.0 + 18 * i, 200, 16});
    field.valueUnreadable = !readable;
    elements.push_back(std::move(field));
  }
  return elements;
}

// Keeps ids, rows and plan in step, so index i means the same field in all three, and records what
// the coordinator's callbacks deliver. The callbacks capture this object, so it must live until
// the run has finished.
struct CoordinatorWorld : FillWorld {
  Coordinator& fills = app->fills();
  std::vector<std::string> ids;
  std::vector<Coordinator::Row> rows;
  core::FillPlan plan;
  std::optional<core::FillSummary> finished;
  std::optional<Coordinator::Undone> undone;
  std::vector<Coordinator::Progress> progress;
  // Runs when a field begins to be filled, with its row.
  std::function<void(uint32_t)> whileFilling;
  // Runs after each field, with how many were tried.
  std::function<void(std::size_t)> afterField;

  CoordinatorWorld() : CoordinatorWorld(FillWorld::form(FillWorld::threeFields()),
                                         {"Name", "Email", "City"}, {"Ada", "ada@example.com", "Paris"}) {}
  CoordinatorWorld(platform::sim::TextApps::Form shown, const std::vector<std::string>& names,
                   const std::vector<std::string>& texts)
      : FillWorld(std::move(shown)) {
    std::vector<core::FillCopy> copies;
    std::vector<core::FillField> picked;
    for (std::size_t i = 0; i < names.size(); ++i) {
      ids.push_back(copy(texts[i]));
      copies.push_back({.id = ids[i], .is_text = true});
      // The name must be that of a field in the shown form, and names and texts must be equally
      // long.
      const kit::FormField& f = field(names[i]);
      picked.push_back({.id = f.id, .nature = f.nature});
      rows.push_back({.field = f, .copy = kit::FormCopy{.id = ids[i], .text = texts[i]}});
    }
    // Built once from the original rows: a test that changes rows afterwards makes them disagree
    // with the plan on purpose.
    plan = core::fill_plan(copies, picked);
  }
  bool start() {
    return fills.start(
        plan, rows, window,
        [this](const Coordinator::Progress& p) {
          progress.push_back(p);
          if (p.filling && whileFilling) whileFilling(p.filling->row);
          // Every field gives two reports, one at its start and one at its end, and this one is
          // already stored: after the first field the size is 2, giving 1, and after the second it
          // is 4, giving 2.
          if (!p.filling && afterField) afterField(progress.size() / 2);
        },
        [this](const core::FillSummary& summary) { finished = summary; });
  }
  void fill() {
    // A failed assertion returns from this helper only, not from the test that called it.
    ASSERT_TRUE(start());
    runUntil([this] { return finished.has_value(); });
  }
  bool undo() {
    // Sends the rows and window as they stand at the call, and leaves undone empty until the task
    // ends.
    return fills.undo(rows, window, [this](const Coordinator::Undone& u) { undone = u; });
  }
};

TEST(DestinationModeCoordinator, ThreeFieldsFilledWithNoPersonKeyEndWithoutAStop) {
  CoordinatorWorld w;
  w.fill();
  EXPECT_EQ(w.text("Name"), "Ada");
  EXPECT_EQ(w.text("Email"), "ada@example.com");
  EXPECT_EQ(w.text("City"), "Paris");
  // One own key per paste, no Tab after it: a change to either would make
  // the person's count tip and stop the fill after its first field.
  EXPECT_EQ(w.finished->stopped, std::nullopt);
  EXPECT_EQ(w.finished->checked, 3u);
  EXPECT_TRUE(w.events("dest.stop").empty());
  // The journal's values are compared as text, so the counts appear as strings.
  EXPECT_EQ(w.fieldsOf("dest.fill"), (std::vector<Fields>{{{"fields", "3"}, {"forYou", "0"}}}));
  EXPECT_EQ(w.fieldsOf("dest.field"),
            (std::vector<Fields>{{{"row", "0"}, {"result", "checked"}, {"reason", ""}, {"focus", "same"}},
                                 {{"row", "1"}, {"result", "checked"}, {"reason", ""}, {"focus", "same"}},
                                 {{"row", "2"}, {"result", "checked"}, {"reason", ""}, {"focus", "same"}}}));
  EXPECT_EQ(w.fieldsOf("dest.end"),
            (std::vector<Fields>{{{"checked", "3"}, {"sent", "0"}, {"notReached", "0"}, {"waiting", "0"}}}));
  // No row here keeps its copy or carries others, so the consumed ids are exactly the copied ones
  // in field order.
  EXPECT_EQ(w.fills.consumed(), w.ids);
  EXPECT_FALSE(w.fills.isRunning().value());
  // A report while each field is tried and one after it.
  ASSERT_EQ(w.progress.size(), 6u);
  // The third report opens the second field: its row counts from 0 and its ordinal from 1.
  EXPECT_EQ(w.progress[2].filling, (Coordinator::Filling{.row = 1, .ordinal = 2, .of = 3}));
  EXPECT_EQ(w.progress[3].filling, std::nullopt);
}

// Measured on the simulated desktop's clock, so the limits do not depend on how fast the machine
// runs the test.
TEST(DestinationModeCoordinator, TwentyFieldsTakeAtMostTheirSettleTimesAndReadBacks) {
  for (const bool readable : {true, false}) {
    SCOPED_TRACE(readable);
    std::vector<std::string> names, texts;
    for (int i = 0; i < 20; ++i) {
      names.push_back("Field " + std::to_string(i));
      texts.push_back("copy " + std::to_string(i));
    }
    CoordinatorWorld w(FillWorld::form(manyFields(20, readable)), names, texts);
    const auto start = w.desktop.clock().uptime();
    w.fill();
    const int64_t ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(w.desktop.clock().uptime() - start).count();
    const int64_t settle = w.app->settleMs();
    // Both outcomes are added up because a field that cannot be read back may end as sent instead
    // of checked.
    EXPECT_EQ(w.finished->checked + w.finished->sent, 20u);
    // With a settle time of 100 ms, for example, the limits would be 20 * 180 = 3600 ms for
    // readable fields and 20 * 880 = 17600 ms for the others.
    EXPECT_LE(ms, readable ? 20 * (settle + 80) : 20 * (160 + settle + 620));
    std::cout << "[ figures  ] 20 fields, " << (readable ? "read back at once" : "never read back")
              << ": " << ms << " ms of virtual time, settle " << settle << " ms\n";
  }
}

// Each case acts once, during or just after the first field. That field is finished either way, so
// a stop leaves one checked and two waiting.
TEST(DestinationModeCoordinator, WhatStopsAFillBeforeItsNextField) {
  struct Case {
    const char* name;
    std::function<void(CoordinatorWorld&)> act;
    std::optional<std::string> stop;
    uint32_t checked;
    bool whileFirst = false;  // else right after the first field
  };
  const auto moveBy = [](double dx) {
    // Captures dx by value, since the returned function runs long after moveBy has returned.
    return [dx](CoordinatorWorld& w) {
      w.apps.moveWindow(FillWorld::appName, 0, {w.window.frame.x + dx, w.window.frame.y});
    };
  };
  const Case cases[] = {
      {"the stop flag", [](CoordinatorWorld& w) { w.fills.stopAsked = true; }, "person", 1, true},
      {"a click", [](CoordinatorWorld& w) { w.desktop.keyEvents().click(); }, "person", 1, true},
      {"a click with no monitor",
       [](CoordinatorWorld& w) {
         // The watch is ended by hand in the middle of the fill, and the click after it must still
         // stop the run as the person's act.
         w.app->personWatch().end();
         w.desktop.keyEvents().click();
       },
       "person", 1},
      {"a key", [](CoordinatorWorld& w) { w.desktop.keyEvents().press(0); }, "person", 1},
      {"Accessibility withdrawn", [](CoordinatorWorld& w) { w.desktop.system().setAccessibility(false); },
       "permission", 1},
      {"another application in front", [](CoordinatorWorld& w) { w.apps.launch("Notes", {"Body"}); },
       "frontChanged", 1},
      {"the window moved by 1.0 point", moveBy(1.0), std::nullopt, 3},
      {"the window moved by 1.5 points", moveBy(1.5), "windowMoved", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world per case, so no stop flag, click or moved window carries over to the next.
    CoordinatorWorld w;
    w.whileFilling = [&w, &c](uint32_t row) {
      if (row == 0 && c.whileFirst) c.act(w);
    };
    w.afterField = [&w, &c](std::size_t tried) {
      if (tried == 1 && !c.whileFirst) c.act(w);
    };
    w.fill();
    EXPECT_EQ(w.finished->checked, c.checked);
    EXPECT_EQ(w.finished->waiting, 3 - c.checked);
    std::vector<Fields> stops;
    // Stays empty for the tolerated move, so the comparison below also proves that no dest.stop
    // was written.
    if (c.stop) stops.push_back({{"reason", *c.stop}});
    EXPECT_EQ(w.fieldsOf("dest.stop"), stops);
    EXPECT_EQ(w.fieldsOf("dest.end").at(0).at("waiting"), std::to_string(3 - c.checked));
  }
}

TEST(DestinationModeCoordinator, ARowWhoseCopyTheRunDoesNotNameStopsTheFillUnpasted) {
  CoordinatorWorld w;
  // The plan still names the second copy for this row while the row now holds the third one's id.
  w.rows[1].copy->id = w.ids[2];
  w.fill();
  EXPECT_EQ(w.finished->stopped, core::FillStop::FlowChanged);
  EXPECT_EQ(w.finished->not_reached, 1u);
  EXPECT_EQ(w.text("Email"), "");
  // Only the first field is journalled; the mismatched row is turned away before the executor is
  // asked.
  EXPECT_EQ(w.fieldsOf("dest.field").size(), 1u);
  EXPECT_EQ(w.fieldsOf("dest.stop"), (std::vector<Fields>{{{"reason", "flowChanged"}}}));
}

TEST(DestinationModeCoordinator, AFieldThatLeftTheWindowStopsTheFillRightAfterIt) {
  CoordinatorWorld w;
  w.whileFilling = [&w](uint32_t row) {
    // Removed while the field before it is being filled, so the fill finds it missing at its own
    // turn.
    if (row == 0) w.apps.removeElement(w.element("Email"));
  };
  w.fill();
  EXPECT_EQ(w.fieldsOf("dest.field").at(1),
            (Fields{{"row", "1"}, {"result", "notReached"}, {"reason", "fieldGone"}, {"focus", "unasked"}}));
  EXPECT_EQ(w.fieldsOf("dest.stop"), (std::vector<Fields>{{{"reason", "fieldGone"}}}));
  EXPECT_EQ(w.text("City"), "");
  // Email counts as not reached, and City, which was never tried, is the one left waiting.
  EXPECT_EQ(w.finished->waiting, 1u);
}

TEST(DestinationModeCoordinator, UndoPutsTheFieldsBackLastFirstUntilThePersonClicks) {
  CoordinatorWorld w;
  w.fill();
  // Drops the fill's entries, so the checks below see the undo's alone.
  w.journal.clear();
  ASSERT_TRUE(w.undo());
  EXPECT_FALSE(w.undo());  // one at a time
  // The person clicks while the last field is being put back.
  w.desktop.executor().main().postAfter(10ms, [&w] { w.desktop.keyEvents().click(); });
  w.runUntil([&w] { return w.undone.has_value(); });
  // The click falls within row 2's restore, which still completes; the check before rows 1 and 0
  // then turns both away.
  EXPECT_EQ(w.undone, (Coordinator::Undone{.restored = {2}, .notRestored = {1, 0}}));
  EXPECT_EQ(w.text("City"), "");
  EXPECT_EQ(w.text("Name"), "Ada");
  EXPECT_EQ(w.fieldsOf("dest.restore"),
            (std::vector<Fields>{
                {{"row", "2"}, {"back", "true"}, {"how", "value"}, {"focus", "unasked"}},
                {{"row", "1"}, {"back", "false"}, {"how", "stopped"}, {"focus", "unasked"}},
                {{"row", "0"}, {"back", "false"}, {"how", "stopped"}, {"focus", "unasked"}}}));
  // A second undo finds no former texts.
  w.undone.reset();
  // Accepted because the run still lists its rows, though the first undo dropped every former
  // text.
  ASSERT_TRUE(w.undo());
  w.runUntil([&w] { return w.undone.has_value(); });
  EXPECT_EQ(w.undone, (Coordinator::Undone{.restored = {}, .notRestored = {2, 1, 0}}));
  EXPECT_EQ(w.fieldsOf("dest.restore").back().at("how"), "notRead");
}

TEST(DestinationModeCoordinator, StartAndUndoAreRefusedWhenTheyCannotRun) {
  CoordinatorWorld w;
  EXPECT_FALSE(w.undo());  // no run yet
  // Two rows now stand against a plan of three.
  w.rows.pop_back();
  EXPECT_FALSE(w.start());
  // The refusal comes before anything is journalled.
  EXPECT_TRUE(w.events("dest.fill").empty());
  w.rows = {};
  CoordinatorWorld again;
  ASSERT_TRUE(again.start());
  EXPECT_FALSE(again.start());
  EXPECT_FALSE(again.undo());
  // Does nothing while the fill is running, which is why the run is still there on the next line.
  again.fills.forget();
  EXPECT_TRUE(again.fills.run());
  again.runUntil([&again] { return again.finished.has_value(); });
  // Now that the fill has ended this drops the run, and without one the undo below is refused.
  again.fills.forget();
  EXPECT_FALSE(again.fills.run());
  EXPECT_FALSE(again.undo());

  // A fill whose every field was missed leaves nothing to undo.
  CoordinatorWorld missed;
  // With no key events to be had, every paste fails to go out and all three fields end as not
  // reached.
  missed.desktop.keyEvents().failEventCreation(true);
  missed.fill();
  EXPECT_EQ(missed.finished->not_reached, 3u);
  EXPECT_FALSE(missed.undo());
}

}  // namespace
}  // namespace tavilune::app

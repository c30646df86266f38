// Destination Mode's commands, phases and leaving, reading a form (at once,
// after asking the application, never) and the watch over its window.
#include "app/Features/destination_mode_model.h"

#include <gtest/gtest.h>

#include "app/Features/testing/destination_mode_world.h"
#include "app/Interface/pile_presenter_model.h"
#include "kit/Destination/form_refusal.h"
#include "kit/Destination/form_words.h"
#include "kit/Destination/mark_writing.h"

namespace tavilune::app {
namespace {

using Phase = DestinationModel::Phase;
using kit::FormAsk;

class DestinationModeTest : public testing::DestinationModeWorld, public ::testing::Test {
 protected:
  // The form and the copies must be in place before the command, which refuses without a window or
  // a waiting copy. The first run lets the copies arrive, the second lets the read finish. The
  // default leaves three fields against two copies.
  void start(int fields = 3) {
    formInFront(fields);
    copy(*app, "one");
    copy(*app, "two");
    desktop.runUntilIdle();
    model->handleShortcut();
    desktop.runUntilIdle();
  }
  std::vector<std::string> leaves() const {
    std::vector<std::string> out;
    for (const std::string& line : destJournal()) {
      if (line.starts_with("dest.leave")) out.push_back(line);
    }
    return out;
  }
};

TEST_F(DestinationModeTest, TheCommandStartsAPickReadsTheFormAtOnceAndSaysPick) {
  start();
  EXPECT_EQ(model->phase.value(), Phase::picking);
  EXPECT_EQ(destJournal(), (std::vector<std::string>{"dest.begin app=com.example.shop",
                                                     "dest.read asked=none elements=7 fields=3 ms=3 reads=1"}));
  EXPECT_EQ(model->look().all.size(), 3u);
  EXPECT_EQ(model->look().order.size(), 2u);
  ASSERT_TRUE(overlay->shown);
  EXPECT_TRUE(overlay->shown->isPicking);
  EXPECT_EQ(overlay->shown->windowFrame, (ui::Rect{100, 100, 600, 800}));
  ASSERT_TRUE(bar.formSays);
  EXPECT_TRUE(bar.formSays->escape);
}

// Each refusal in its place in the order, and the state left untouched.
TEST_F(DestinationModeTest, RefusalsComeInOrder) {
  struct Case {
    bool accessibility;
    bool flowOn;
    bool waits;
    bool window;
    kit::FormRefusal refusal;
  };
  // The first row lacks everything, so accessibility is named before the rest. In the second the
  // flow is off and no copy waits, and flowOff wins over nothingWaits. The last two rows lack one
  // thing each.
  const std::vector<Case> cases = {
      {false, false, false, false, kit::FormRefusal::needsAccessibility},
      {true, false, false, true, kit::FormRefusal::flowOff},
      {true, true, false, true, kit::FormRefusal::nothingWaits},
      {true, true, true, false, kit::FormRefusal::noWindow},
  };
  for (const Case& c : cases) {
    // A world of its own per case keeps one refusal's notices and journal out of the next.
    DestinationModeWorld w;
    if (c.window) w.formInFront(2);
    if (c.waits) copy(*w.app, "one");
    w.app->store().setOn(c.flowOn);
    w.desktop.system().setAccessibility(c.accessibility);
    w.desktop.runUntilIdle();
    w.model->handleShortcut();
    w.desktop.runUntilIdle();
    ASSERT_FALSE(w.bar.notices.empty());
    EXPECT_EQ(w.bar.notices.back(), kit::notice(c.refusal));
    EXPECT_EQ(w.model->phase.value(), Phase::idle);
    EXPECT_TRUE(w.destJournal().empty());
  }
}

TEST_F(DestinationModeTest, TheCommandWhilePickingLeavesAndInAResultStartsOver) {
  start();
  // The desktop isn't run after this: leaving is done by the time the call returns, so the phase,
  // the leave event, the overlay and the line can be checked straight away.
  model->handleShortcut();
  EXPECT_EQ(model->phase.value(), Phase::idle);
  EXPECT_EQ(leaves(), (std::vector<std::string>{"dest.leave reason=again told=again"}));
  EXPECT_FALSE(overlay->shown);
  EXPECT_FALSE(bar.formSays);
  EXPECT_EQ(reader->forgets, 1);
  EXPECT_EQ(flowChanges, 1);

  // A cannot-see line is a result: the command ends it and picks again.
  reader->fields_.clear();
  // The mode is idle here, so this command starts a pick. The reader has no field to show and no
  // ask to try, so the read ends in a result at once.
  model->handleShortcut();
  desktop.runUntilIdle();
  EXPECT_EQ(model->phase.value(), Phase::result);
  reader->fields_ = {kit::FormField{.id = "f1"}};
  reader->reads = 0;
  // Unlike in picking, one command both ends the old session and begins a new one, so the phase
  // goes from result to picking and a second leave is journalled.
  model->handleShortcut();
  desktop.runUntilIdle();
  EXPECT_EQ(model->phase.value(), Phase::picking);
  EXPECT_EQ(leaves().back(), "dest.leave reason=again told=again");
}

TEST_F(DestinationModeTest, WithNoWindowTheStandingSessionEndsFirstAndTheModeStaysIdle) {
  start();
  // Only the phase is forced; nothing was picked or planned. That is enough for the command to
  // take its start-over path instead of merely leaving the pick.
  model->phase.set(Phase::plan);
  reader->front.reset();
  model->handleShortcut();
  // Checked before the desktop runs: the old session ends inside the call, while the
  // missing-window notice comes later.
  EXPECT_EQ(model->phase.value(), Phase::idle);
  EXPECT_EQ(leaves(), (std::vector<std::string>{"dest.leave reason=again told=again"}));
  // The window is asked for once more off the main thread before it counts as missing.
  desktop.runUntilIdle();
  ASSERT_FALSE(bar.notices.empty());
  EXPECT_EQ(bar.notices.back(), kit::notice(kit::FormRefusal::noWindow));
}

TEST_F(DestinationModeTest, ALeaveDuringARunIsKeptAndAsksTheRunToStop) {
  model->leave("esc");
  EXPECT_TRUE(destJournal().empty());
  start();
  // The phase is set by hand, so no fill is really running. With no run to finish, the mode stays
  // in filling and the leave stays pending, which the checks below rely on.
  model->phase.set(Phase::filling);
  model->handleShortcut();
  EXPECT_EQ(model->phase.value(), Phase::filling);
  model->leave("flowOff");
  model->leave("flowCleared");
  EXPECT_TRUE(model->mode.stopAsked);
  EXPECT_TRUE(leaves().empty());
  model->permissionsLost();
  EXPECT_EQ(model->phase.value(), Phase::filling);
}

TEST_F(DestinationModeTest, LostAccessibilityEndsAPick) {
  start();
  // Accessibility is still granted at this point, so the call alone doesn't end the pick.
  model->permissionsLost();
  EXPECT_EQ(model->phase.value(), Phase::picking);
  desktop.system().setAccessibility(false);
  model->permissionsLost();
  EXPECT_EQ(leaves(), (std::vector<std::string>{"dest.leave reason=permission told=permission"}));
}

// When the form shows no field at once, the application is asked; the read
// that finds fields names the ask in force and the reads made.
TEST_F(DestinationModeTest, ReadingAfterAnAsk) {
  struct Case {
    std::vector<FormAsk> asks;
    int publishAtRead;
    std::string read;
  };
  // Read 1 comes before any ask, and reads 2 to 4 belong to the first ask when a second stands
  // behind it. Fields at read 3 or 2 are therefore credited to the only ask there is, while fields
  // at read 6 come after the switch and are credited to enhanced.
  const std::vector<Case> cases = {
      {{FormAsk::manual}, 3, "dest.read asked=manual elements=7 fields=2 ms=3 reads=3"},
      {{FormAsk::enhanced}, 2, "dest.read asked=enhanced elements=7 fields=2 ms=3 reads=2"},
      {{FormAsk::manual, FormAsk::enhanced}, 6, "dest.read asked=enhanced elements=7 fields=2 ms=3 reads=6"},
  };
  for (const Case& c : cases) {
    DestinationModeWorld w;
    w.formInFront(2);
    w.reader->asks = c.asks;
    w.reader->publishAtRead = c.publishAtRead;
    copy(*w.app, "one");
    w.desktop.runUntilIdle();
    w.model->handleShortcut();
    w.desktop.runUntilIdle();
    // Running until idle doesn't move the clock on far enough for another read, so the loop is
    // caught between reads: the overlay is up but not yet open for picking.
    EXPECT_TRUE(w.model->look().isAsking);
    ASSERT_TRUE(w.overlay->shown);
    EXPECT_FALSE(w.overlay->shown->isPicking);
    w.wait(10);
    EXPECT_EQ(w.destJournal().back(), c.read);
    EXPECT_FALSE(w.model->look().isAsking);
    EXPECT_EQ(w.model->phase.value(), Phase::picking);
    EXPECT_TRUE(w.overlay->shown->isPicking);
  }
}

TEST_F(DestinationModeTest, AnApplicationThatNeverPublishesGetsTheCannotSeeLineForTwentySeconds) {
  reader->asks = {FormAsk::manual, FormAsk::enhanced};
  reader->publishAtRead = 100;
  start();
  wait(1.5);
  // Read four is the last before asking again.
  EXPECT_EQ(reader->reads, 4);
  EXPECT_EQ(model->look().asked, FormAsk::enhanced);
  wait(5);
  // Sixteen reads in all: one before asking, three under manual and twelve under enhanced.
  EXPECT_EQ(reader->reads, 16);
  const std::vector<std::string> journal = destJournal();
  ASSERT_GE(journal.size(), 3u);
  // The order matters: the final read is journalled first, then the ask is put back, and the
  // fallback line comes last.
  EXPECT_EQ(std::vector<std::string>(journal.end() - 3, journal.end()),
            (std::vector<std::string>{"dest.read asked=enhanced elements=7 fields=0 ms=3 reads=16",
                                      "dest.putBack asked=enhanced", "dest.fallback app=com.example.shop"}));
  EXPECT_EQ(model->phase.value(), Phase::result);
  ASSERT_TRUE(model->reportable());
  EXPECT_EQ(model->reportable()->what, kit::DestinationReport::What::sawNothing);
  EXPECT_FALSE(overlay->shown);
  // The line went up shortly before this wait began. Nineteen seconds more still fall short of its
  // twenty; the 1.5 after them carry it past.
  wait(19);
  EXPECT_TRUE(leaves().empty());
  wait(1.5);
  EXPECT_EQ(leaves(), (std::vector<std::string>{"dest.leave reason=time told=time"}));
  // The ask was put back when reading gave up; leaving later doesn't do it a second time.
  EXPECT_EQ(reader->putBacks, 1);
}

TEST_F(DestinationModeTest, NothingToAskGoesStraightToTheCannotSeeLine) {
  // No ask is set, so the first empty read settles it: no waiting is needed, and no dest.putBack
  // is journalled because nothing was asked.
  reader->publishAtRead = 100;
  start();
  EXPECT_EQ(destJournal(), (std::vector<std::string>{"dest.begin app=com.example.shop",
                                                     "dest.read asked=none elements=7 fields=0 ms=3 reads=1",
                                                     "dest.fallback app=com.example.shop"}));
  model->leave("esc");
  EXPECT_EQ(leaves(), (std::vector<std::string>{"dest.leave reason=esc told=esc"}));
}

TEST_F(DestinationModeTest, TheCommandDuringTheAskEndsThePickAndTheLoopStopsSilently) {
  reader->asks = {FormAsk::manual};
  // The fields would show at read 3, so a loop that kept going after the leave would give itself
  // away with more reads and a dest.read event.
  reader->publishAtRead = 3;
  start();
  model->handleShortcut();
  wait(10);
  EXPECT_EQ(reader->reads, 1);
  EXPECT_EQ(destJournal(), (std::vector<std::string>{"dest.begin app=com.example.shop",
                                                     "dest.putBack asked=manual",
                                                     "dest.leave reason=again told=again"}));
}

TEST_F(DestinationModeTest, TheWatchHidesTheMarksWhileTheWindowMovesAndEndsWhenItCloses) {
  start();
  reader->windowFrame = ui::Rect{102, 100, 600, 800};
  wait(0.3);
  ASSERT_TRUE(overlay->shown);
  EXPECT_TRUE(overlay->shown->isHidden);
  // The frame has now stood still between two looks, so the marks come back at the new place.
  wait(0.3);
  EXPECT_FALSE(overlay->shown->isHidden);
  EXPECT_EQ(overlay->shown->windowFrame, (ui::Rect{102, 100, 600, 800}));
  reader->inFront = false;
  wait(0.3);
  EXPECT_TRUE(overlay->shown->isHidden);
  reader->windowFrame.reset();
  wait(0.3);
  EXPECT_EQ(leaves(), (std::vector<std::string>{"dest.leave reason=windowClosed told=windowClosed"}));
}

}  // namespace
}  // namespace tavilune::app

namespace tavilune::app {
namespace {

class DestinationPickingTest : public testing::DestinationModeWorld, public ::testing::Test {
 protected:
  void start(int fields, int copies) {
    formInFront(fields);
    for (int i = 1; i <= copies; ++i) copy(*app, "copy " + std::to_string(i));
    desktop.runUntilIdle();
    model->handleShortcut();
    desktop.runUntilIdle();
  }
  // Later lines overwrite earlier ones, so the newest event of that kind is returned, or an empty
  // string when there is none.
  std::string last(std::string_view kind) const {
    std::string found;
    for (const std::string& line : destJournal()) {
      if (line.starts_with(kind)) found = line;
    }
    return found;
  }
  std::vector<std::string> pickedIDs() const {
    std::vector<std::string> ids;
    for (const kit::FormField& field : model->look().picked) ids.push_back(field.id);
    return ids;
  }
  void release(kit::RectangleDrag::Ended ended) { overlay->onRelease(ended); }
  // The middle of field n of the world's form.
  static ui::Point onField(int n) { return {150, 100.0 + 30 * n + 12}; }
};

TEST_F(DestinationPickingTest, ARectangleOverMoreThanTheCeilingPicksTheFirstTwentyAndPlans) {
  start(25, 2);
  // While dragging, the marks preview the pick that a release would make. The rectangle covers 25
  // fields, but the ceiling lets 20 be marked.
  overlay->onDrag(ui::Rect{0, 0, 1000, 1000}, ui::Point{1000, 1000});
  ASSERT_TRUE(overlay->shown);
  EXPECT_EQ(overlay->shown->rectangle, (ui::Rect{0, 0, 1000, 1000}));
  EXPECT_EQ(overlay->shown->marks.size(), 20u);
  EXPECT_EQ(overlay->shown->marks[0].state, kit::FormMark::State(kit::FormMark::Picked{}));
  EXPECT_EQ(overlay->shown->marks[2].state, kit::FormMark::State(kit::FormMark::ForYou{}));
  EXPECT_TRUE(pickedIDs().empty());
  release(kit::RectangleDrag::Rectangle{{0, 0, 1000, 1000}});
  EXPECT_EQ(model->phase.value(), Phase::plan);
  EXPECT_EQ(pickedIDs().size(), 20u);
  // 25 fields less the ceiling of 20 gives dropped=5. Of the 20 picked, 2 take the copies, so
  // forYou is 18 and copiesLeft 0.
  EXPECT_EQ(last("dest.pick"), "dest.pick by=rectangle dropped=5 fields=20");
  EXPECT_EQ(last("dest.plan"), "dest.plan copiesLeft=0 dropped=5 forYou=18 toFill=2");
  EXPECT_FALSE(overlay->shown->rectangle);
}

TEST_F(DestinationPickingTest, ARectangleOverNothingStaysPickingAndASecondOneReplacesTheFirst) {
  start(5, 3);
  release(kit::RectangleDrag::Rectangle{{900, 900, 10, 10}});
  EXPECT_EQ(model->phase.value(), Phase::picking);
  EXPECT_EQ(last("dest.pick"), "dest.pick by=rectangle dropped=0 fields=0");
  // The rectangle reaches from y 120 to 190. It holds fields 1 (130 to 154) and 2 (160 to 184)
  // whole and merely touches the top of field 3 at 190.
  release(kit::RectangleDrag::Rectangle{{100, 120, 300, 70}});
  EXPECT_EQ(pickedIDs(), (std::vector<std::string>{"f1", "f2"}));
  // A release counts only while picking, so the phase is turned back by hand before the second
  // rectangle.
  model->phase.set(Phase::picking);
  release(kit::RectangleDrag::Rectangle{{100, 215, 300, 30}});
  EXPECT_EQ(pickedIDs(), (std::vector<std::string>{"f4"}));
}

TEST_F(DestinationPickingTest, ClicksAddAndRemoveInReadingOrderAndStopAtTheCeiling) {
  start(22, 2);
  release(kit::RectangleDrag::Click{onField(3)});
  release(kit::RectangleDrag::Click{onField(1)});
  EXPECT_EQ(pickedIDs(), (std::vector<std::string>{"f1", "f3"}));
  release(kit::RectangleDrag::Click{onField(1)});
  EXPECT_EQ(pickedIDs(), (std::vector<std::string>{"f3"}));
  EXPECT_EQ(last("dest.pick"), "dest.pick by=click dropped=0 fields=1");
  EXPECT_EQ(model->phase.value(), Phase::picking);
  // Field 3 is still picked and is skipped, because a click would remove it. The pick is full once
  // field 20 is added, so the clicks on 21 and 22 change nothing.
  for (int n = 1; n <= 22; ++n) {
    if (n != 3) release(kit::RectangleDrag::Click{onField(n)});
  }
  EXPECT_EQ(pickedIDs().size(), 20u);
  EXPECT_EQ(pickedIDs().back(), "f20");
  // Clicks turned away at the ceiling aren't counted as dropped; that count belongs to rectangles
  // and Pick Every Field.
  EXPECT_EQ(last("dest.pick"), "dest.pick by=click dropped=0 fields=20");
  // Beside every field: picking ends, nothing is journalled.
  const std::size_t events = destJournal().size();
  release(kit::RectangleDrag::Click{{5, 5}});
  EXPECT_EQ(model->phase.value(), Phase::plan);
  EXPECT_EQ(destJournal().size(), events);
}

TEST_F(DestinationPickingTest, PickEveryFieldTakesThePagesFieldsAndInputWhileAskingIsIgnored) {
  formInFront(4);
  for (kit::FormField& field : reader->fields_) field.isInPage = true;
  reader->fields_[1].isInPage = false;
  reader->asks = {FormAsk::manual};
  reader->publishAtRead = 2;
  copy(*app, "one");
  desktop.runUntilIdle();
  model->handleShortcut();
  desktop.runUntilIdle();
  // Read 1 found nothing and the ask is still running, so neither this call nor a rectangle may
  // change the pick.
  model->pickEveryField();
  release(kit::RectangleDrag::Rectangle{{0, 0, 1000, 1000}});
  EXPECT_TRUE(pickedIDs().empty());
  wait(0.5);
  model->pickEveryField();
  EXPECT_EQ(pickedIDs(), (std::vector<std::string>{"f1", "f3", "f4"}));
  EXPECT_EQ(last("dest.pick"), "dest.pick by=every dropped=0 fields=3");
  EXPECT_EQ(model->phase.value(), Phase::plan);
}

TEST_F(DestinationPickingTest, PlanningByOrderMarksEachRow) {
  formInFront(3);
  // Set before the command, as the session works from the fields as they were read.
  reader->fields_[2].nature = kit::FormField::Nature::Secure;
  copy(*app, "first");
  copy(*app, "second");
  copy(*app, "third");
  desktop.runUntilIdle();
  model->handleShortcut();
  desktop.runUntilIdle();
  release(kit::RectangleDrag::Rectangle{{0, 0, 1000, 1000}});
  // Three copies wait for three fields, but the password field takes none: two to fill, one for
  // the person, one copy left.
  EXPECT_EQ(last("dest.plan"), "dest.plan copiesLeft=1 dropped=0 forYou=1 toFill=2");
  const std::vector<kit::FormMark> marks = model->marks();
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].legend, kit::FormMark::Legend(kit::FormMark::Number{1}));
  EXPECT_EQ(marks[0].writing, "first");
  EXPECT_EQ(marks[1].writing, "second");
  EXPECT_EQ(marks[1].pairing, kit::FormMark::Pairing::order(2, 2));
  EXPECT_EQ(marks[2].state,
            kit::FormMark::State(kit::FormMark::ForYou{.why = std::string(kit::FormWords::password)}));
  EXPECT_FALSE(marks[2].writing);
}

// A huge copy is neither copied for planning nor handed whole to the marks.
TEST_F(DestinationPickingTest, AMarkWritesTheFirstClustersOfAHugeCopy) {
  formInFront(1);
  copy(*app, std::string(3 * 1024 * 1024, 'a'));
  desktop.runUntilIdle();
  model->handleShortcut();
  desktop.runUntilIdle();
  // A click plans at once although the phase stays picking, so the marks already carry what would
  // be written.
  release(kit::RectangleDrag::Click{onField(1)});
  const std::vector<kit::FormMark> marks = model->marks();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].writing, std::string(kit::MarkWriting::clusters, 'a'));
}

TEST_F(DestinationPickingTest, AFlowChangeReplansOnlyWhenTheWaitingCopiesChanged) {
  start(3, 2);
  release(kit::RectangleDrag::Click{onField(1)});
  const std::size_t plans = std::ranges::count_if(destJournal(), [](const std::string& l) {
    return l.starts_with("dest.plan");
  });
  // The same two copies wait after the refresh, so the number of plans must stay where it was.
  app->store().refresh();
  desktop.runUntilIdle();
  EXPECT_EQ(std::ranges::count_if(destJournal(), [](const std::string& l) { return l.starts_with("dest.plan"); }),
            static_cast<std::ptrdiff_t>(plans));
  copy(*app, "three");
  desktop.runUntilIdle();
  EXPECT_EQ(model->look().order.size(), 3u);
  app->store().clearFlow();
  desktop.runUntilIdle();
  EXPECT_EQ(last("dest.leave"), "dest.leave reason=flowEmpty told=flowEmpty");
}

// The plan's marks are drawn where the fields stand now, not where they were planned.
TEST_F(DestinationPickingTest, ThePlansMarksFollowTheFieldsWhenTheWindowOrAFieldMoves) {
  struct Case {
    const char* what;
    ui::Point windowBy;
    std::vector<std::string> moved;
  };
  for (const Case& c : {Case{"the window", {0, 40}, {"f1", "f2", "f3"}}, Case{"the last field alone", {0, 0}, {"f3"}}}) {
    SCOPED_TRACE(c.what);
    start(3, 3);
    release(kit::RectangleDrag::Rectangle{{0, 0, 1000, 1000}});
    ASSERT_EQ(model->phase.value(), Phase::plan);
    // The reader keeps the window's frame and the fields' frames apart, so a moved window has to
    // have its fields moved by hand too.
    reader->windowFrame->x += c.windowBy.x;
    reader->windowFrame->y += c.windowBy.y;
    for (const std::string& id : c.moved) reader->fieldFrames[id].y += 40;
    // Two looks of the watch: the one that sees a moved window hides the marks, the next brings
    // them back.
    wait(0.3);
    wait(0.3);
    ASSERT_TRUE(overlay->shown);
    EXPECT_FALSE(overlay->shown->isHidden);
    ASSERT_EQ(overlay->shown->marks.size(), 3u);
    for (const kit::FormMark& mark : overlay->shown->marks) EXPECT_EQ(mark.frame, reader->fieldFrames[mark.id]) << mark.id;
    EXPECT_EQ(overlay->shown->marks[2].frame.y, 230);
    // The next case starts in the same world, so this session has to end first; otherwise the
    // command would meet a plan still standing.
    model->leave("esc");
    desktop.runUntilIdle();
  }
}

TEST_F(DestinationPickingTest, HoveringWithinReachMarksTheFieldAndLeavingClearsIt) {
  start(3, 3);
  release(kit::RectangleDrag::Rectangle{{0, 0, 1000, 1000}});
  ASSERT_EQ(model->phase.value(), Phase::plan);
  // The last field spans y 190 to 214; only its reach goes further down.
  overlay->onPoint(ui::Point{150, 214 + DestinationModeModel::pointReach() - 1});
  EXPECT_EQ(model->look().pointed, "f3");
  EXPECT_TRUE(overlay->shown->marks[2].isPointed);
  overlay->onPoint(ui::Point{900, 900});
  EXPECT_EQ(model->look().pointed, std::nullopt);
}

// Fields stand closer together than the reach: the field whose own frame
// holds the point is the one meant, and between fields the nearer one.
TEST_F(DestinationPickingTest, PointingAtAFieldMarksThatFieldAndBetweenFieldsTheNearer) {
  start(3, 3);
  release(kit::RectangleDrag::Rectangle{{0, 0, 1000, 1000}});
  ASSERT_EQ(model->phase.value(), Phase::plan);
  // The fields span y 130 to 154, 160 to 184 and 190 to 214.
  struct Case {
    const char* where;
    ui::Point at;
    std::optional<std::string> pointed;
  };
  // The gap between fields 1 and 2 runs from y 154 to 160. At 158 the upper is 4 away and the
  // lower 2, so f2 is meant; at 155 it is 1 against 5, so f1. The reach goes up and down only,
  // which is why a point at x 100 beside field 2 marks nothing.
  const Case cases[] = {
      {"the first field's middle", onField(1), "f1"},
      {"the second field's middle", onField(2), "f2"},
      {"the last field's middle", onField(3), "f3"},
      {"the second field's top edge", {150, 160}, "f2"},
      {"3 points above the first field", {150, 127}, "f1"},
      {"between two fields, nearer the lower", {150, 158}, "f2"},
      {"between two fields, nearer the upper", {150, 155}, "f1"},
      {"past the last field's reach", {150, 214 + DestinationModeModel::pointReach() + 1}, std::nullopt},
      {"beside the fields", {100, 172}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    overlay->onPoint(c.at);
    EXPECT_EQ(model->look().pointed, c.pointed);
  }
}

}  // namespace
}  // namespace tavilune::app

namespace tavilune::app {
namespace {

// The application's own model, reader and overlay over a simulated form.
TEST(DestinationModeInTheApplication, TheCommandReadsTheFrontFormAndEscapeOnTheLineLeaves) {
  using platform::sim::FormElement;
  using platform::sim::TextApps;
  testing::TestApplication world;
  world.desktop.system().setAccessibility(true);
  world.desktop.system().setInputMonitoring(true);
  ASSERT_TRUE(world.desktop.textApps().launch(TextApps::Form{
      .name = "Shop",
      .windows = {{.title = "Order",
                   .frame = {100, 100, 500, 400},
                   .elements = {FormElement::textField("Name", {20, 40, 200, 24}),
                                FormElement::secureField("Password", {20, 80, 200, 24})}}}}));
  world.desktop.runUntilIdle();
  std::unique_ptr<testing::AppUnderTest> app = world.launch();
  app->startServices();
  // One copy has to wait, or the command would refuse with nothingWaits.
  testing::TestApplication::copy(*app, "Ada");
  world.desktop.runUntilIdle();
  app->destinations().handleShortcut();
  world.desktop.runUntilIdle();
  EXPECT_EQ(app->destinations().phase.value(), DestinationModel::Phase::picking);
  const std::vector<kit::Journal::Event> reads = world.events("dest.read");
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0].fields.at("fields"), "2");
  const std::optional<kit::FormNotif>& line = testing::TestApplication::bar(*app).formSays();
  // Both the line and its handler are checked first, since the next step calls through them.
  ASSERT_TRUE(line && line->escape);
  line->escape();
  world.desktop.runUntilIdle();
  EXPECT_EQ(app->destinations().phase.value(), DestinationModel::Phase::idle);
  EXPECT_EQ(world.events("dest.leave").at(0).fields.at("reason"), "esc");
  EXPECT_FALSE(testing::TestApplication::bar(*app).formSays());
}

}  // namespace
}  // namespace tavilune::app

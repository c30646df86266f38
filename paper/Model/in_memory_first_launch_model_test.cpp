// The in-memory first-launch model: every intent logged, the reference step
// moves, the lesson's two counters, permission reports, and one announcement
// per write.
#include "paper/Model/in_memory_first_launch_model.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavilune::paper {
namespace in_memory_first_launch_model_test {
namespace {

namespace I = FirstLaunchIntents;
using K = PermissionKind;
using S = PermissionStatus;
using Step = FirstLaunchStep;

// Bound to the entries of TryItState::lines, so the exact matches in the paste test follow a
// change of wording there. Index 0 belongs to the name field and index 1 to the e-mail field.
const std::string& name = TryItState::lines[0];
const std::string& email = TryItState::lines[1];

// Counts the announcements of the model's state.
struct Watched {
  // The callback captures this, so a Watched must stay where it was built for as long as its
  // subscription lives.
  explicit Watched(FirstLaunchState state) : model(std::move(state)) {
    subscription = model.state().stream().connect([this](const FirstLaunchState&) { ++announced; });
    // Zeroed after connecting, so a call made during the connection itself is not counted and the
    // tests see later writes alone.
    announced = 0;
  }
  InMemoryFirstLaunchModel model;
  int announced = 0;
  // Declared last and so destroyed first, while the counter that its callback writes still exists.
  platform::Subscription subscription;
};

TEST(InMemoryFirstLaunchModelTest, StepIntentsMoveFromAnyStepAndOthersStay) {
  struct Row {
    FirstLaunchIntent intent;
    Step from;
    Step to;
  };
  // SkipTryIt from permissions and Back from menuBar jump over steps in between: the target
  // depends on the intent and not on the step it is sent from. The last three rows must be logged
  // but leave the step alone.
  const Row rows[] = {
      {I::ContinueWithoutCommandV{}, Step::permissions, Step::withoutCommandV},
      {I::LetMacOSAsk{}, Step::permissions, Step::tryIt},
      {I::ContinueAfterPermissions{}, Step::permissions, Step::tryIt},
      {I::Back{}, Step::withoutCommandV, Step::permissions},
      {I::ContinueInLimitedMode{}, Step::withoutCommandV, Step::tryIt},
      {I::SkipTryIt{}, Step::tryIt, Step::menuBar},
      {I::ContinueAfterTryIt{}, Step::tryIt, Step::menuBar},
      {I::SkipTryIt{}, Step::permissions, Step::menuBar},
      {I::Back{}, Step::menuBar, Step::permissions},
      {I::OpenSystemSettings{K::deviceControl}, Step::permissions, Step::permissions},
      {I::OpenHealthCheck{}, Step::permissions, Step::permissions},
      {I::OpenScreenRecordingSettings{}, Step::permissions, Step::permissions},
  };
  for (const Row& row : rows) {
    // The index is the intent's position in the variant, which is enough to tell the rows apart in
    // a failure.
    SCOPED_TRACE(testing::PrintToString(row.intent.index()) + " from " +
                 std::string(stepName(row.from)));
    FirstLaunchState start;
    start.step = row.from;
    InMemoryFirstLaunchModel model(start);
    model.send(row.intent);
    // Built from the starting state, so an intent that touches a field other than the step fails
    // the comparison too.
    FirstLaunchState expected = start;
    expected.step = row.to;
    EXPECT_EQ(model.state().value(), expected);
    EXPECT_EQ(model.sent(), std::vector<FirstLaunchIntent>{row.intent});
    EXPECT_FALSE(model.isFinished());
  }
}

TEST(InMemoryFirstLaunchModelTest, DoneAndCloseFinishForGoodWithoutWritingTheState) {
  for (const FirstLaunchIntent& end : {FirstLaunchIntent{I::Done{}}, {I::CloseReopened{}}}) {
    FirstLaunchState start;
    start.step = Step::menuBar;
    Watched watched(start);
    watched.model.send(end);
    EXPECT_TRUE(watched.model.isFinished());
    // Finishing is kept apart from the published state, so an observer of the state hears nothing
    // of it.
    EXPECT_EQ(watched.announced, 0);
    // The model still obeys and logs intents after the end: Back moves the step from menuBar to
    // permissions, yet isFinished stays true.
    watched.model.send(I::Back{});
    EXPECT_TRUE(watched.model.isFinished());
    EXPECT_EQ(watched.model.state().value().step, Step::permissions);
    EXPECT_EQ(watched.model.sent(), (std::vector<FirstLaunchIntent>{end, I::Back{}}));
  }
}

TEST(InMemoryFirstLaunchModelTest, CopiesCountOnlyWhileTheFlowIsOnAndStopAtTwo) {
  Watched watched{FirstLaunchState{}};
  InMemoryFirstLaunchModel& model = watched.model;
  // Flow is off in a default state, so this copy must be dropped without any write. A write of an
  // equal state would show up as an announcement below.
  model.send(I::CopiedLine{0});
  EXPECT_EQ(model.state().value(), FirstLaunchState{});
  EXPECT_EQ(watched.announced, 0);
  model.send(I::SetFlow{true});
  model.send(I::SetFlow{true});
  EXPECT_EQ(watched.announced, 2);  // an equal state is announced too
  std::vector<int> copied;
  for (int i = 0; i < 3; ++i) {
    model.send(I::CopiedLine{i % 2});
    copied.push_back(model.state().value().tryIt.copied);
  }
  EXPECT_EQ(copied, (std::vector<int>{1, 2, 2}));
  // One ignored copy, two SetFlow and three counted or capped copies make six: the log does not
  // depend on effect.
  EXPECT_EQ(model.sent().size(), 6u);

  // Starts above the limit: a further copy must bring 5 down to 2, not leave it or raise it to 6.
  FirstLaunchState over;
  over.tryIt.flowIsOn = true;
  over.tryIt.copied = 5;
  model.setState(over);
  model.send(I::CopiedLine{1});
  EXPECT_EQ(model.state().value().tryIt.copied, 2);
}

TEST(InMemoryFirstLaunchModelTest, PastesCountFieldsHoldingTheirOwnLineExactly) {
  struct Step {
    FirstLaunchIntent edit;
    int pasted;
  };
  // One model takes all the edits in turn, so each expected count includes what earlier steps left
  // in the other field. A trailing space or lower-case letters spoil a match, and emptying the
  // name takes the count from 2 back to 1.
  const std::vector<Step> steps = {
      {I::SetTryItName{name + " "}, 0},
      {I::SetTryItName{"mara lind"}, 0},
      {I::SetTryItName{name}, 1},
      {I::SetTryItEmail{name}, 1},  // the other field's line counts for nothing
      {I::SetTryItEmail{email}, 2},
      {I::SetTryItName{""}, 1},
  };
  Watched watched{FirstLaunchState{}};
  for (const Step& step : steps) {
    // Cleared before each edit, so the check below covers this step's writes alone.
    watched.announced = 0;
    watched.model.send(step.edit);
    EXPECT_EQ(watched.model.state().value().tryIt.pasted, step.pasted);
    // Two are expected even when the count stays the same, as in the first step, where it is 0
    // before and after.
    EXPECT_EQ(watched.announced, 2);  // the field, then the count
  }
  EXPECT_EQ(watched.model.state().value().tryIt.name, "");
  EXPECT_EQ(watched.model.state().value().tryIt.email, email);
}

TEST(InMemoryFirstLaunchModelTest, MenuBarChoicesAreApplied) {
  InMemoryFirstLaunchModel model{FirstLaunchState{}};
  model.send(I::SetMenuBarItem{MenuBarItemVisibility::never});
  model.send(I::SetOpenAtLogin{false});
  EXPECT_EQ(model.state().value().menuBarItem, MenuBarItemVisibility::never);
  EXPECT_FALSE(model.state().value().openAtLogin);
}

TEST(InMemoryFirstLaunchModelTest, ReportsWriteOnePermissionAndLogNothing) {
  FirstLaunchState start;
  // With no value here the permission is not listed, so kinds() has two entries until a report
  // supplies one.
  start.pasteFromOtherApps.reset();
  Watched watched(start);
  InMemoryFirstLaunchModel& model = watched.model;
  model.report(K::deviceControl, S::allowed);
  model.report(K::inputMonitoring, S::allowed);
  EXPECT_EQ(model.state().value().live(), std::nullopt);
  EXPECT_EQ(model.state().value().kinds().size(), 2u);
  // Reporting on the absent permission brings it in, which takes kinds() from 2 to 3.
  model.report(K::pasteFromOtherApps, S::allowed);
  EXPECT_EQ(model.state().value().pasteFromOtherApps, S::allowed);
  EXPECT_EQ(model.state().value().kinds().size(), 3u);
  EXPECT_EQ(model.state().value().live(), std::nullopt);
  // Takes back an earlier allowed; the next checks make sure that deviceControl keeps its own
  // status.
  model.report(K::inputMonitoring, S::stillNotAllowed);
  EXPECT_EQ(model.state().value().inputMonitoring, S::stillNotAllowed);
  EXPECT_EQ(model.state().value().deviceControl, S::allowed);
  // One announcement for each of the four reports, none of which enters the log.
  EXPECT_EQ(watched.announced, 4);
  EXPECT_TRUE(model.sent().empty());
}

}  // namespace
}  // namespace in_memory_first_launch_model_test
}  // namespace tavilune::paper

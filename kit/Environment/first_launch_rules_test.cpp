// Tests of the first-launch permission steps and the try-it lesson's rules.
#include "kit/Environment/first_launch_rules.h"

#include <gtest/gtest.h>

#include "kit/Environment/try_it_lesson.h"

namespace tavilune::kit {
namespace {

using Status = FirstLaunchRules::StepStatus;

TEST(FirstLaunchRulesTest, StepIsAllowedStillNotAllowedAfterComingBackOrNotAllowed) {
  EXPECT_EQ(FirstLaunchRules::status(true, true), Status::allowed);
  EXPECT_EQ(FirstLaunchRules::status(false, true), Status::stillNotAllowed);
  EXPECT_EQ(FirstLaunchRules::status(false, false), Status::notAllowed);
  EXPECT_TRUE(FirstLaunchRules::showsAtLaunch(false));
  EXPECT_FALSE(FirstLaunchRules::showsAtLaunch(true));
}

TEST(FirstLaunchRulesTest, PasteStepDependsOnTheAccessItsDecisionAndTheMacOSVersion) {
  const std::optional<Status> none;
  struct Case {
    PasteAccess access;
    bool decided;
    int macOS;
    std::optional<Status> step;
  } cases[] = {
      {PasteAccess::unavailable, true, 27, none},
      {PasteAccess::unavailable, false, 15, none},
      {PasteAccess::asks, false, 27, Status::notAllowed},
      {PasteAccess::asks, true, 26, Status::notAllowed},
      {PasteAccess::asks, false, 26, none},
      {PasteAccess::allowed, true, 27, Status::allowed},
      {PasteAccess::allowed, true, 26, none},
      {PasteAccess::denied, true, 26, Status::stillNotAllowed},
      {PasteAccess::denied, false, 28, Status::stillNotAllowed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << rawValue(c.access) << " decided " << c.decided << " macOS " << c.macOS);
    EXPECT_EQ(FirstLaunchRules::pasteStep(c.access, c.decided, c.macOS), c.step);
  }
}

using Entry = TryItLesson::Entry;
const std::vector<std::string> lines = {"Ada Lovelace", "ada@example.com"};

TEST(TryItLesson, MayRunOnlyOnAFreshFlow) {
  EXPECT_TRUE(TryItLesson::mayRun(0, 0));
  EXPECT_FALSE(TryItLesson::mayRun(0, 1));
  EXPECT_FALSE(TryItLesson::mayRun(1, 0));
}

TEST(TryItLesson, TakesOnlyNewCopiesOfItsLines) {
  TryItLesson lesson(lines, {"old"});
  lesson.look({{"old", "Ada Lovelace", true},
               {"case", "ada lovelace", true},
               {"space", " Ada Lovelace", true},
               {"none", std::nullopt, true},
               {"n1", "Ada Lovelace", true}});
  EXPECT_EQ(lesson.own, (std::vector<std::string>{"n1"}));
  EXPECT_EQ(lesson.copied(), 1);
  EXPECT_EQ(lesson.pasted(), 0);
  EXPECT_FALSE(lesson.isDone());

  // A copy is judged when it first shows up: a later text change does not make it own.
  lesson.look({{"case", "Ada Lovelace", true}});
  EXPECT_EQ(lesson.own, (std::vector<std::string>{"n1"}));
}

TEST(TryItLesson, CountsCopiesAndPastesUpToItsLines) {
  TryItLesson lesson(lines, {});
  std::vector<Entry> flow;
  for (int i = 0; i < 10; ++i) flow.push_back({"c" + std::to_string(i), lines[i % 2], true});
  lesson.look(flow);
  EXPECT_EQ(lesson.own.size(), 8u);  // at most four times the lines
  EXPECT_EQ(lesson.copied(), 2);
  const TryItLesson before = lesson;
  lesson.look(flow);
  EXPECT_EQ(lesson, before);

  flow[0].waits = false;
  flow[0].consumed = true;
  flow.erase(flow.begin() + 1);  // removed after its paste
  lesson.look(flow, 1);
  EXPECT_EQ(lesson.pastedIDs, (std::set<std::string>{"c0", "c1"}));
  EXPECT_EQ(lesson.pasted(), 2);
  EXPECT_TRUE(lesson.isDone());

  flow[0].waits = true;  // waits again: still counted as pasted
  lesson.look(flow);
  EXPECT_TRUE(lesson.pastedIDs.contains("c0"));

  EXPECT_TRUE(lesson.ownsNext("c2"));
  EXPECT_FALSE(lesson.ownsNext("c9"));
  EXPECT_FALSE(lesson.ownsNext(std::nullopt));
  EXPECT_EQ(lesson.toRemove({{"x", "a", true}, {"c3", "b", true}, {"c0", "a", false}}),
            (std::vector<std::string>{"c3", "c0"}));
  EXPECT_TRUE(lesson.toRemove({}).empty());
}

// Only a paste counts: a copy skipped, or removed while no copy left the
// Flow after its paste, leaves the count where it was.
TEST(TryItLesson, CountsOnlyWhatAPasteTook) {
  TryItLesson lesson(lines, {});
  lesson.look({{"a", lines[0], true}, {"b", lines[1], true}, {"c", lines[0], true}});
  lesson.look({{"a", lines[0], false}, {"c", lines[0], true}});  // a skipped, b removed
  EXPECT_EQ(lesson.pasted(), 0);
  lesson.look({{"a", lines[0], false, true}, {"c", lines[0], true}}, 0);
  EXPECT_EQ(lesson.pastedIDs, (std::set<std::string>{"a"}));
  // Two copies gone, one of them after its paste: one more counts, not both.
  lesson.look({}, 1);
  EXPECT_EQ(lesson.pasted(), 2);
  EXPECT_EQ(lesson.pastedIDs.size(), 2u);
  lesson.look({}, 1);
  EXPECT_EQ(lesson.pastedIDs.size(), 2u);
}

TEST(TryItLesson, LessonWithoutLinesIsDoneAtOnce) {
  TryItLesson lesson({}, {});
  lesson.look({{"a", "x", true}});
  EXPECT_TRUE(lesson.isDone());
  EXPECT_EQ(lesson.copied(), 0);
  EXPECT_EQ(lesson.pasted(), 0);
  EXPECT_TRUE(lesson.own.empty());
}

}  // namespace
}  // namespace tavilune::kit

// The try-it lesson end to end on the stepped desktop with the Flow
// controller: the two sample lines copied through the real clipboard, pasted,
// and the Flow and the person's clipboard as the lesson leaves them.
#include <gtest/gtest.h>

#include "app/Paper/testing/guide_world.h"

namespace tavilune::app {
namespace first_launch_lesson_test {
namespace {

using testing::GuideWorld;
using Fields = kit::Journal::Fields;
using paper::FirstLaunchStep;
using Opening = FirstLaunchAdapter::Opening;
namespace I = paper::FirstLaunchIntents;
using namespace std::chrono_literals;

const std::string& line(int i) { return paper::TryItState::lines[static_cast<size_t>(i)]; }

// The person's clipboard before the guide, then the guide at its try-it step.
struct Lesson : GuideWorld {
  explicit Lesson(bool flowOnBefore = false, Bar bar = Bar::standIn) : GuideWorld(bar) {
    copy("the person's own clipboard");
    if (flowOnBefore) {
      flow->setFlowMode(true);
      desktop.runUntilIdle();
    }
    open(Opening::firstRun, FirstLaunchStep::tryIt);
    if (!flowOnBefore) send(I::SetFlow{true});
    desktop.runUntilIdle();
  }
  Fields end() const { return events("firstLaunch.tryIt.end").at(0).fields; }
  std::vector<std::string> previews() const {
    std::vector<std::string> out;
    for (const auto& view : store->views()) out.push_back(view.preview);
    return out;
  }
};

Fields endFields(const char* reason, int copied, int pasted, bool emptied, bool flowOn, bool back) {
  return {{"reason", reason},
          {"copied", std::to_string(copied)},
          {"pasted", std::to_string(pasted)},
          {"emptied", emptied ? "true" : "false"},
          {"flow", flowOn ? "true" : "false"},
          {"clipboardBack", back ? "true" : "false"}};
}

TEST(TryItLesson, BothLinesCopiedAndPastedEndTheLessonByItself) {
  Lesson w;
  EXPECT_EQ(w.events("firstLaunch.tryIt").at(0).fields,
            (Fields{{"ran", "true"}, {"tier", "commandV"}, {"turnsFlowOn", "true"}}));
  ASSERT_TRUE(w.store->isOn());
  w.copyLine(0);
  w.copyLine(1);
  EXPECT_EQ(w.previews(), (std::vector<std::string>{line(0), line(1)}));
  EXPECT_EQ(w.state().tryIt.copied, 2);
  EXPECT_EQ(w.events("firstLaunch.tryIt.copy").at(1).fields, (Fields{{"line", "1"}, {"made", "true"}}));
  // The lesson's copies may be pasted into the guide itself, while a field has the keyboard.
  EXPECT_TRUE(w.environment->lessonTakesPastes());
  w.fieldHasKeyboard = false;
  EXPECT_FALSE(w.environment->lessonTakesPastes());
  w.fieldHasKeyboard = true;

  ASSERT_TRUE(w.pasteNext());
  w.send(I::SetTryItName{line(0)});
  ASSERT_TRUE(w.pasteNext());
  w.send(I::SetTryItEmail{line(1)});
  w.desktop.runUntilIdle();
  EXPECT_EQ(w.state().tryIt.pasted, 2);
  // The bar does not end the Flow by itself while the lesson runs.
  w.pass(2400ms);
  EXPECT_TRUE(w.events("firstLaunch.tryIt.end").empty());
  EXPECT_TRUE(w.store->isOn());
  w.pass(200ms);
  EXPECT_EQ(w.end(), endFields("pasted", 2, 2, true, false, true));
  EXPECT_FALSE(w.store->isOn());
  EXPECT_TRUE(w.store->views().empty());
  EXPECT_EQ(w.clipboardText(), "the person's own clipboard");
  EXPECT_EQ(w.events("firstLaunch.tryIt.clipboard").at(0).fields, (Fields{{"done", "restored"}}));
  EXPECT_EQ(w.state().step, FirstLaunchStep::tryIt);
  EXPECT_EQ(w.state().tryIt.pasted, 2);
  EXPECT_TRUE(w.bar.endsFlows);
  EXPECT_FALSE(w.environment->lessonTakesPastes());
  // Over: a copy button now only says it made nothing.
  w.store->setOn(true);
  w.copyLine(0);
  EXPECT_EQ(w.events("firstLaunch.tryIt.copy").back().fields, (Fields{{"line", "0"}, {"made", "false"}}));
}

TEST(TryItLesson, HowItEndsDecidesWhatItLeaves) {
  struct Case {
    const char* name;
    bool flowOnBefore;
    std::function<void(Lesson&)> during;
    std::function<void(Lesson&)> ending;
    Fields end;
    std::vector<std::string> left;
    std::string clipboard;
  };
  const auto skip = [](Lesson& w) { w.send(I::SkipTryIt{}); };
  for (const Case& c : std::vector<Case>{
           {"flow on before", true, [](Lesson&) {}, skip, endFields("skipped", 1, 0, true, true, true), {},
            "the person's own clipboard"},
           {"a copy of the person's left", false, [](Lesson& w) { w.copy("their own line"); }, skip,
            endFields("skipped", 1, 0, false, true, false), {"their own line"}, "their own line"},
           {"a copy after the last line", false,
            [](Lesson& w) { w.board.copyText("copied elsewhere"); }, skip,
            endFields("skipped", 1, 0, true, false, false), {}, "copied elsewhere"},
           {"closed", false, [](Lesson&) {}, [](Lesson& w) { w.guide->windowClosed(); },
            endFields("closed", 1, 0, true, false, true), {}, "the person's own clipboard"},
           {"quit", false, [](Lesson&) {}, [](Lesson& w) { w.guide->endLesson("quit"); },
            endFields("quit", 1, 0, true, false, true), {}, "the person's own clipboard"},
       }) {
    SCOPED_TRACE(c.name);
    Lesson w(c.flowOnBefore);
    w.copyLine(0);
    c.during(w);
    c.ending(w);
    w.desktop.runUntilIdle();
    EXPECT_EQ(w.end(), c.end);
    EXPECT_EQ(w.previews(), c.left);
    EXPECT_EQ(w.clipboardText(), c.clipboard);
    EXPECT_TRUE(w.bar.endsFlows);
  }
}

// On the application's own bar: everything pasted while the lesson runs does
// not end the Flow, however long it stays so; once the lesson is over, the
// bar ends it again after the person's own last paste.
TEST(TryItLesson, TheApplicationsBarKeepsTheFlowOnWhileTheLessonRuns) {
  Lesson w(true, GuideWorld::Bar::application);
  w.settingsStore->setAskedToKeepFlowOn(true);  // the bar would end the Flow without asking
  w.copyLine(0);
  ASSERT_TRUE(w.pasteNext());
  w.send(I::SetTryItName{line(0)});
  w.pass(30s);
  EXPECT_TRUE(w.store->isOn());
  EXPECT_TRUE(w.events("firstLaunch.tryIt.end").empty());
  EXPECT_FALSE(w.bar.endsFlows);
  w.copyLine(1);
  EXPECT_EQ(w.state().tryIt.copied, 2);

  w.send(I::SkipTryIt{});
  w.desktop.runUntilIdle();
  EXPECT_EQ(w.end(), endFields("skipped", 2, 1, true, true, true));
  EXPECT_TRUE(w.bar.endsFlows);
  w.copy("the person's next copy");
  ASSERT_TRUE(w.pasteNext());
  w.pass(30s);
  EXPECT_FALSE(w.store->isOn());
}

TEST(TryItLesson, APasteIntoTheGuideGoesOnlyWhileTheNextCopyIsTheLessons) {
  Lesson w;
  w.copy("the person's copy");
  w.copyLine(0);
  EXPECT_FALSE(w.environment->lessonTakesPastes());
  w.pasteNext();
  w.desktop.runUntilIdle();
  EXPECT_TRUE(w.environment->lessonTakesPastes());
  w.send(I::ContinueAfterTryIt{});
  EXPECT_FALSE(w.environment->lessonTakesPastes());
}

// The person's clipboard is noted at the first sample copy only: the second
// would note the first sample line and give it back as theirs.
TEST(TryItLesson, TheClipboardBeforeIsTakenOnceAtTheFirstCopy) {
  GuideWorld w;
  w.open(Opening::firstRun, FirstLaunchStep::tryIt);
  w.send(I::SetFlow{true});  // nothing on the clipboard yet: nothing stashed
  w.copyLine(0);
  w.copyLine(1);
  w.send(I::SkipTryIt{});
  w.desktop.runUntilIdle();
  EXPECT_TRUE(w.events("firstLaunch.tryIt.clipboard").empty());
  EXPECT_EQ(w.events("firstLaunch.tryIt.end").at(0).fields.at("clipboardBack"), "false");
}

// Only a paste counts: lesson copies skipped or removed end the lesson as
// what they are, and no "Done" is shown for them.
TEST(TryItLesson, CopiesSkippedOrRemovedAreNotPasted) {
  Lesson w;
  w.copyLine(0);
  w.copyLine(1);
  ASSERT_TRUE(w.store->skipNext());
  w.store->remove(w.store->views().back().id);
  w.desktop.runUntilIdle();
  EXPECT_EQ(w.state().tryIt.pasted, 0);
  w.pass(3s);
  EXPECT_TRUE(w.events("firstLaunch.tryIt.end").empty());
}

// A failed write of a sample line is one copy event that says so, after the write.
TEST(TryItLesson, ABusyPasteboardMakesNoCopy) {
  Lesson w;
  w.board.failWrites(1);
  w.copyLine(0);
  EXPECT_EQ(w.events("firstLaunch.tryIt.copy"),
            (std::vector<kit::Journal::Event>{w.events("firstLaunch.tryIt.copy").at(0)}));
  EXPECT_EQ(w.events("firstLaunch.tryIt.copy").at(0).fields,
            (Fields{{"line", "0"}, {"made", "false"}, {"why", "pasteboardBusy"}}));
  EXPECT_TRUE(w.store->views().empty());
}

// Each copy is looked at once; one too large to be a line is never read.
TEST(TryItLesson, ACopyIsReadOnceAndALargeOneNever) {
  Lesson w;
  w.copy(std::string(200 * 1024, 'x'));
  w.copyLine(0);
  for (int i = 0; i < 5; ++i) w.guide->refresh();
  w.copyLine(1);
  ASSERT_EQ(w.store->views().size(), 3u);
  EXPECT_EQ(w.textReads.count(w.store->views()[0].id), 0u);
  EXPECT_EQ(w.textReads.at(w.store->views()[1].id), 1);
  EXPECT_EQ(w.textReads.at(w.store->views()[2].id), 1);
  EXPECT_EQ(w.state().tryIt.copied, 2);
}

}  // namespace
}  // namespace first_launch_lesson_test
}  // namespace tavilune::app

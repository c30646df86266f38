// Notices kept in their slots and said on the bar in the tier's words.
#include "app/Features/feedback.h"

#include <gtest/gtest.h>

namespace tavilune::app {
namespace {

struct Said {
  kit::NotifNotice notice;
  int64_t pending, limit;
};

// `said` and `words` are declared before `feedback`, so they are built first and outlive the
// lambdas that point at them. The words lambda reads the field at each call, so a test may change
// it after connecting.
class FeedbackTest : public ::testing::Test {
 protected:
  FeedbackTest() {
    feedback.connect({.gauge = [] { return Feedback::Gauge{.pending = 3, .limit = 500}; },
                      .words = [this] { return words; }});
  }
  std::vector<Said> said;
  kit::TierWords words{};
  Feedback feedback{{.say = [this](const kit::NotifNotice& n, int64_t p, int64_t l) {
    said.push_back({n, p, l});
  }}};
};

TEST_F(FeedbackTest, AKeyboardBlockFillsItsSlotAndSaysNothing) {
  const Notice blocked = Notice::keyboardBlocked(kit::Capabilities::Blocker{.kind = kit::Capabilities::Blocker::accessibility});
  feedback.present(blocked);
  EXPECT_EQ(feedback.shown().value().at(Notice::Slot::keyboard), blocked);
  EXPECT_TRUE(said.empty());
}

// The 7 in the notice must not reach the bar as a count: 3 and 500 come from the fixture's gauge.
TEST_F(FeedbackTest, ARefusedNoticeIsSaidWithTheGaugeNotItsPayload) {
  feedback.present(Notice::itemNotSplit(7));
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].notice, kit::Refusal(kit::Refusal::notSplit).notice());
  EXPECT_EQ(said[0].pending, 3);
  EXPECT_EQ(said[0].limit, 500);
}

// The first two notices share the command slot, so only the second stays there, though both were
// said. The third has a slot of its own.
TEST_F(FeedbackTest, ALaterNoticeOfTheSameSlotReplacesTheEarlier) {
  feedback.present(Notice::copyTooLarge);
  feedback.present(Notice::flowOff);
  feedback.present(Notice::nothingToFill);
  const auto& shown = feedback.shown().value();
  EXPECT_EQ(shown.at(Notice::Slot::command), Notice(Notice::flowOff));
  EXPECT_EQ(shown.at(Notice::Slot::destinations), Notice(Notice::nothingToFill));
  EXPECT_EQ(said.size(), 2u);  // the destinations notice has no refusal
}

TEST_F(FeedbackTest, TheTierRewordsALockedFlow) {
  words = kit::TierWords{.tier = kit::Tier::nextPastes};
  feedback.present(Notice::collectionLocked);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].notice.message, "New copies are not kept. Next still works.");
}

TEST_F(FeedbackTest, SurfacesChooseWhereANoticeGoes) {
  // The first call reaches only the bar and the second only the slot, so one notice is said in
  // all. Emptying the command slot then leaves the map empty, which shows that the second notice
  // was kept there.
  feedback.present(Notice::flowOff, {.shown = false, .bar = true});
  EXPECT_TRUE(feedback.shown().value().empty());
  feedback.present(Notice::collectionLocked, {.shown = true, .bar = false});
  EXPECT_EQ(said.size(), 1u);
  feedback.setShown(Notice::Slot::command, std::nullopt);
  EXPECT_TRUE(feedback.shown().value().empty());
}

}  // namespace
}  // namespace tavilune::app

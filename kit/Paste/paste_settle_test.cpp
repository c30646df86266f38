// The settle clock and the Finder's files-only rule.
#include "kit/Paste/paste_settle.h"

#include <gtest/gtest.h>

#include "kit/Paste/paste_target.h"

namespace tavilune::kit {
namespace paste_settle_test {
namespace {

// A clock moved by hand and a sleeper that only records, so sleeping does not advance now. The
// callbacks hold this, so a Fixture must stay where it was made.
struct Fixture {
  uint64_t now = 1'000'000'000;
  std::vector<uint64_t> slept;
  PasteSettle settle{[this] { return now; }, [this](uint64_t ns) { slept.push_back(ns); }};
};

TEST(PasteSettle, TheRestOfTheSettleTime) {
  Fixture f;
  EXPECT_EQ(f.settle.remainingMs(200), 0);  // nothing stamped
  f.settle.markDispatched();
  // 50.7 ms count as 50, which leaves 200 - 50 = 150.
  f.now += 50'700'000;
  EXPECT_EQ(f.settle.remainingMs(200), 150);  // whole milliseconds elapsed
  EXPECT_EQ(f.settle.remainingMs(0), 0);
  EXPECT_EQ(f.settle.remainingMs(-5), 0);
  f.now += 500'000'000;
  EXPECT_EQ(f.settle.remainingMs(200), 0);  // never negative
  // A fresh stamp alone would leave 200 ms, so the 0 below comes from the reset.
  f.settle.markDispatched();
  f.settle.reset();
  EXPECT_EQ(f.settle.remainingMs(200), 0);
}

TEST(PasteSettle, WaitingIsCappedAndNeverNegative) {
  Fixture f;
  f.settle.markDispatched();
  EXPECT_EQ(f.settle.waitUntilSettled(200, -1), 0);
  EXPECT_TRUE(f.slept.empty());
  EXPECT_EQ(f.settle.waitUntilSettled(200, 30), 30);
  EXPECT_EQ(f.slept, std::vector<uint64_t>{30'000'000});
  // The recorded sleep of 30 ms did not move the clock, so the full 200 are still left, and a
  // larger cap does not lengthen the wait.
  EXPECT_EQ(f.settle.waitUntilSettled(200, 500), 200);
}

TEST(PasteTargetRule, FilesOnlyForTheFinderOutsideATextField) {
  // Counts how often the role is asked for, to show when the rule does without it.
  int asked = 0;
  auto role = [&](std::optional<std::string> answer) {
    return [&asked, answer] {
      ++asked;
      return answer;
    };
  };
  EXPECT_FALSE(PasteTargetRule::takesFilesOnly("com.apple.finder", role("AXTextField")));
  EXPECT_TRUE(PasteTargetRule::takesFilesOnly("com.apple.finder", role("AXOutline")));
  // An unknown role counts as outside a text field.
  EXPECT_TRUE(PasteTargetRule::takesFilesOnly("com.apple.finder", role(std::nullopt)));
  EXPECT_EQ(asked, 3);
  EXPECT_FALSE(PasteTargetRule::takesFilesOnly("com.example.mail", role("AXList")));
  EXPECT_FALSE(PasteTargetRule::takesFilesOnly(std::nullopt, role("AXList")));
  // Still 3: another application, or none, is answered without asking for the role.
  EXPECT_EQ(asked, 3);
}

}  // namespace
}  // namespace paste_settle_test
}  // namespace tavilune::kit

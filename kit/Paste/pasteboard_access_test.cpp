// The process-wide pasteboard lock taken within limits, and the flag that
// follows our windows holding the keyboard.
#include "kit/Paste/pasteboard_access.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "platform/sim/desktop.h"

namespace tavilune::kit {
namespace pasteboard_access_test {
namespace {

using namespace std::chrono_literals;

// The access object keeps references to the workspace, journal and budget, so it is declared last
// and destroyed first.
struct Fixture {
  platform::sim::Desktop desktop;
  Journal journal{100, [this] { return desktop.clock().uptimeNanoseconds(); }};
  KeyBudget budget{desktop.clock(), [this] { return desktop.executor().isMainThread(); }};
  PasteboardAccess access{{.clock = desktop.clock(),
                           .workspace = desktop.workspace(),
                           .journal = journal,
                           .budget = budget,
                           .unseenWindows = false}};

  std::vector<Journal::Event> events(std::string_view kind) {
    std::vector<Journal::Event> out;
    for (auto& event : journal.tail(journal.capacity())) {
      if (event.kind == kind) out.push_back(event);
    }
    return out;
  }
};

// Holds the pasteboard lock on another thread until released.
class OtherHolder {
 public:
  // Returns only once the thread has the lock, so a test can count on it being busy from the next
  // line on.
  explicit OtherHolder(PasteboardAccess& access) {
    std::promise<void> holding;
    auto held = holding.get_future();
    thread_ = std::thread([&access, &holding, this] {
      auto hold = access.holdWithoutLimit();
      holding.set_value();
      release_.get_future().wait();
    });
    held.wait();
  }
  // The signal must come before the join: the thread keeps the lock until it gets it, and a join
  // first would wait for ever.
  ~OtherHolder() {
    release_.set_value();
    thread_.join();
  }

 private:
  std::promise<void> release_;
  std::thread thread_;
};

// Waiting for the lock moves the simulated clock, so the waits can be measured exactly. Without a
// key being answered the limit of 60 applies. With 130 ms of an answer gone, only 20 are left;
// after those and 30 more the budget is spent, and the take gives up without any wait.
TEST(PasteboardAccess, AMainThreadTakeGivesUpAtItsLimitOrTheKeyBudget) {
  Fixture f;
  OtherHolder other(f.access);
  auto start = f.desktop.clock().uptime();
  EXPECT_FALSE(f.access.hold().taken());
  EXPECT_EQ(f.desktop.clock().uptime() - start, 60ms);

  KeyBudget::Answer answer(f.budget);
  f.desktop.advance(130ms);
  start = f.desktop.clock().uptime();
  EXPECT_FALSE(f.access.hold().taken());
  EXPECT_EQ(f.desktop.clock().uptime() - start, 20ms);
  f.desktop.advance(30ms);
  start = f.desktop.clock().uptime();
  EXPECT_FALSE(f.access.hold().taken());
  EXPECT_EQ(f.desktop.clock().uptime(), start);
}

// A spent budget cuts the wait to nothing but does not forbid the take. The second hold is taken
// while the first is alive on the same thread, which works because the lock is recursive.
TEST(PasteboardAccess, ASpentBudgetStillTakesAFreeOrOwnLock) {
  Fixture f;
  KeyBudget::Answer answer(f.budget);
  f.desktop.advance(200ms);
  auto outer = f.access.hold();
  ASSERT_TRUE(outer.taken());
  EXPECT_TRUE(f.access.hold().taken());
}

// Turning the flag on calls no callback and finds the lock free, hence "late" false. Turning it
// off meets the other holder, waits out 60 ms without the lock and turns the flag all the same.
TEST(PasteboardAccess, TheFlagTurnsEvenWhenTheLockStaysBusyAndSaysItWasLate) {
  Fixture f;
  std::vector<std::string> order;
  f.access.onKeyboardGivenBack = [&] { order.push_back("givenBack"); };
  f.access.setOwnKeyboard(true);
  {
    OtherHolder other(f.access);
    const auto start = f.desktop.clock().uptime();
    f.access.setOwnKeyboard(false);
    // Bounded like every main-thread take, not a quarter of a second.
    EXPECT_EQ(f.desktop.clock().uptime() - start, 60ms);
  }
  EXPECT_FALSE(f.access.ownKeyboard());
  EXPECT_EQ(order, std::vector<std::string>{"givenBack"});
  auto events = f.events("pb.keyboard");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].fields, (Journal::Fields{{"own", "true"}, {"late", "false"}}));
  EXPECT_EQ(events[1].fields, (Journal::Fields{{"own", "false"}, {"late", "true"}}));
}

// The flag starts as false, so the call returns before the callback, the lock and the journal.
TEST(PasteboardAccess, SettingTheFlagItAlreadyHasDoesNothing) {
  Fixture f;
  f.access.setOwnKeyboard(false);
  EXPECT_TRUE(f.events("pb.keyboard").empty());
}

TEST(PasteboardAccess, FollowsOurWindowsOnceAndNotInAnUnseenLaunch) {
  Fixture f;
  // Key before following starts, so the first true comes from the direct look in
  // followTheKeyboard; the later false arrives as an event. Together they make the two records
  // counted below.
  f.desktop.workspace().setOwnWindowKey(true);
  f.access.followTheKeyboard();
  f.access.followTheKeyboard();
  EXPECT_TRUE(f.access.ownKeyboard());
  f.desktop.workspace().setOwnWindowKey(false);
  EXPECT_FALSE(f.access.ownKeyboard());
  EXPECT_EQ(f.events("pb.keyboard").size(), 2u);

  platform::sim::Desktop desktop;
  Journal journal;
  KeyBudget budget(desktop.clock(), [] { return true; });
  PasteboardAccess unseen({.clock = desktop.clock(),
                           .workspace = desktop.workspace(),
                           .journal = journal,
                           .budget = budget,
                           .unseenWindows = true});
  // In an unseen launch following returns before it observes or asks anything, so even a window
  // that is key leaves the flag false.
  desktop.workspace().setOwnWindowKey(true);
  unseen.followTheKeyboard();
  EXPECT_FALSE(unseen.ownKeyboard());
  EXPECT_NE(&chooseSystemPasteboard(desktop.pasteboards(), true), &desktop.pasteboards().general());
}

}  // namespace
}  // namespace pasteboard_access_test
}  // namespace tavilune::kit

#include "app/Services/held_keys.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "app/Services/key_tags.h"
#include "app/testing/paste_coordinator_harness.h"

namespace tavilune::app {
namespace {

using Decision = kit::KeyGate::Decision;

// The held keys alone over the test application's services, the coordinator
// never started, its hooks recorded: what they post runs when the test says.
class HeldKeysTest : public ::testing::Test {
 protected:
  HeldKeysTest()
      : services{.executor = h.desktop.executor(),
                 .keys = h.desktop.keyEvents(),
                 .workspace = h.desktop.workspace(),
                 .system = h.desktop.system(),
                 .journal = h.journal,
                 .shortcutManager = h.manager,
                 .flags = {.destinationFillIsOn = off, .runElsewhere = off, .pileTakesEscape = off},
                 .store = h.store,
                 .monitor = h.app->monitor(),
                 .writer = h.app->writer(),
                 .settle = h.app->settle(),
                 .budget = h.app->keyBudget(),
                 .writeError = [](const std::string&) {}},
        held(services, HeldKeys::Hooks{
                           .toMain = [this](std::function<void()> work) { posted.push_back(std::move(work)); },
                           .pasteHeld =
                               [this](const HeldKeys::Key& key, std::function<void()> resume) {
                                 pastesHeld.push_back(key.keyCode);
                                 this->resume = std::move(resume);
                                 return true;
                               },
                           .handle = [](const platform::KeyEvent& event) -> platform::TapAnswer { return event; },
                           .keyUpIsSpent = [](int64_t) { return false; },
                           .flushed = [this] { ++flushes; },
                           .refuse = [this](const std::string& reason) { refusals.push_back(reason); },
                       }) {}

  platform::KeyEvent key(int64_t code, bool down) {
    return *h.desktop.keyEvents().createKeyEvent(platform::KeyStateID::hidSystem, code, down);
  }
  void press(int64_t code, Decision decision) {
    ASSERT_TRUE(held.joins(key(code, true), decision));
    ASSERT_TRUE(held.joins(key(code, false), decision));
  }
  // Runs what was posted, and what that posts, until nothing is left.
  void runPosted() {
    while (!posted.empty()) {
      auto work = std::move(posted.front());
      posted.erase(posted.begin());
      work();
    }
    h.settle();
  }

  testing::CoordinatorHarness h;
  std::atomic<bool> off{false};
  PasteCoordinatorServices services;
  std::vector<std::function<void()>> posted;
  std::vector<int64_t> pastesHeld;
  std::function<void()> resume;
  int flushes = 0;
  std::vector<std::string> refusals;
  HeldKeys held;
};

TEST_F(HeldKeysTest, TheKeysBehindAHeldPasteWaitUntilItsPasteWasMade) {
  held.holdUntilSettled(key(9, true), Decision::handleAfterSettle);
  press(11, Decision::ignore);  // b
  press(8, Decision::handle);   // c
  runPosted();
  EXPECT_EQ(pastesHeld, std::vector<int64_t>{9});
  EXPECT_EQ(h.typed(), "");  // nothing overtakes the paste under way

  ASSERT_TRUE(resume);
  resume();
  runPosted();
  EXPECT_EQ(h.typed(), "bc");
  for (const auto& delivered : h.desktop.keyEvents().delivered()) {
    EXPECT_EQ(delivered.event.sourceUserData, KeyTags::replay);
  }
  // Holding ended with the queue: the next key goes on.
  EXPECT_FALSE(held.joins(key(11, true), Decision::ignore));
}

TEST_F(HeldKeysTest, AFlushGivesEveryKeyBackInOrderButRefusesAHeldPaste) {
  held.holdUntilSettled(key(0, true), Decision::ignore);  // a
  ASSERT_TRUE(held.joins(key(0, false), Decision::ignore));
  ASSERT_TRUE(held.joins(key(9, true), Decision::handleAfterSettle));
  press(1, Decision::handle);  // s
  EXPECT_EQ(held.count(), 5);
  held.flush("stop");
  h.settle();
  EXPECT_EQ(h.typed(), "as");
  EXPECT_EQ(refusals, std::vector<std::string>{"heldKeysFlushed"});
  EXPECT_EQ(flushes, 1);
  EXPECT_TRUE(pastesHeld.empty());
  auto flush = h.events("held.flush");
  ASSERT_EQ(flush.size(), 1u);
  EXPECT_EQ(flush[0].fields.at("keys"), "5");
}

}  // namespace
}  // namespace tavilune::app

/*
 * Checks the Tab press and the system readings against a simulated desktop. The fixture's journal
 * takes its time from that desktop, and its services point at the desktop's key events and main
 * queue. Tests set up key state or applications, call the code, then compare the delivered events,
 * journal kinds or readings.
 */
#include "app/Services/tab_key.h"

#include <gtest/gtest.h>

#include <chrono>

#include "app/Services/key_tags.h"
#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace {

using namespace std::chrono_literals;

class TabKeyTest : public ::testing::Test {
 protected:
  std::vector<std::string> kinds() {
    std::vector<std::string> found;
    for (auto& event : journal.tail(100)) found.push_back(event.kind);
    return found;
  }
  // Declared first because the journal and the services below refer to it; members are built in
  // this order and destroyed in reverse.
  platform::sim::Desktop desktop;
  kit::Journal journal{100, [this] { return desktop.clock().uptimeNanoseconds(); }};
  TabKeystroke::Services services{desktop.keyEvents(), journal, desktop.executor().main()};
};

TEST_F(TabKeyTest, PressesATaggedTabAndReportsTheKeysAfterIt) {
  ASSERT_TRUE(TabKeystroke::post(services, "thenTab"));
  auto delivered = desktop.keyEvents().delivered();
  ASSERT_EQ(delivered.size(), 2u);
  for (auto& d : delivered) {
    EXPECT_EQ(d.event.keyCode, 48);
    EXPECT_EQ(d.event.flags, 0u);
    EXPECT_EQ(d.event.sourceUserData, KeyTags::ownEvent);
  }
  EXPECT_EQ(delivered[0].event.type, platform::EventType::keyDown);
  // The press itself journals key.post; virtual time is advanced so that key.after is there as
  // well.
  desktop.advance(50ms);
  EXPECT_EQ(kinds(), (std::vector<std::string>{"key.post", "key.after"}));
  EXPECT_EQ(journal.tail(1)[0].fields.at("flagsAfter"), "none");
}

TEST_F(TabKeyTest, NeverPressesWhileAModifierKeyIsDownOrWithoutEvents) {
  desktop.keyEvents().hold(platform::EventFlags::shift);
  EXPECT_FALSE(TabKeystroke::post(services, "thenTab"));
  EXPECT_EQ(kinds(), std::vector<std::string>{"tab.held"});
  desktop.keyEvents().hold(0);
  desktop.keyEvents().failEventCreation(true);
  EXPECT_FALSE(TabKeystroke::post(services, "thenTab"));
  // Still the one record from the held key: failed event creation returns false without
  // journalling.
  EXPECT_EQ(kinds(), std::vector<std::string>{"tab.held"});
}

TEST_F(TabKeyTest, TheSystemSensesReadTheKeyStateTheTapAndTheFrontApplication) {
  std::optional<uint64_t> seen;
  auto senses = TabSenses::system(services, desktop.workspace(), desktop.clock(),
                                  [&] { return seen; }, [] { return true; });
  EXPECT_FALSE(senses.modifiersDown());
  seen = platform::EventFlags::capsLock;
  EXPECT_FALSE(senses.modifiersDown());
  seen = platform::EventFlags::option;
  EXPECT_TRUE(senses.modifiersDown());
  seen.reset();
  desktop.keyEvents().hold(platform::EventFlags::command);
  // The tap's flags are empty again, so the held key alone must give true.
  EXPECT_TRUE(senses.modifiersDown());

  desktop.keyEvents().press(0);
  desktop.keyEvents().click();
  desktop.keyEvents().click(platform::MouseButton::right);
  // The held Command key isn't counted as a press, and clicks adds up both buttons' counts.
  EXPECT_EQ(senses.keysPressed(), 1u);
  EXPECT_EQ(senses.clicks(), 2u);
  EXPECT_EQ(senses.frontPID(), std::nullopt);
  desktop.workspace().launch({100, "com.example.notes", "Notes"});
  desktop.workspace().activate(100);
  EXPECT_EQ(senses.frontPID(), 100);
  desktop.advance(7ms);
  EXPECT_EQ(senses.nowMs(), 7);
}

}  // namespace
}  // namespace tavilune::app

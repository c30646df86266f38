#include "app/Services/keys_after.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace {

using platform::EventFlags::command;
using platform::EventFlags::control;
using platform::EventFlags::option;
using platform::EventFlags::shift;

TEST(KeysAfterTest, NamesTheFlagsInTheirOrder) {
  struct Case {
    uint64_t flags;
    const char* names;
  };
  for (const Case& c : {Case{0, "none"}, Case{platform::EventFlags::capsLock, "none"},
                        Case{command, "cmd"}, Case{shift | command, "cmd+shift"},
                        Case{shift | control | option | command, "cmd+opt+ctrl+shift"},
                        Case{control | platform::EventFlags::secondaryFn, "ctrl"}}) {
    EXPECT_EQ(KeysAfter::names(c.flags), c.names) << c.flags;
  }
}

TEST(KeysAfterTest, ReportsWhatIsStillDownFiftyMillisecondsLater) {
  platform::sim::Desktop desktop;
  kit::Journal journal(100, [&] { return desktop.clock().uptimeNanoseconds(); });
  EXPECT_EQ(KeysAfter::keysDown(desktop.keyEvents()), "none");

  KeysAfter::report({journal, desktop.executor().main(), desktop.keyEvents()}, "thenTab", "tab");
  desktop.keyEvents().hold(command | shift);
  desktop.advance(std::chrono::milliseconds(49));
  EXPECT_TRUE(journal.tail(10).empty());

  desktop.advance(std::chrono::milliseconds(1));
  auto events = journal.tail(10);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, "key.after");
  EXPECT_EQ(events[0].fields, (kit::Journal::Fields{{"site", "thenTab"},
                                                     {"key", "tab"},
                                                     {"flagsAfter", "cmd+shift"},
                                                     {"keysAfter", "55+56"},
                                                     {"sessionAfter", "cmd+shift"}}));
}

}  // namespace
}  // namespace tavilune::app

// The live probe's paste access: read only on systems that have the control,
// and always under the pasteboard lock it is given.
#include "app/Features/system_probe.h"

#include <gtest/gtest.h>

#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace {

TEST(SystemProbe, PasteAccessIsReadUnderThePasteboardLock) {
  platform::sim::Desktop desktop;
  kit::KeyBudget keyBudget{desktop.clock(), [] { return true; }};
  FocusedElement focused{desktop.accessibility(), desktop.clock(), desktop.workspace(), keyBudget};
  int locked = 0;
  const SystemProbe probe = SystemProbe::live(desktop.system(), desktop.workspace(), focused,
                                              [&](const std::function<int64_t()>& read) {
                                                // Counted before the read, so the number shows how
                                                // often the lock was asked for.
                                                ++locked;
                                                return read();
                                              });
  desktop.system().setPasteboardAccessBehaviour(3);
  struct Case {
    platform::System::Version version;
    kit::PasteAccessReading reading;
    // The count runs on over the cases and is not reset: 0, then 1, then 2.
    int locks;
  } cases[] = {
      {{15, 3, 1}, {kit::PasteAccess::unavailable, false}, 0},
      {{15, 4, 0}, {kit::PasteAccess::denied, true}, 1},
      {{26, 0, 0}, {kit::PasteAccess::denied, true}, 2},
  };
  for (const auto& c : cases) {
    // Major and minor are joined into one number for the trace: 15.3.1 shows as 1503.
    SCOPED_TRACE(c.version.major * 100 + c.version.minor);
    desktop.system().setVersion(c.version);
    EXPECT_EQ(probe.pasteAccess(), c.reading);
    EXPECT_EQ(locked, c.locks);
    EXPECT_EQ(probe.macOSMajor(), c.version.major);
  }
}

// Three steps: a good reading, a changed behaviour behind a busy lock, then the lock free again.
TEST(SystemProbe, ABusyPasteboardKeepsTheLastPasteAccessReading) {
  platform::sim::Desktop desktop;
  kit::KeyBudget keyBudget{desktop.clock(), [] { return true; }};
  FocusedElement focused{desktop.accessibility(), desktop.clock(), desktop.workspace(), keyBudget};
  bool busy = false;
  const SystemProbe probe =
      SystemProbe::live(desktop.system(), desktop.workspace(), focused,
                        [&](const std::function<int64_t()>& read) -> std::optional<int64_t> {
                          // The read is not run at all while busy, as when a real lock could not
                          // be taken in time.
                          if (busy) return std::nullopt;
                          return read();
                        });
  desktop.system().setVersion({15, 4, 0});
  desktop.system().setPasteboardAccessBehaviour(3);
  // This first reading is the one the probe has to fall back on below.
  const auto denied = probe.pasteAccess();
  EXPECT_EQ(denied, (kit::PasteAccessReading{kit::PasteAccess::denied, true}));
  busy = true;
  // The behaviour really changes here, so an answer that is still denied can come just from the
  // kept reading.
  desktop.system().setPasteboardAccessBehaviour(2);
  EXPECT_EQ(probe.pasteAccess(), denied);
  busy = false;
  // Once the lock is free the new behaviour gets through, which shows that the kept reading does
  // not stick.
  EXPECT_NE(probe.pasteAccess(), denied);
}

// The same probe is asked before and after each change, so an answer stored when it was built
// would fail. No lock is passed, since paste access is not asked here.
TEST(SystemProbe, FrontApplicationAndOurKeyWindowAreAnsweredAsTheyChange) {
  platform::sim::Desktop desktop;
  kit::KeyBudget keyBudget{desktop.clock(), [] { return true; }};
  FocusedElement focused{desktop.accessibility(), desktop.clock(), desktop.workspace(), keyBudget};
  const SystemProbe probe =
      SystemProbe::live(desktop.system(), desktop.workspace(), focused, nullptr);
  EXPECT_FALSE(probe.frontmostApplication());
  EXPECT_FALSE(probe.frontBundleID());
  // An application without a bundle ID: it is found in front by its pid, while the bundle ID stays
  // none.
  desktop.workspace().launch({300, std::nullopt, "Anon"});
  desktop.workspace().activate(300);
  EXPECT_EQ(probe.frontmostApplication()->pid, 300);
  EXPECT_FALSE(probe.frontBundleID());
  EXPECT_FALSE(probe.ownsTheKeyboard());
  desktop.workspace().setOwnWindowKey(true);
  EXPECT_TRUE(probe.ownsTheKeyboard());
  EXPECT_FALSE(probe.secureInputHolder());
  EXPECT_FALSE(probe.isAccessibilityGranted());
}

}  // namespace
}  // namespace tavilune::app

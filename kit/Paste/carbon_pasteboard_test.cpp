// The Pasteboard Manager gate and references through it.
#include "kit/Paste/carbon_pasteboard.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "platform/sim/desktop.h"

namespace tavilune::kit {
namespace {

using namespace std::chrono_literals;

// Both first holds pass a limit of -5, which counts as 0: a free gate is still had without
// waiting.
TEST(CarbonPasteboard, ATimedHoldRunsOnlyWhenTheGateIsFreeOrAlreadyOurs) {
  platform::sim::Desktop desktop;
  CarbonPasteboard carbon(desktop.clock(), desktop.pasteboards());
  EXPECT_EQ(carbon.holdWithin(-5, [] { return 7; }), 7);
  // The gate is recursive, so the thread that holds it may enter again.
  carbon.hold([&] { EXPECT_EQ(carbon.holdWithin(-5, [] { return 8; }), 8); });

  std::promise<void> holding, release;
  std::thread other([&] {
    carbon.hold([&] {
      holding.set_value();
      release.get_future().wait();
    });
  });
  // Waits until the other thread is inside the gate; otherwise the timed hold might win it.
  holding.get_future().wait();
  const auto start = desktop.clock().uptime();
  EXPECT_FALSE(carbon.holdWithin(5, [] { return 9; }));
  // Measured on the desktop's own clock, which lets the test expect exactly the limit.
  EXPECT_EQ(desktop.clock().uptime() - start, 5ms);
  // Must come before the join, as the other thread holds the gate until it is released.
  release.set_value();
  other.join();
}

TEST(CarbonPasteboard, ReferencesAnswerFromTheirSnapshot) {
  platform::sim::Desktop desktop;
  CarbonPasteboard carbon(desktop.clock(), desktop.pasteboards());
  auto reference = carbon.reference(CarbonPasteboard::clipboardName);
  ASSERT_TRUE(reference);
  // Copied after the reference was made, so the answers below depend on synchronize picking it up.
  desktop.pasteboards().general().copyText("one");
  EXPECT_TRUE(reference->synchronize());
  EXPECT_EQ(reference->itemCount(), 1u);
  EXPECT_EQ(reference->flavors(0), std::vector<std::string>{"public.utf8-plain-text"});
  // Only item 0 exists.
  EXPECT_FALSE(reference->flavors(1));
  EXPECT_FALSE(reference->put(platform::pasteboardBytes("x"), "public.data", 0));
  desktop.pasteboards().refuseReferences(true);
  EXPECT_FALSE(carbon.reference(CarbonPasteboard::clipboardName));
}

}  // namespace
}  // namespace tavilune::kit

// Simulated notification centres: payloads reach observers on the main queue,
// by name, and only while subscribed.
#include "platform/sim/notifications.h"

#include <gtest/gtest.h>

#include "platform/sim/desktop.h"

namespace tavilune::platform::sim {
namespace {

TEST(SimNotificationsTest, ObserversOfTheNameGetThePayloadOnTheMainQueue) {
  Desktop desktop;
  NotificationCenter& center = desktop.distributedNotifications();
  std::vector<int> got;
  auto a = center.observe("one", [&](const UserInfo& info) {
    // A payload without "n" is recorded as -1, which tells the empty second post from the first.
    got.push_back(info.count("n") ? std::any_cast<int>(info.at("n")) : -1);
  });
  auto b = center.observe("two", [&](const UserInfo&) { got.push_back(2); });
  center.post("one", {{"n", 7}});  // as another process would
  center.post("one");
  // Posting only queues the delivery; observers run when the desktop's queue does.
  EXPECT_TRUE(got.empty());
  desktop.runUntilIdle();
  EXPECT_EQ(got, (std::vector<int>{7, -1}));
  a.cancel();
  center.post("one", {{"n", 8}});
  desktop.runUntilIdle();
  EXPECT_EQ(got, (std::vector<int>{7, -1}));
  // Names are recorded whether or not anyone observes them, so the post sent after the cancel
  // counts too.
  EXPECT_EQ(center.posted(), (std::vector<std::string>{"one", "one", "one"}));
  EXPECT_EQ(center.observers("one"), 0u);
  EXPECT_EQ(center.observers("two"), 1u);
}

TEST(SimNotificationsTest, ASubscriptionEndedBeforeDeliveryHearsNothing) {
  Desktop desktop;
  int heard = 0;
  auto sub = desktop.localNotifications().observe("x", [&](const UserInfo&) { ++heard; });
  desktop.localNotifications().post("x");
  // The post has already picked this observer and queued its task, but the weak reference in the
  // task no longer locks once the subscription is cancelled.
  sub.cancel();
  desktop.runUntilIdle();
  EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace tavilune::platform::sim

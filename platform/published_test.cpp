// Published values: what each kind of subscription delivers, in what order,
// and that nothing arrives after a subscription ends.
#include "platform/published.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/desktop.h"

namespace tavilune::platform {
namespace {

struct Sources {
  Published<int> every{1};
  Published<int, Notify::OnChange> changed{1};
  Published<int> other{10};

  void play() {
    every = 2;
    changed = 2;
    every = 2;
    changed = 2;
    other = 20;
    every = 3;
    changed = 3;
  }
};

TEST(PublishedTest, EachKindOfSubscriptionDeliversItsValuesInOrderOnTheMainQueue) {
  struct Case {
    const char* name;
    std::function<Stream<int>(Sources&)> stream;
    std::vector<int> delivered;
  } cases[] = {
      {"every assignment, current value first",
       [](Sources& s) { return s.every.stream(); },
       {1, 2, 2, 3}},
      {"only changes", [](Sources& s) { return s.changed.stream(); }, {1, 2, 3}},
      {"skipping the current value", [](Sources& s) { return s.every.changes(); }, {2, 2, 3}},
      {"removeDuplicates",
       [](Sources& s) { return s.every.stream().removeDuplicates(); },
       {1, 2, 3}},
      {"dropFirst", [](Sources& s) { return s.every.stream().dropFirst(2); }, {2, 3}},
      {"map",
       [](Sources& s) { return s.every.stream().map([](int v) { return v * 10; }); },
       {10, 20, 20, 30}},
      {"merge",
       [](Sources& s) { return s.every.stream().merge(s.other.stream()); },
       {1, 10, 2, 2, 20, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::Desktop desktop;
    Sources sources;
    std::vector<int> delivered;
    bool allOnMain = true;
    Subscription subscription = c.stream(sources).sink(desktop.executor(), [&](const int& value) {
      allOnMain = allOnMain && desktop.executor().isMainThread();
      delivered.push_back(value);
    });
    sources.play();
    EXPECT_TRUE(delivered.empty());  // delivery is posted, never inline
    desktop.runUntilIdle();
    EXPECT_EQ(delivered, c.delivered);
    EXPECT_TRUE(allOnMain);
  }
}

TEST(PublishedTest, EverySubscriptionKeepsItsOwnOperatorState) {
  sim::Desktop desktop;
  Published<std::string> name{"a"};
  Stream<std::string> later = name.stream().dropFirst();
  std::vector<std::string> first, second;
  Subscription one = later.sink(desktop.executor(), [&](const auto& v) { first.push_back(v); });
  name = "b";
  Subscription two = later.sink(desktop.executor(), [&](const auto& v) { second.push_back(v); });
  name = "c";
  desktop.runUntilIdle();
  EXPECT_EQ(first, (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(second, (std::vector<std::string>{"c"}));
}

TEST(PublishedTest, NothingIsDeliveredOnceTheSubscriptionIsDropped) {
  sim::Desktop desktop;
  Published<int> value{0};
  std::vector<int> kept, dropped;
  Subscription keep = value.changes().sink(desktop.executor(), [&](int v) { kept.push_back(v); });
  auto drop = std::make_unique<Subscription>(
      value.changes().sink(desktop.executor(), [&](int v) { dropped.push_back(v); }));
  value = 1;
  drop.reset();  // the value already in flight is not delivered either
  value = 2;
  desktop.runUntilIdle();
  EXPECT_EQ(kept, (std::vector<int>{1, 2}));
  EXPECT_TRUE(dropped.empty());
}

TEST(PublishedTest, SubscriptionMayOutliveItsValueAndCancelAnotherWhileBeingTold) {
  sim::Desktop desktop;
  auto value = std::make_unique<Published<int>>(0);
  std::vector<int> seen;
  Subscription second;
  Subscription first = value->changes().connect([&](const int& v) {
    seen.push_back(v);
    second.cancel();
  });
  second = value->changes().connect([&](const int& v) { seen.push_back(-v); });
  *value = 1;
  *value = 2;
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  value.reset();
  first.cancel();
}

}  // namespace
}  // namespace tavilune::platform

// Published values: what each kind of subscription delivers, in what order,
// and that nothing arrives after a subscription ends.
#include "platform/published.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/sim/desktop.h"

namespace tavilune::platform {
namespace {

// `every` and `changed` both start at 1 and are written 2, 2, 3 in step, so the repeated 2 is what
// tells their two notification policies apart. `other` gets its 20 between the second 2 and the 3,
// which fixes its place in a merge.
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

// The unfiltered run through `every` is 1, 2, 2, 3, and the rows follow from it: dropFirst(2)
// removes the 1 and the first 2 and leaves 2, 3, while merge opens with both current values, 1
// then 10, and goes on in the order `play` writes.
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
    // Declared before the subscription, whose callback refers to it and to `allOnMain`: locals go
    // in reverse order, so the subscription ends before what it writes to.
    std::vector<int> delivered;
    bool allOnMain = true;
    Subscription subscription = c.stream(sources).sink(desktop.executor(), [&](const int& value) {
      allOnMain = allOnMain && desktop.executor().isMainThread();
      delivered.push_back(value);
    });
    // All writes happen before the queue runs, so each posted delivery has to carry its own value.
    // One that read the source when it ran would see 3 every time.
    sources.play();
    EXPECT_TRUE(delivered.empty());  // delivery is posted, never inline
    desktop.runUntilIdle();
    EXPECT_EQ(delivered, c.delivered);
    EXPECT_TRUE(allOnMain);
  }
}

// One stream is subscribed to twice. The first subscription drops the current "a" and gets "b" and
// "c"; the second starts when the value is "b", drops that and gets only "c". A drop count shared
// through the stream would already be used up and let "b" through.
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
  // Held by pointer so that the subscription can be destroyed in the middle of the test, between
  // two writes.
  auto drop = std::make_unique<Subscription>(
      value.changes().sink(desktop.executor(), [&](int v) { dropped.push_back(v); }));
  value = 1;
  drop.reset();  // the value already in flight is not delivered either
  value = 2;
  desktop.runUntilIdle();
  // `kept` shows that both writes did go out, so an empty `dropped` is due to the ended
  // subscription and not to an idle queue.
  EXPECT_EQ(kept, (std::vector<int>{1, 2}));
  EXPECT_TRUE(dropped.empty());
}

TEST(PublishedTest, SubscriptionMayOutliveItsValueAndCancelAnotherWhileBeingTold) {
  sim::Desktop desktop;
  auto value = std::make_unique<Published<int>>(0);
  std::vector<int> seen;
  // Declared ahead of `first`, whose callback captures it by reference and cancels it; it is
  // assigned only afterwards.
  Subscription second;
  Subscription first = value->changes().connect([&](const int& v) {
    seen.push_back(v);
    second.cancel();
  });
  second = value->changes().connect([&](const int& v) { seen.push_back(-v); });
  *value = 1;
  *value = 2;
  // `connect` calls inline, so nothing has to be run first. `first` hears of 1 and cancels
  // `second` before its turn in the same round; a -1 here would mean that the round still told a
  // cancelled subscriber.
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  // The value goes while `first` still refers to it, so the cancel that follows must cope with a
  // source that no longer exists.
  value.reset();
  first.cancel();
}

// Counts how often a value is copied on its way to subscribers.
struct Counted {
  // Shared by all instances, so a test has to reset it after its own set-up.
  static inline int copies = 0;
  int value = 0;
  explicit Counted(int v = 0) : value(v) {}
  Counted(const Counted& other) : value(other.value) { ++copies; }
  // Moves are left uncounted: handing a temporary over is allowed, and only a duplicate raises the
  // count.
  Counted(Counted&&) noexcept = default;
  Counted& operator=(const Counted& other) {
    value = other.value;
    ++copies;
    return *this;
  }
  Counted& operator=(Counted&&) noexcept = default;
};

TEST(PublishedTest, EverySubscriberIsHandedTheSameValueWithoutACopy) {
  sim::Desktop desktop;
  Published<Counted> published{Counted(1)};
  std::vector<const Counted*> seen;
  std::vector<Subscription> subscriptions;
  for (int i = 0; i < 3; ++i) {
    subscriptions.push_back(published.changes().sink(
        desktop.executor(), [&](const Counted& value) { seen.push_back(&value); }));
  }
  // Reset once the subscriptions stand, so the count covers just the assignment and the three
  // deliveries.
  Counted::copies = 0;
  published = Counted(2);
  desktop.runUntilIdle();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(seen[1], seen[2]);
  // The same address as the stored value shows that subscribers get a reference to it and not to a
  // private duplicate made for the queue.
  EXPECT_EQ(seen[0], &published.value());
  EXPECT_EQ(published.shared().get(), &published.value());
  EXPECT_EQ(Counted::copies, 0);
}

// Reclaiming takes the value over when nobody else holds it, and copies it
// while a caller keeps the old one, which never changes under the caller.
TEST(PublishedTest, ReclaimTakesTheValueOverOnlyWhenNobodyElseHoldsIt) {
  sim::Desktop desktop;
  Published<std::vector<std::string>> list{{"a", "b"}};
  // The address of the first element tells a move from a copy: a moved vector keeps its
  // allocation, a copied one has a new one.
  const std::string* firstElement = list.value().data();
  std::vector<std::string> taken = list.reclaim();
  EXPECT_EQ(taken.data(), firstElement);
  taken.push_back("c");
  list = std::move(taken);

  // This second owner is what forces the next `reclaim` to copy.
  const std::shared_ptr<const std::vector<std::string>> kept = list.shared();
  std::vector<std::string> copied = list.reclaim();
  EXPECT_NE(copied.data(), kept->data());
  copied.push_back("d");
  list = std::move(copied);
  EXPECT_EQ(*kept, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(list.value(), (std::vector<std::string>{"a", "b", "c", "d"}));
}

// An assignment has to put a new value in place of the shared one. Writing into it would make
// `kept` read "second" too.
TEST(PublishedTest, ValueKeptByTheCallerOutlivesTheNextAssignment) {
  sim::Desktop desktop;
  Published<std::string> name{"first"};
  std::shared_ptr<const std::string> kept = name.shared();
  name = "second";
  EXPECT_EQ(*kept, "first");
  EXPECT_EQ(name.value(), "second");
}

TEST(PublishedDeathTest, UseOffTheMainThreadStopsTheProcess) {
  struct Case {
    const char* name;
    std::function<void(Published<int>&)> use;
  } cases[] = {
      {"set", [](Published<int>& p) { p = 2; }},
      {"value", [](Published<int>& p) { (void)p.value(); }},
      {"subscribe", [](Published<int>& p) { (void)p.stream().connect([](const int&) {}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Published<int> published{1};
    // The statement runs in a child process, so the helper thread and the crash leave this one
    // alone. The pattern must appear in the child's error output, which ties the death to the
    // thread check and not to some other crash.
    EXPECT_DEATH(
        {
          std::thread helper([&] { c.use(published); });
          helper.join();
        },
        "isMainThread");
  }
}

// `runUntilIdle` runs the queue's work on the calling thread, so comparing thread ids alone would
// let this write pass. The check must also see that a serial queue's work is running.
TEST(PublishedDeathTest, UseFromSerialQueueWorkRunOnTheMainThreadStopsTheProcess) {
  EXPECT_DEATH(
      {
        sim::Desktop desktop;
        Published<int> published{1};
        desktop.executor().serialQueue("com.tavilune.session-writer").post([&] { published = 2; });
        desktop.runUntilIdle();
      },
      "isMainThread");
}

}  // namespace
}  // namespace tavilune::platform

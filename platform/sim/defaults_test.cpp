// The simulated defaults database: typed reads, removal and change notices.
#include "platform/sim/defaults.h"

#include <gtest/gtest.h>

#include "platform/sim/desktop.h"

namespace tavilune::platform::sim {
namespace {

// Getters of another type are expected to answer nullopt or false rather than convert, except that
// boolean accepts an integer.
TEST(SimDefaultsTest, TypedReadsAnswerOnlyForTheirType) {
  Desktop desktop;
  Defaults& d = desktop.defaults();
  d.setData("data", {1, 2});
  d.setString("text", "always");
  d.set("number", {std::int64_t{3}});
  d.set("list", {PreferenceValue::Array{{std::string("a")}, {true}}});
  d.set("dict", {PreferenceValue::Dictionary{{"k", {2.5}}}});
  EXPECT_EQ(d.data("data"), (PreferenceValue::Data{1, 2}));
  EXPECT_EQ(d.data("text"), std::nullopt);
  EXPECT_EQ(d.string("text"), "always");
  EXPECT_EQ(d.string("number"), std::nullopt);
  // The integer 3 reads as true, while text and an absent key read as false.
  EXPECT_TRUE(d.boolean("number"));
  EXPECT_FALSE(d.boolean("text"));
  EXPECT_FALSE(d.boolean("absent"));
  EXPECT_EQ(d.object("dict"), (PreferenceValue{PreferenceValue::Dictionary{{"k", {2.5}}}}));
  d.remove("data");
  EXPECT_EQ(d.object("data"), std::nullopt);
  // One setData and one remove make 2; the count lives in its own map, so it outlasts the value.
  EXPECT_EQ(d.writes("data"), 2);
}

TEST(SimDefaultsTest, ChangesAreToldOnTheMainQueueWhileSubscribed) {
  Desktop desktop;
  int told = 0;
  auto sub = desktop.defaults().observeChanges([&] { ++told; });
  desktop.defaults().setBool("a", true);
  EXPECT_EQ(told, 0);  // never inline
  desktop.runUntilIdle();
  EXPECT_EQ(told, 1);
  desktop.defaults().remove("a");
  // The removal has already posted its notice. Cancelling before the queue runs leaves that notice
  // with an expired handler, so told stays at 1.
  sub.cancel();
  desktop.runUntilIdle();
  EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace tavilune::platform::sim

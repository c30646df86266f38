// When a paste leaves the pasteboard untouched.
#include "kit/Paste/as_it_is.h"

#include <gtest/gtest.h>

namespace tavilune::kit {
namespace {

// Starts from the one delivery that qualifies and spoils a single condition in each case, so a
// failure points at the check that was lost.
TEST(AsItIs, OnlyTheLastCopyAsKeptByTheNextKeyKeepsItsReadAt) {
  const AsItIs::LastCopy last{"e1", 41};
  const AsItIs::Delivery asKept{.entryID = "e1", .isAsKept = true, .trigger = AsItIs::Trigger::next};
  struct Case {
    const char* name;
    AsItIs::Delivery delivery;
    std::optional<AsItIs::LastCopy> last;
    std::optional<int64_t> expected;
  };
  // Changes a copy, leaving `asKept` intact for the other cases.
  auto with = [&](auto change) {
    auto d = asKept;
    change(d);
    return d;
  };
  // The first case expects 41, the change count of `last`; the others expect none. A new condition
  // in readAt needs its own row here.
  const Case cases[] = {
      {"as kept", asKept, last, 41},
      {"no last copy", asKept, std::nullopt, std::nullopt},
      {"another entry", with([](auto& d) { d.entryID = "e2"; }), last, std::nullopt},
      {"plain text", with([](auto& d) { d.plainText = true; }), last, std::nullopt},
      {"joined lines", with([](auto& d) { d.joinLines = true; }), last, std::nullopt},
      {"a record", with([](auto& d) { d.isARecord = true; }), last, std::nullopt},
      {"not as kept", with([](auto& d) { d.isAsKept = false; }), last, std::nullopt},
      {"another trigger", with([](auto& d) { d.trigger = AsItIs::Trigger::other; }), last,
       std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(AsItIs::readAt(c.delivery, c.last), c.expected) << c.name;
}

// All three comparisons are made against the pasteboard's count, so each of the first three
// refusals moves one number away from 7. The last two leave out one of the optional counts.
TEST(AsItIs, HoldsOnlyWhenEveryCountAgrees) {
  EXPECT_TRUE(AsItIs::holds(7, 7, 7, 7));
  EXPECT_FALSE(AsItIs::holds(7, 8, 7, 7));  // the pasteboard moved on
  EXPECT_FALSE(AsItIs::holds(7, 7, 7, 6));  // not yet accounted
  EXPECT_FALSE(AsItIs::holds(7, 7, 6, 7));  // another reading since
  EXPECT_FALSE(AsItIs::holds(std::nullopt, 7, 7, 7));
  EXPECT_FALSE(AsItIs::holds(7, 7, std::nullopt, 7));
}

}  // namespace
}  // namespace tavilune::kit

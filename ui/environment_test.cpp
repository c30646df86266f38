/*
 * Checks that environments behave as values: writes to a copy stay in the copy, and equality
 * depends on the keys and values set, not on the order of setting.
 */
#include "ui/environment.h"

#include <gtest/gtest.h>

#include <string>

namespace tavilune::ui {
namespace environment_test {
namespace {

struct NameKey {
  using Value = std::string;
  static Value defaultValue() { return "none"; }
};
struct CountKey {
  using Value = int;
  static Value defaultValue() { return 0; }
};

TEST(Environment, ACopySetAfterwardsLeavesTheOriginalAsItWas) {
  Environment parent;
  parent.set<NameKey>("parent");
  Environment child = parent;
  // Until this call both share one list; the set gives the child its own.
  child.set<NameKey>("child");
  child.set<CountKey>(3);
  EXPECT_EQ(parent.get<NameKey>(), "parent");
  EXPECT_EQ(parent.get<CountKey>(), 0);
  EXPECT_EQ(child.get<NameKey>(), "child");
  EXPECT_EQ(child.get<CountKey>(), 3);
}

TEST(Environment, EqualByValueWhateverTheOrderKeysWereSet) {
  Environment a, b;
  a.set<NameKey>("x");
  a.set<CountKey>(1);
  b.set<CountKey>(1);
  b.set<NameKey>("x");
  EXPECT_EQ(a, b);
  b.set<CountKey>(2);
  EXPECT_FALSE(a == b);
  // A key set to its default is still a key set: not equal to one unset.
  Environment c;
  // get() would return 0 for both, yet the lists hold one key and none.
  c.set<CountKey>(0);
  EXPECT_FALSE(c == Environment{});
  EXPECT_EQ(Environment{}, Environment{});
}

}  // namespace
}  // namespace environment_test
}  // namespace tavilune::ui

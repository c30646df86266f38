// Tests of the refusal test and of the choice of copies to evict.
#include "core/limits/limits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tavilune::core {
namespace {

// The order of the tests shows where two refusals apply at once. With no items allowed and 3
// waiting, a size of 101 still answers TooMuchMemory, with 100 - 30 = 70 as the room left.
TEST(LimitsTest, ANewCopyMeetsMemoryAloneThenCountThenRoomLeft) {
  using limit::Fits;
  using limit::TooManyItems;
  using limit::TooMuchMemory;
  struct Case {
    const char* name;
    std::uint64_t max_items;
    std::uint64_t waiting;
    std::uint64_t used;
    std::uint64_t size;
    LimitCheck expected;
  } cases[] = {
      {"count full", 2, 2, 20, 1, TooManyItems{}},
      {"behind copies do not count", 2, 1, 20, 1, Fits{}},
      {"exactly the room left fits", 5, 1, 90, 10, Fits{}},
      {"one byte over the room", 5, 1, 90, 11, TooMuchMemory{11, 10}},
      {"already over the bound", 5, 1, 120, 1, TooMuchMemory{1, 0}},
      {"too large before the count", 0, 3, 30, 101, TooMuchMemory{101, 70}},
      {"no items allowed", 0, 0, 0, 0, TooManyItems{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The memory bound is 100 in each case, so `used` and `size` read as parts of 100.
    const Limits limits{c.max_items, 100};
    EXPECT_EQ(limits.check_add_pending(c.waiting, c.used, c.size), c.expected);
  }
}

TEST(LimitsTest, DropsOldestWaitingForCountAndBehindCopiesFirstForMemory) {
  struct Case {
    const char* name;
    std::uint64_t max_items;
    std::vector<std::uint64_t> sizes;
    // Runs parallel to `sizes` and must have the same length, since the loop below indexes both by
    // the same position.
    std::vector<bool> waiting;
    std::uint64_t size;
    // When count and memory are both short, the count eviction may free enough: dropping 50 of 50
    // and 40 leaves 40 + 60 = 100, which fits. In the case that needs two, 20 goes first as a
    // behind copy, then 40, yet the answer is sorted to {0, 2}.
    std::vector<std::size_t> drops;
  } cases[] = {
      {"room enough", 3, {10, 10}, {true, true}, 10, {}},
      {"full count drops oldest waiting, not the behind one",
       3,
       {10, 10, 10, 10},
       {false, true, true, true},
       1,
       {1}},
      {"full memory drops behind copies first", 9, {40, 30, 20}, {true, false, false}, 40, {1}},
      {"then the oldest waiting", 9, {40, 30, 20}, {true, true, false}, 70, {0, 2}},
      {"count and memory together", 2, {50, 40}, {true, true}, 60, {0}},
      {"cannot fit even when empty", 9, {10}, {false}, 101, {}},
      {"bound lowered below what waits", 2, {1, 1, 1}, {true, true, true}, 1, {}},
      {"no items allowed", 0, {}, {}, 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<HeldCopy> held;
    for (std::size_t i = 0; i < c.sizes.size(); ++i) held.push_back({c.sizes[i], c.waiting[i]});
    const Limits limits{c.max_items, 100};
    EXPECT_EQ(limits.drops_for_pending(held, c.size), c.drops);
  }
}

TEST(LimitsTest, SizesSumWithoutWrapping) {
  // A plain sum would wrap to 4.
  const HeldCopy huge[] = {{UINT64_MAX, true}, {5, false}};
  EXPECT_EQ(used_bytes(huge), UINT64_MAX);
  const HeldCopy behind[] = {{UINT64_MAX - 1, false}};
  // A plain 2 + (UINT64_MAX - 1) would wrap to 0 and seem to fit with nothing dropped. Saturated,
  // it exceeds the bound by one, so the copy behind has to go.
  const Limits limits{9, UINT64_MAX - 1};
  EXPECT_EQ(limits.drops_for_pending(behind, 2), std::vector<std::size_t>{0});
}

}  // namespace
}  // namespace tavilune::core

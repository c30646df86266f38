// Tests of the refusal test and of the choice of copies to evict.
#include "core/limits/limits.h"

#include <gtest/gtest.h>

#include "core/flow/testing/copy_builders.h"

namespace tavilune::core {
namespace {

std::vector<ClipboardEntry> sized(std::initializer_list<std::uint64_t> sizes) {
  std::vector<ClipboardEntry> out;
  for (const auto size : sizes) {
    ClipboardEntry entry;
    entry.estimated_size = size;
    out.push_back(entry);
  }
  return out;
}

TEST(LimitsTest, CheckAddPendingTestsMemoryAloneThenCountThenRoomLeft) {
  using flow_event::LimitTooManyItems;
  using flow_event::LimitTooMuchMemory;
  struct Case {
    const char* name;
    std::uint64_t max_items;
    std::uint64_t waiting;
    std::vector<ClipboardEntry> entries;
    std::uint64_t size;
    LimitCheck expected;
  } cases[] = {
      {"count full", 2, 2, sized({10, 10}), 1, LimitTooManyItems{}},
      {"behind copies do not count", 2, 1, sized({10, 10}), 1, Fits{}},
      {"exactly the room left fits", 5, 1, sized({90}), 10, Fits{}},
      {"one byte over the room", 5, 1, sized({90}), 11, LimitTooMuchMemory{11, 10}},
      {"already over the bound", 5, 1, sized({120}), 1, LimitTooMuchMemory{1, 0}},
      {"too large before the count", 0, 3, sized({30}), 101, LimitTooMuchMemory{101, 70}},
      {"no items allowed", 0, 0, {}, 0, LimitTooManyItems{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Limits limits{c.max_items, 100};
    EXPECT_EQ(limits.check_add_pending(c.waiting, c.entries, c.size), c.expected);
  }
}

TEST(LimitsTest, DropsOldestWaitingForCountAndBehindCopiesFirstForMemory) {
  struct Case {
    const char* name;
    std::uint64_t max_items;
    std::vector<std::uint64_t> sizes;
    std::vector<bool> waiting;
    std::uint64_t size;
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
    std::vector<ClipboardEntry> entries;
    for (const auto s : c.sizes) entries.push_back(sized({s})[0]);
    const Limits limits{c.max_items, 100};
    EXPECT_EQ(limits.drops_for_pending(entries, c.waiting, c.size), c.drops);
  }
}

TEST(LimitsTest, SizesSumWithoutWrapping) {
  EXPECT_EQ(used_bytes(sized({UINT64_MAX, 5})), UINT64_MAX);
  const Limits limits{9, UINT64_MAX - 1};
  EXPECT_EQ(limits.drops_for_pending(sized({UINT64_MAX - 1}), {false}, 2),
            std::vector<std::size_t>{0});
}

}  // namespace
}  // namespace tavilune::core

// Speed of the open pile's model: building its items on every Flow refresh,
// grouping them into rows, laying the pile out for every scene it shows,
// blending two layouts while it scrolls, and answering the pointer.
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/allocation_count.h"
#include "kit/Interface/flow_grouping.h"
#include "kit/Interface/pile_item_kinds.h"
#include "kit/Interface/pile_layout.h"
#include "platform/sim/data_detector.h"
#include "ui/pango_text_measurer.h"

namespace tavilune::kit {
namespace {

// Built on the first call and shared for the rest of the process, so text measured in one layout
// benchmark is already known to the next. BM_PileLayoutNewMeasurer makes its own instead.
const ui::PangoTextMeasurer& measurer() {
  static const ui::PangoTextMeasurer m;
  return m;
}

struct Entry {
  std::string id, coreKind, preview;
  std::optional<std::string> app, page;
};

// Copies from a handful of applications and sites in runs of one to five.
std::vector<Entry> entries(int count) {
  // Everything below follows from the index alone, so a shorter list is the beginning of a longer
  // one and each run of the benchmark sees the same copies.
  const char* apps[] = {"Safari", "Notes", "Mail", "Numbers", "Terminal"};
  const char* pages[] = {"https://www.example.org/a", "https://docs.example.com/b", ""};
  const char* previews[] = {"Meet at the station at nine",
                            "https://www.example.org/articles/today",
                            "someone@example.com",
                            "+1 415 555 0100",
                            "1 Infinite Loop, Cupertino, CA 95014",
                            "A longer paragraph that was cut by the engine…"};
  std::vector<Entry> made;
  for (int i = 0; i < count; ++i) {
    // The run picks both application and page: entries 0 to 4 give run 0 (Safari, first page),
    // entry 5 gives run 5 (Safari again, no page), and entries 7 and 8 both give run 2 (Mail, no
    // page).
    const int run = i / (1 + i % 5);
    const std::string page = pages[run % 3];
    // The file test comes first, so entry 21, divisible by 7 and by 3, is a file and not a url.
    // Kind and preview are picked separately: entry 3 is a url whose preview is a phone number. An
    // empty page becomes no page at all.
    made.push_back({"entry-" + std::to_string(i) + "-0f6c2a9e",
                    i % 7 == 0 ? "file" : (i % 3 ? "text" : "url"),
                    i % 7 == 0 ? std::string("/Users/me/Report ") + std::to_string(i) + ".pdf"
                               : std::string(previews[i % 6]),
                    std::string(apps[run % 5]), page.empty() ? std::nullopt : std::optional(page)});
  }
  return made;
}

std::vector<PileItem> items(int count) {
  const platform::sim::DataDetector detector;
  std::vector<PileItem> made;
  int number = 2;
  for (const auto& e : entries(count)) {
    made.push_back(
        PileItem::waitingCopy(e.id, number++, e.coreKind, e.preview, e.app, e.page, &detector));
  }
  return made;
}

void BM_PileItems500(benchmark::State& state) {
  const auto made = entries(500);
  const platform::sim::DataDetector detector;
  for (auto _ : state) {
    std::vector<PileItem> pile;
    // Reserved inside the timed loop, so an iteration pays for one buffer of the full size and for
    // letting the pile go, but not for growing it.
    pile.reserve(made.size());
    int64_t number = 2;
    for (const auto& e : made) {
      pile.push_back(
          PileItem::waitingCopy(e.id, number++, e.coreKind, e.preview, e.app, e.page, &detector));
    }
    benchmark::DoNotOptimize(pile);
  }
}
BENCHMARK(BM_PileItems500)->Unit(benchmark::kMillisecond);

// A refresh after the one before: the kinds of copies seen are remembered.
void BM_PileItems500Remembered(benchmark::State& state) {
  const auto made = entries(500);
  const platform::sim::DataDetector detector;
  PileItemKinds kinds(&detector);
  // An untimed pass over the same entries. The loop then asks with the same ids and contents and
  // only other numbers (2 onwards instead of 0), so it meets no entry for the first time.
  for (const auto& e : made) kinds.waitingCopy(e.id, 0, e.coreKind, e.preview, e.app, e.page);
  for (auto _ : state) {
    std::vector<PileItem> pile;
    pile.reserve(made.size());
    int64_t number = 2;
    for (const auto& e : made) {
      pile.push_back(kinds.waitingCopy(e.id, number++, e.coreKind, e.preview, e.app, e.page));
    }
    benchmark::DoNotOptimize(pile);
  }
}
BENCHMARK(BM_PileItems500Remembered)->Unit(benchmark::kMicrosecond);

// Groups once with nothing opened and takes the ids of the first three decks in row order, or
// fewer if there are fewer. BM_Grouping passes them back so that its timed grouping has opened
// decks to deal with.
std::set<std::string, std::less<>> openedDecks(const std::vector<PileItem>& waiting) {
  const auto rows = FlowGrouping::rows(std::nullopt, waiting, {}, PileMetrics::standard());
  std::set<std::string, std::less<>> opened;
  for (const auto& row : rows) {
    if (row.deck() && opened.size() < 3) opened.insert(row.id());
  }
  return opened;
}

void BM_Grouping(benchmark::State& state) {
  // One more than asked for, because the first becomes the next paste: with 125, exactly 125
  // copies are left waiting, the number given to the complexity fit.
  const auto all = items(static_cast<int>(state.range(0)) + 1);
  const PileItem next = all.front();
  const std::vector<PileItem> waiting(all.begin() + 1, all.end());
  const auto opened = openedDecks(waiting);
  for (auto _ : state) {
    benchmark::DoNotOptimize(FlowGrouping::rows(next, waiting, opened, PileMetrics::standard()));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Grouping)->Arg(125)->Arg(250)->Arg(500)->Unit(benchmark::kMicrosecond)->Complexity();

void BM_MadeOf(benchmark::State& state) {
  const auto copies = items(static_cast<int>(state.range(0)));
  // The place is dereferenced unchecked, so the first copy must have one; entry 0 comes with both
  // an application and a page.
  const PileDeck deck{{copies.front()}, *copies.front().place()};
  for (auto _ : state) benchmark::DoNotOptimize(FlowGrouping::madeOf(copies, deck, 2));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MadeOf)->Arg(124)->Arg(248)->Arg(496)->Unit(benchmark::kMicrosecond)->Complexity();

// 500 rows scrolled to 5: the pill, a deck in view, the pointed copy opened
// on six lines, the more card and the lid.
PileScene scene(int rowCount) {
  PileScene made;
  // The extra copies feed the deck below. The scene needs at least 8 rows, since copy 7 is the
  // pointed one and has to be among them.
  auto copies = items(rowCount + 3);
  // Changed before the rows are built, because the rows take copies of these items; a later change
  // would not reach the scene.
  copies[7].title = std::string(600, 'w');
  copies[7].app = "Notes";
  for (int i = 0; i < rowCount; ++i) {
    if (i == 6) {
      // Row 6 joins its own copy with two from past the last row (6, 50 and 51 when there are 50
      // rows), so the number of rows stays as asked and no copy is shown twice.
      made.rows.emplace_back(PileDeck{{copies[6], copies[rowCount], copies[rowCount + 1]}, "Mail"});
    } else {
      made.rows.emplace_back(copies[static_cast<std::size_t>(i)]);
    }
  }
  made.scroll = 5;
  made.pointed = copies[7].id;
  made.waiting = rowCount;
  return made;
}

void BM_PileLayout(benchmark::State& state) {
  const auto pile = scene(static_cast<int>(state.range(0)));
  const PileLayout::Services services{measurer()};
  // Run once outside the timing so the shared measurer has met this scene's texts; otherwise the
  // first iteration would carry work that the later ones do not.
  benchmark::DoNotOptimize(
      PileLayout::make(pile, PileMetrics::standard(), services));  // the frame before
  for (auto _ : state)
    benchmark::DoNotOptimize(PileLayout::make(pile, PileMetrics::standard(), services));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PileLayout)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond)->Complexity();

// A fresh measurer for every layout: nothing measured before by it (the font
// map and the process's caches stay warm).
void BM_PileLayoutNewMeasurer(benchmark::State& state) {
  const auto pile = scene(500);
  for (auto _ : state) {
    // Making and destroying the measurer are both kept off the clock, which is why it is held by
    // pointer and reset by hand: at the end of the scope its destruction would be timed.
    state.PauseTiming();
    auto fresh = std::make_unique<ui::PangoTextMeasurer>();
    const PileLayout::Services services{*fresh};
    state.ResumeTiming();
    benchmark::DoNotOptimize(PileLayout::make(pile, PileMetrics::standard(), services));
    state.PauseTiming();
    fresh.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PileLayoutNewMeasurer)->Unit(benchmark::kMicrosecond);

void BM_PileLayoutCarrying(benchmark::State& state) {
  auto pile = scene(500);
  // No copy is pointed while one is carried, so this layout differs from BM_PileLayout's in both
  // respects. The row carried is 6, the deck of three, which also stays in the rows.
  pile.pointed.reset();
  pile.carry = PileScene::Carry{pile.rows[6], 1, ui::Point{30, -120}, std::nullopt,
                                PileScene::Carry::Landing::place};
  const PileLayout::Services services{measurer()};
  benchmark::DoNotOptimize(PileLayout::make(pile, PileMetrics::standard(), services));
  for (auto _ : state)
    benchmark::DoNotOptimize(PileLayout::make(pile, PileMetrics::standard(), services));
}
BENCHMARK(BM_PileLayoutCarrying)->Unit(benchmark::kMicrosecond);

// Thirty cards with a target each, `shift` points further out.
PileLayout thirty(double shift, int firstID) {
  PileLayout made;
  made.capsule = PileLayout::capsuleFor(PileScene{}, PileMetrics::standard());
  for (int i = 0; i < 30; ++i) {
    // Cards are 38 high and 45 apart, leaving gaps of 7. Without a shift the first starts at -45
    // and the last at -1350.
    const double y = -45.0 * (i + 1) - shift;
    PileSlot slot{
        .id = "entry-" + std::to_string(firstID + i) + "-0f6c2a9e",
        .role = {PileSlot::Role::Rim{}},
        .frame = {7, y, 406, 38},
        .z = 29.0 - i,
        .hit = PileHit{PileHit::Place{"entry-" + std::to_string(firstID + i) + "-0f6c2a9e"}}};
    slot.targets = {{PileHit{PileHit::Bare::menu}, {380, y + 8, 22, 22}}};
    made.slots.push_back(std::move(slot));
  }
  made.reach = 45 * 30 + shift;
  return made;
}

void BM_Blend(benchmark::State& state) {
  const auto a = thirty(0, 0);
  // Shift and first id cancel out: entry 1 lies at -90 in both layouts. The two share 29 cards,
  // entry 0 is only in the first and entry 30 only in the second, at -1395.
  const auto b = thirty(45, 1);
  double t = 0.1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(PileLayout::blend(a, b, t));
    // Walks through nine steps from 0.1 to about 0.9 and starts again, so the blend is never asked
    // for either end, where one layout alone would do.
    t = t > 0.8 ? 0.1 : t + 0.1;
  }
}
BENCHMARK(BM_Blend)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
  const auto layout = thirty(0, 0);
  // Behind every card but the farthest: the whole list is visited.
  const ui::Point point{100, -45.0 * 30 + 1};
  // A total over all iterations, not an average, so even a single allocation shows. The count is
  // read right around the call, within the timed loop.
  int64_t allocations = 0;
  for (auto _ : state) {
    const auto before = bench::allocationsOnThisThread();
    benchmark::DoNotOptimize(layout.hit(point));
    allocations += bench::allocationsOnThisThread() - before;
  }
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kNanosecond);

void BM_CarrySpot(benchmark::State& state) {
  const auto layout = thirty(0, 0);
  // At -540, the upper edge of the twelfth card, so the spot is looked for among the cards and not
  // beyond them.
  const ui::Point point{100, -45.0 * 12};
  int64_t allocations = 0;
  for (auto _ : state) {
    const auto before = bench::allocationsOnThisThread();
    benchmark::DoNotOptimize(layout.carrySpot(point, 4, PileMetrics::standard()));
    allocations += bench::allocationsOnThisThread() - before;
  }
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_CarrySpot)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace tavilune::kit

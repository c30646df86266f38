// Speed of the bar: its refresh from facts to a fitted layout, and drawing
// it and its pieces. The whole bar has to be drawn at 2× within 4 ms. Pictures
// are drawn again into the same surface, as a panel redraws its content.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/allocation_count.h"
#include "kit/Interface/box_shadows.h"
#include "kit/Interface/keycap_view.h"
#include "kit/Interface/middle_truncation.h"
#include "kit/Interface/notif_extras.h"
#include "kit/Interface/notif_layout.h"
#include "kit/Interface/notif_shadow.h"
#include "kit/Interface/notif_state.h"
#include "kit/Interface/notif_view.h"
#include "kit/Interface/pile_metrics.h"
#include "kit/Interface/tokens.h"
#include "ui/cairo_canvas.h"
#include "ui/layout.h"
#include "ui/pango_text_measurer.h"
#include "ui/render.h"

namespace tavilune::kit {
namespace {

const ui::PangoTextMeasurer& measurer() {
  static const ui::PangoTextMeasurer m;
  return m;
}

// Laying out and drawing the armed ⌘V key with its legend on a 2× picture.
void BM_KeyCapRender(benchmark::State& state) {
  const auto& key = PileMetrics::standard().key;
  const ui::Node cap = ui::view(KeycapView(NotifContent::Key::armed, key, "⌘V", std::nullopt));
  ui::CairoCanvas canvas({key.width + 8, key.height + 8}, 2);
  for (auto _ : state) {
    canvas.clear();
    ui::draw(ui::layout(cap, {}, {key.width + 8, key.height + 8}, measurer()), canvas);
    benchmark::DoNotOptimize(canvas.surface());
  }
}
BENCHMARK(BM_KeyCapRender)->Unit(benchmark::kMicrosecond);

// The bar's punched shadow at rest and lifted (blur up to 64, radius 32),
// at 2×, on a shadow panel with room for the lifted shadow's reach.
void BM_BarShadowRender(benchmark::State& state) {
  const Tokens& t = Tokens::light();
  const auto shape = ui::Shape::roundedRectangle(PileMetrics::standard().notif.radius);
  const ui::Size bar{420, 44};
  const ui::Size panel{bar.width + 200, bar.height + 200};
  const ui::Node shadows = ui::ZStack({
      ui::view(BoxShadows{shape, t.notifShadow.layers, t.notifShadow.line, true}).frame(bar.width, bar.height),
      ui::view(BoxShadows{shape, t.liftedShadow.layers, t.liftedShadow.line, true}).frame(bar.width, bar.height),
  });
  ui::CairoCanvas canvas(panel, 2);
  for (auto _ : state) {
    canvas.clear();
    ui::draw(ui::layout(shadows, {}, panel, measurer()), canvas);
    benchmark::DoNotOptimize(canvas.surface());
  }
}
BENCHMARK(BM_BarShadowRender)->Unit(benchmark::kMillisecond);

// The bar's shadow at rest and lifted drawn again unchanged: the finished
// shadow is kept as a picture, so only the picture is painted.
void BM_BarShadowRedraw(benchmark::State& state) {
  const PileMetrics& m = PileMetrics::standard();
  const ui::Size bar{420, 44};
  const ui::Size panel{bar.width + 200, bar.height + 200};
  const ui::Node shadows = ui::ZStack({ui::view(NotifShadow(bar, false, m)), ui::view(NotifShadow(bar, true, m))});
  ui::CairoCanvas canvas(panel, 2);
  for (auto _ : state) {
    canvas.clear();
    ui::draw(ui::layout(shadows, {}, panel, measurer()), canvas);
    benchmark::DoNotOptimize(canvas.surface());
  }
}
BENCHMARK(BM_BarShadowRedraw)->Unit(benchmark::kMillisecond);

// Facts of the next copy, an 80-character link, with a tag and a count.
NotifFacts nextLinkFacts() {
  NotifFacts f;
  f.flowOn = true;
  f.waiting = 5;
  f.total = 7;
  f.next = NotifItem{"c3", ItemKind::link,
                     "https://example.com/orders/2026/december/customer-accounts/receipts/final-v3.pdf"};
  return f;
}

// One refresh of the bar: facts to state to content with its extras to the
// fitted layout on Pango, the link cut in its middle.
NotifLayout refresh(const ui::TextMeasurer& measurer) {
  const NotifExtras extras{NotifExtras::tagsFor(true, false, true), std::nullopt};
  const NotifContent content = NotifContent::of(NotifState::reduce(nextLinkFacts()), extras);
  return NotifLayout::fit(content, PileMetrics::standard(), std::nullopt, measurer);
}

void BM_BarRefresh(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(refresh(measurer()));
}
BENCHMARK(BM_BarRefresh)->Unit(benchmark::kMicrosecond);

// The same with a measurer that measured nothing before (the font map and
// the process's caches stay warm).
void BM_BarRefreshNewMeasurer(benchmark::State& state) {
  for (auto _ : state) {
    const ui::PangoTextMeasurer fresh;
    benchmark::DoNotOptimize(refresh(fresh));
  }
}
BENCHMARK(BM_BarRefreshNewMeasurer)->Unit(benchmark::kMicrosecond);

// The whole bar drawn at 2× (880 × 88 pixels): laid out and drawn again.
void BM_BarRender2x(benchmark::State& state) {
  const PileMetrics& m = PileMetrics::standard();
  const NotifLayout fitted = refresh(measurer());
  const NotifContent content =
      NotifContent::of(NotifState::reduce(nextLinkFacts()), NotifExtras{NotifExtras::tagsFor(true, false, true), {}});
  const ui::Node bar = ui::view(NotifView(content, fitted, std::nullopt, 440, m, false, std::nullopt, false));
  ui::CairoCanvas canvas({440, 44}, 2);
  for (auto _ : state) {
    canvas.clear();
    ui::draw(ui::layout(bar, {}, {440, 44}, measurer()), canvas);
    benchmark::DoNotOptimize(canvas.surface());
  }
}
BENCHMARK(BM_BarRender2x)->Unit(benchmark::kMillisecond);

// Cutting a long primary text in its middle to the bar's room with the
// bar's font (semibold 13 pt, tabular digits, tracking −0.039 pt): the same
// text and room again.
const std::string kLongPrimary =
    "https://example.com/orders/2026/december/customer-accounts/receipts/Quarterly-report-final-version-3.pdf";

void BM_TruncateBarPrimary(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(
        NotifLayout::cutPrimary(kLongPrimary, MiddleTruncation::Mode::middle, 220, PileMetrics::standard(), measurer()));
}
BENCHMARK(BM_TruncateBarPrimary)->Unit(benchmark::kMicrosecond);

// The same with a text not measured before, as for every new copy: the
// whole text once, and then only what the cut needs (the measurer is warm).
void BM_TruncateBarPrimaryNewText(benchmark::State& state) {
  std::size_t copy = 0;
  for (auto _ : state) {
    const std::string text = kLongPrimary + "?copy=" + std::to_string(copy++);
    benchmark::DoNotOptimize(
        NotifLayout::cutPrimary(text, MiddleTruncation::Mode::middle, 220, PileMetrics::standard(), measurer()));
  }
}
BENCHMARK(BM_TruncateBarPrimaryNewText)->Unit(benchmark::kMicrosecond);

// Laying out a vertical stack of 500 rows of text.
void BM_LayoutStack500(benchmark::State& state) {
  std::vector<ui::Node> rows;
  for (int i = 0; i < 500; ++i)
    rows.push_back(ui::Text(ui::TextRun{"Copy number " + std::to_string(i) + " from Notes", 13}, 1));
  const ui::Node stack = ui::VStack(std::move(rows), 2, ui::HAlign::Leading);
  const int64_t before = tavilune::bench::allocationsOnThisThread();
  for (auto _ : state) benchmark::DoNotOptimize(ui::layout(stack, {}, {400, 10000}, measurer()));
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(tavilune::bench::allocationsOnThisThread() - before),
                                                benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LayoutStack500)->Unit(benchmark::kMillisecond);

// The same with a measurer that measured nothing before: every row shaped
// once (the font map and the process's caches stay warm).
void BM_LayoutStack500NewMeasurer(benchmark::State& state) {
  std::vector<ui::Node> rows;
  for (int i = 0; i < 500; ++i)
    rows.push_back(ui::Text(ui::TextRun{"Copy number " + std::to_string(i) + " from Notes", 13}, 1));
  const ui::Node stack = ui::VStack(std::move(rows), 2, ui::HAlign::Leading);
  for (auto _ : state) {
    const ui::PangoTextMeasurer fresh;
    benchmark::DoNotOptimize(ui::layout(stack, {}, {400, 10000}, fresh));
  }
}
BENCHMARK(BM_LayoutStack500NewMeasurer)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavilune::kit

// Speed of the whole open pile on screen: 500 waiting copies laid out by the
// pile model, its views made and drawn at 2× with the shadow panel beneath,
// a frame of a pull once warm and the first frame after opening cold; and
// the open pile's spoken entries.
#include <benchmark/benchmark.h>

#include <memory>

#include "kit/Interface/glass_look.h"
#include "kit/Interface/notif_state.h"
#include "kit/Interface/pile_layout.h"
#include "kit/Interface/pile_shadows.h"
#include "kit/Interface/pile_speech.h"
#include "kit/Interface/pile_view.h"
#include "kit/Interface/testing/sample_pile.h"
#include "ui/cairo_canvas.h"
#include "ui/layout.h"
#include "ui/pango_text_measurer.h"
#include "ui/render.h"

namespace tavilune::kit {
namespace pile_view_bench {
namespace {

const PileMetrics& M() { return PileMetrics::standard(); }
constexpr double kMargin = 40;

NotifContent next() {
  return NotifContent::of({NotifState::Next{NotifItem{"c1", ItemKind::text, "Copy 1"}, 1, 501}});
}

ui::Environment glass() {
  ui::Environment env;
  env.set<GlassMatterKey>(GlassMatter::solid);
  env.set<GlassLookKey>(GlassLook::solid());
  return env;
}

// The bar's panel and the shadow panel, each big enough for the open pile.
struct Panels {
  explicit Panels(const ui::TextMeasurer& measurer)
      : open(PileLayout::make(testing::pileOfCopies(500), M(), {measurer})),
        bounds(open.bounds().unionWith(open.capsule.frame)),
        origin{kMargin - bounds.minX(), kMargin - bounds.minY()},
        size{bounds.width + 2 * kMargin, bounds.height + 2 * kMargin},
        pile(size, 2),
        shadows(size, 2) {}

  // One frame: the scene laid out, the panels' views made, laid out and
  // drawn; both panels, or only the shadow panel or only the bar's.
  enum class Part { both, shadows, pile };
  void frame(const PileScene& scene, const ui::TextMeasurer& measurer, Part part = Part::both) {
    const PileLayout layout = PileLayout::make(scene, M(), {measurer});
    if (part != Part::pile) {
      shadows.clear();
      ui::draw(ui::layout(ui::view(PileShadows{layout, origin, false, M()}), env, size, measurer), shadows);
      benchmark::DoNotOptimize(shadows.surface());
    }
    if (part != Part::shadows) {
      pile.clear();
      ui::draw(ui::layout(ui::view(PileView(layout, content, std::nullopt, {}, origin, {}, M(), measurer)), env,
                          size, measurer),
               pile);
      benchmark::DoNotOptimize(pile.surface());
    }
  }

  PileLayout open;
  ui::Rect bounds;
  ui::Point origin;
  ui::Size size;
  ui::CairoCanvas pile, shadows;
  NotifContent content = next();
  ui::Environment env = glass();
};

// Each frame of a pull out of the bar, caches warm: both panels (argument
// 0), the shadow panel alone (1) or the bar's panel alone (2).
void BM_PileFrame500(benchmark::State& state) {
  static const ui::PangoTextMeasurer measurer;
  const auto part = static_cast<Panels::Part>(state.range(0));
  Panels panels(measurer);
  PileScene scene = testing::pileOfCopies(500);
  double travel = 0;
  panels.frame(scene, measurer, part);  // warms the measurer and the kept pictures
  for (auto _ : state) {
    travel = travel >= 160 ? 0 : travel + 8;
    scene.travel = travel;
    panels.frame(scene, measurer, part);
  }
}
BENCHMARK(BM_PileFrame500)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// A frame with a text measurer that has measured nothing yet. Only the
// measurer is new: the font map, the kept pictures and every other cache of
// the process stay warm, so this is no first frame of a new process.
void BM_PileFrame500NewMeasurer(benchmark::State& state) {
  static const ui::PangoTextMeasurer sizing;
  Panels panels(sizing);
  const PileScene scene = testing::pileOfCopies(500);
  for (auto _ : state) {
    state.PauseTiming();
    auto measurer = std::make_unique<ui::PangoTextMeasurer>();
    state.ResumeTiming();
    panels.frame(scene, *measurer);
  }
}
BENCHMARK(BM_PileFrame500NewMeasurer)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The open pile's spoken entries, asked for whenever a screen reader looks.
void BM_PileSpeechOpen(benchmark::State& state) {
  static const ui::PangoTextMeasurer measurer;
  const PileLayout layout = PileLayout::make(testing::pileOfCopies(500), M(), {measurer});
  const NotifContent content = next();
  const PileFace face;
  for (auto _ : state) benchmark::DoNotOptimize(PileSpeech::open(layout, content, face));
}
BENCHMARK(BM_PileSpeechOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pile_view_bench
}  // namespace tavilune::kit

// With 500 copies waiting: the records pile told at every reading of the
// Flow, the chooser's bar content with its fits measured by the text system,
// the With Commas land area's height, and the land view drawn at 2× in each
// shape.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "kit/Interface/land_view.h"
#include "kit/Interface/pile_layout.h"
#include "kit/Interface/records_pile.h"
#include "kit/Interface/shape_words.h"
#include "ui/cairo_canvas.h"
#include "ui/layout.h"
#include "ui/pango_text_measurer.h"
#include "ui/render.h"

namespace tavilune::kit {
namespace {

constexpr int kWaiting = 500;

PileItem copy(int n) {
  return {.id = "e" + std::to_string(n),
          .number = n,
          .kind = ItemKind::text,
          .title = "copy " + std::to_string(n),
          .app = "Numbers"};
}

void BM_RecordsPileTold500(benchmark::State& state) {
  std::vector<RecordFace> records;
  for (int n = 1; n <= kWaiting; ++n) {
    records.push_back(RecordFace::make("e" + std::to_string(n), n, kWaiting, 6, n == 1 ? 2 : 0,
                                       n == 1 ? RecordState::current
                                       : n % 50 == 0 ? RecordState::toRedo
                                                     : RecordState::waiting,
                                       "Person " + std::to_string(n)));
  }
  const auto board = RecordsBoard::counted(
      records, {{"Name", "Ada"}, {"Email", "ada@example.org"}, {"Phone", "+33 6 12"},
                {"Street", "1 Main Street"}, {"Town", "Lyon"}, {"Note", ""}});
  std::vector<PileItem> waiting;
  for (int n = 2; n <= kWaiting; ++n) waiting.push_back(copy(n));
  for (auto _ : state) {
    auto told = RecordsPile::told(copy(1), waiting, {}, board, nullptr);
    benchmark::DoNotOptimize(told);
  }
}
BENCHMARK(BM_RecordsPileTold500)->Unit(benchmark::kMicrosecond);

void BM_ShapeContentFit(benchmark::State& state) {
  const ui::PangoTextMeasurer pango;
  const ShapeChoice choice{PasteShape::oneRow, kWaiting, {"a", "b", "c"}, false};
  auto metrics = PileMetrics::standard();
  metrics.notif.widthNext = 200;  // every line is measured before the shortest is taken
  for (auto _ : state) {
    auto content = ShapeWords::content(choice, "Y", metrics, pango);
    benchmark::DoNotOptimize(content);
  }
}
BENCHMARK(BM_ShapeContentFit)->Unit(benchmark::kMicrosecond);

void BM_LandHeightCommas(benchmark::State& state) {
  const ui::PangoTextMeasurer pango;
  std::vector<std::string> shown;
  for (int n = 0; n < kWaiting; ++n) shown.push_back("person" + std::to_string(n) + "@example.org");
  const ShapeChoice choice{PasteShape::withCommas, kWaiting, shown, false};
  for (auto _ : state) {
    benchmark::DoNotOptimize(PileLayout::landHeight(pango, choice, 406, ShapeMetrics::standard()));
  }
}
BENCHMARK(BM_LandHeightCommas)->Unit(benchmark::kMicrosecond);

// The chooser previews the first twelve of the waiting copies; One Row lays
// out and draws all twelve cells, those past the fade included.
void BM_LandViewRender(benchmark::State& state) {
  const ui::PangoTextMeasurer pango;
  const PasteShape shape = PasteShape::allCases.at(static_cast<std::size_t>(state.range(0)));
  std::vector<std::string> shown;
  for (int n = 0; n < 12; ++n) shown.push_back("person" + std::to_string(n) + "@example.org");
  const ShapeChoice choice{shape, kWaiting, shown, false};
  constexpr double kWidth = 392;
  const double height = PileLayout::landHeight(pango, choice, kWidth, ShapeMetrics::standard());
  const PileSlot slot{.id = "land",
                      .role = {PileSlot::Role::Landing{choice}},
                      .frame = {0, 0, kWidth, height},
                      .radius = ShapeMetrics::standard().landRadius};
  const ui::Node land = ui::view(LandView{slot, choice});
  ui::CairoCanvas canvas({kWidth, height}, 2);
  for (auto _ : state) {
    canvas.clear();
    ui::draw(ui::layout(land, {}, {kWidth, height}, pango), canvas);
    benchmark::DoNotOptimize(canvas.surface());
  }
  state.SetLabel(std::string(shape.rawValue()));
}
BENCHMARK(BM_LandViewRender)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavilune::kit

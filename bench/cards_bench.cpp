// Speed of the open pile's cards: cutting a place row's text, drawing rows
// and every kind of card at 2×, the pile's shadows, and the picture under a
// dragged copy, which is drawn between two pointer events.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "kit/Interface/card_view.h"
#include "kit/Interface/drag_piece.h"
#include "kit/Interface/glass_look.h"
#include "kit/Interface/pile_layout.h"
#include "kit/Interface/testing/sample_pile.h"
#include "kit/Interface/pile_shadows.h"
#include "ui/cairo_canvas.h"
#include "ui/layout.h"
#include "ui/pango_text_measurer.h"
#include "ui/render.h"

namespace tavilune::kit {
namespace cards_bench {
namespace {

using Role = PileSlot::Role;
using testing::numberedCopy;

// Made at the first call and shared from then on, so later calls pay nothing to set it up.
const ui::PangoTextMeasurer& measurer() {
  static const ui::PangoTextMeasurer m;
  return m;
}

const PileMetrics& M() { return PileMetrics::standard(); }

// Counts the measurements the cut makes.
class CountingMeasurer final : public ui::TextMeasurer {
 public:
  // Only advance is counted; line metrics and wrapping pass straight through. The count is mutable
  // because the interface's methods are const.
  double advance(const ui::TextRun& run) const override {
    ++count;
    return measurer().advance(run);
  }
  ui::LineMetrics lineMetrics(double size, ui::FontWeight weight) const override {
    return measurer().lineMetrics(size, weight);
  }
  ui::WrappedText wrap(const ui::AttributedText& text, double width, std::optional<int> limit) const override {
    return measurer().wrap(text, width, limit);
  }
  mutable int64_t count = 0;
};

// The corner radius scales with the frame's height, so a card twice as tall gets twice the radius.
PileSlot slotOf(Role role, ui::Rect frame, int64_t place = 1) {
  return PileSlot{.id = "s", .role = std::move(role), .frame = frame, .place = place,
                  .radius = M().places.radiusRatio * frame.height};
}

// The environment draw uses unless given another; the shadows benchmark passes an empty one
// instead.
ui::Environment solid() {
  ui::Environment env;
  env.set<GlassMatterKey>(GlassMatter::solid);
  return env;
}

// Lays the node out again on every call, so the timings cover layout as well as drawing. The
// canvas is reused between iterations and must be cleared first, or translucent parts would build
// up over the previous frame.
void draw(const ui::Node& node, ui::Size size, ui::CairoCanvas& canvas, const ui::Environment& env = solid()) {
  canvas.clear();
  ui::draw(ui::layout(node, env, size, measurer()), canvas);
  benchmark::DoNotOptimize(canvas.surface());
}

// One place row's value cut from an 80-character title, one measurement a
// step of the search.
void BM_PlaceRowCut(benchmark::State& state) {
  const std::string title = "Meeting notes from the quarterly planning session with the design and ops teams";
  const CountingMeasurer counting;
  const CardView card(slotOf({Role::Place{PileRow{numberedCopy(title, 3)}}}, {7, 0, 406, 38}), {}, std::nullopt, M(), counting);
  // The width left for the text: the row's 406, less where the value starts, less the trailing
  // inset. The 7 is the row's own left edge, taken off to make the start relative to the row; a
  // start of 107, for example, would leave 306 before the inset.
  const double room = 406 - (M().places.valueStarts - 7) - M().places.trailingInset;
  int64_t cuts = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(card.cut(title, MiddleTruncation::Mode::end, room, M().places.typeSizes[0]));
    ++cuts;
  }
  // An average per cut, since the benchmark library decides how many iterations run and the raw
  // count grows with them.
  state.counters["measures"] = static_cast<double>(counting.count) / static_cast<double>(cuts);
}
BENCHMARK(BM_PlaceRowCut)->Unit(benchmark::kMicrosecond);

// A 5,000-character link cut in its middle, laid out and drawn at 2×.
void BM_PlaceRowRender(benchmark::State& state) {
  const std::string title = "https://example.org/" + std::string(4970, 'a') + "/end.html";
  const PileSlot slot = slotOf({Role::Place{PileRow{numberedCopy(title, 3, ItemKind::link)}}}, {7, 0, 406, 38});
  // The node is built once, before the loop, so the time covers laying it out and drawing it but
  // not making it.
  const ui::Node card = ui::view(CardView(slot, {}, std::nullopt, M(), measurer()));
  ui::CairoCanvas canvas({406, 38}, 2);
  for (auto _ : state) draw(card, {406, 38}, canvas);
}
BENCHMARK(BM_PlaceRowRender)->Unit(benchmark::kMicrosecond);

// One card of every role, each laid out and drawn at 2×.
void BM_AllCardsRender2x(benchmark::State& state) {
  const auto& p = M().places;
  PileItem item = numberedCopy("Ada Lovelace\n12 Analytical Row\nLondon", 3);
  item.app = "Editor";
  item.site = "example.org";
  item.canSplit = true;
  PileDeck deck{{numberedCopy("a", 4), numberedCopy("b", 5), numberedCopy("c", 6)}, "Mail"};
  PileScene::Split split{SplitAt::tab, {"Ada", "ada@example.org", "London", "36", "1815", "Analyst"}};
  PileFace face;
  // The same split goes to the face and to splitTargets below, so the parts shown and the targets
  // laid over them come from the same data.
  face.split = split;
  face.query = "ada";
  face.found = 2;
  // The order matters: the targets below are assigned by position, where 1 is the opened card, 2
  // the splitting one, 5 the `More` row, 6 the lid card and 15 the lid. A role inserted in between
  // would shift them onto the wrong cards.
  std::vector<PileSlot> slots{
      slotOf({Role::Place{PileRow{item}}}, {7, 0, 406, 38}),
      slotOf({Role::Opened{item}}, {7, 0, 406, 123}),
      slotOf({Role::Splitting{item}}, {7, 0, 406, 175}),
      slotOf({Role::Between{3, 7}}, {26, 0, 130, 20}),
      slotOf({Role::DeckName{deck}}, {26, 0, 170, 20}),
      slotOf({Role::More{12, "from Mail and Notes"}}, {27, 0, 366, 26}),
      slotOf({Role::LidCard{LidCommand::pasteAll}}, {27, 0, 366, 92}),
      slotOf({Role::Forward{}}, {27, 0, 366, 40}),
      slotOf({Role::LidShapes{}}, {27, 0, 366, 32}),
      slotOf({Role::Landing{}}, {27, 0, 366, 60}),
      slotOf({Role::Empty{item}}, {7, 0, 406, 38}),
      slotOf({Role::Carried{PileRow{deck}}}, {7, 0, 406, 36}),
      slotOf({Role::Covered{}}, {11, 0, 398, 36}),
      slotOf({Role::Rim{}}, {20, 0, 380, 14}),
      slotOf({Role::Find{}}, {27, 0, 366, 26}),
      slotOf({Role::Lid{}}, {27, 0, 366, 32}),
  };
  // The numbers repeat the opened card's frame: 123 is its height and 413 its right edge, 7 + 406.
  // Change them together with the frame above.
  slots[1].targets = PileLayout::actionTargets(measurer(), item, 123, 413, M());
  slots[2].targets = PileLayout::splitTargets(measurer(), item, split, slots[2].frame, M());
  // The lid card and the lid share one set of targets, as their frames agree in left edge, top and
  // width: 27, 0 and 366.
  slots[6].targets = slots[15].targets = PileLayout::lidTargets(measurer(), listedLidCommands(), 27, 0, 366, true, M());
  // Two square targets side by side, whose left edges are 341 - 319 = 22 apart; they stay clear of
  // each other while `moreButton` is at most 22.
  slots[5].targets = {{PileHit{PileHit::Bare::search}, {319, 2, p.moreButton, p.moreButton}},
                      {PileHit{PileHit::Bare::menu}, {341, 2, p.moreButton, p.moreButton}}};
  std::vector<std::pair<ui::Node, ui::Size>> cards;
  std::vector<std::unique_ptr<ui::CairoCanvas>> canvases;
  for (const auto& slot : slots) {
    cards.emplace_back(ui::view(CardView(slot, face, std::nullopt, M(), measurer())), ui::Size{slot.frame.width, slot.frame.height});
    // The cards differ in size, so each gets a canvas of its own, made here to keep that cost out
    // of the timed loop.
    canvases.push_back(std::make_unique<ui::CairoCanvas>(cards.back().second, 2));
  }
  for (auto _ : state) {
    // One iteration draws the whole list, so the reported time is for all sixteen cards together.
    for (size_t i = 0; i < cards.size(); ++i) draw(cards[i].first, cards[i].second, *canvases[i]);
  }
}
BENCHMARK(BM_AllCardsRender2x)->Unit(benchmark::kMillisecond);

// The shadows of a ten-row pile and its bar at 2×, on the shadow panel.
void BM_PileShadows2x(benchmark::State& state) {
  const PileLayout layout = PileLayout::make(testing::pileOfCopies(10), M(), {measurer()});
  const ui::Rect bounds = layout.bounds();
  // Leaves a margin of 100 on each side of the pile, hence 200 on each dimension. The offset below
  // matches it: with a left bound of 7 it is 93, which brings that edge to 100.
  const ui::Size panel{bounds.width + 200, bounds.height + 200};
  const ui::Node shadows = ui::view(PileShadows{layout, {100 - bounds.minX(), 100 - bounds.minY()}, false, M()});
  ui::CairoCanvas canvas(panel, 2);
  for (auto _ : state) draw(shadows, panel, canvas, {});
}
BENCHMARK(BM_PileShadows2x)->Unit(benchmark::kMillisecond);

// The picture under a dragged copy, 972 × 232 pixels with its shadow.
void BM_DragPieceImage(benchmark::State& state) {
  const PileItem item = numberedCopy("Meet at the station at nine", 3);
  for (auto _ : state) {
    // No canvas is prepared ahead here, so the time includes whatever the call does to produce its
    // picture.
    benchmark::DoNotOptimize(DragPiece::image(item, false, std::nullopt, 2, M(), measurer()));
  }
}
BENCHMARK(BM_DragPieceImage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cards_bench
}  // namespace tavilune::kit

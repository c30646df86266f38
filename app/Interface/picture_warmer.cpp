#include "app/Interface/picture_warmer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/check.h"
#include "kit/Interface/capsule_view.h"
#include "kit/Interface/card_view.h"
#include "kit/Interface/pile_layout.h"
#include "kit/Interface/pile_shadows.h"
#include "kit/Interface/pile_view.h"
#include "ui/cairo_canvas.h"
#include "ui/drawing_warm_up.h"
#include "ui/fake_text_measurer.h"
#include "ui/layout.h"
#include "ui/picture_warm_up.h"
#include "ui/render.h"

namespace tavilune::app {

namespace {

// A drawing ahead takes a few milliseconds on its thread.
constexpr auto kTakingInterval = std::chrono::milliseconds(50);
constexpr auto kTakingLeeway = std::chrono::milliseconds(25);

// More copies than the pile has places: every place's card, the rims of
// those beyond and the lid.
constexpr int64_t kFullStack = 8;

kit::PileLayout openPileLaidOut() {
  kit::PileScene scene;
  for (int64_t n = 2; n < kFullStack + 2; ++n) {
    scene.rows.emplace_back(
        kit::PileItem{.id = "c" + std::to_string(n), .number = n, .kind = kit::ItemKind::text, .title = "Copy"});
  }
  scene.waiting = kFullStack;
  // The shadows draw no text: a card's place, not its words, gives its shape.
  const ui::FakeTextMeasurer measurer;
  return kit::PileLayout::make(scene, kit::PileMetrics::standard(), {measurer});
}

// The shadows of the bar and of one of the pile's pieces, as the shadow
// window draws them, in a canvas round the piece: a blur is kept by its
// outline on the pixel grid, not by where it stands, so the bar is moved
// beside the piece by whole points, and no picture is the whole pile's size.
void drawPieceShadows(const kit::PileLayout& pile, std::size_t piece, ui::ColorScheme scheme, double scale) {
  const kit::PileMetrics& metrics = kit::PileMetrics::standard();
  kit::PileLayout one = pile;
  one.slots = {pile.slots[piece]};
  one.capsule.frame = one.capsule.frame.offset(0, std::round(one.slots.front().frame.minY() - one.capsule.frame.minY()));
  const double reach = metrics.notif.shadowReach;
  const ui::Rect bounds = one.bounds().unionWith(one.capsule.frame);
  const ui::Point origin{reach - bounds.minX(), reach - bounds.minY()};
  const ui::Size size{bounds.width + 2 * reach, bounds.height + 2 * reach};
  ui::Environment env;
  env.colorScheme = scheme;
  const ui::FakeTextMeasurer measurer;
  ui::CairoCanvas canvas(size, scale);
  ui::draw(ui::layout(ui::view(kit::PileShadows{one, origin, false, metrics}), env, size, measurer), canvas);
}

// What lies under the words of one card the pile keeps whole, drawn as the
// card's kept picture draws it: its face, its cap and signs, each kept by
// outline, gradient or blur, so the card's first picture draws only its words.
void drawCardUnderItsWords(const kit::PileSlot& slot, const ui::Environment& env, double scale) {
  const ui::FakeTextMeasurer measurer;
  const auto card = kit::PileView::keptCard(kit::CardView(slot, {}, std::nullopt, kit::PileMetrics::standard(), measurer));
  if (!card) return;
  const double reach = kit::PileView::kKeptCardReach;
  const ui::Size size{slot.frame.width, slot.frame.height};
  ui::CairoCanvas canvas({size.width + 2 * reach, size.height + 2 * reach}, scale);
  canvas.concat(ui::Affine::translation(reach, reach));
  const ui::CairoCanvas::WithoutText wordless;
  ui::draw(ui::layout(ui::view(*card), env, size, measurer), canvas);
}

// The same for the bar over the open pile: its glass face and edges, kept
// by box and outline wherever it stands on whole pixels.
void drawCapsuleUnderItsWords(const kit::PileLayout& pile, const ui::Environment& env, double scale) {
  const ui::FakeTextMeasurer measurer;
  const ui::Size size{pile.capsule.frame.width, pile.capsule.frame.height};
  ui::CairoCanvas canvas(size, scale);
  const ui::CairoCanvas::WithoutText wordless;
  const kit::CapsuleView capsule(pile.capsule, {}, std::nullopt, {}, std::nullopt, kit::PileMetrics::standard(), measurer);
  ui::draw(ui::layout(ui::view(capsule), env, size, measurer), canvas);
}

}  // namespace

std::vector<std::function<void()>> PictureWarmer::pileDrawings(double scale, const ui::Environment& pieces) {
  const auto pile = std::make_shared<const kit::PileLayout>(openPileLaidOut());
  // A drawing a piece; the bar's shadows are blurred by the first alone.
  // Only in the appearance in use: the other's shadows are other blurs,
  // held for the whole Flow for a switch that may not come.
  std::vector<std::function<void()>> made;
  const ui::ColorScheme scheme = pieces.colorScheme;
  for (std::size_t piece = 0; piece < pile->slots.size(); ++piece)
    made.emplace_back([pile, piece, scheme, scale] { drawPieceShadows(*pile, piece, scheme, scale); });
  for (const kit::PileSlot& slot : pile->slots)
    made.emplace_back([slot, pieces, scale] { drawCardUnderItsWords(slot, pieces, scale); });
  made.emplace_back([pile, pieces, scale] { drawCapsuleUnderItsWords(*pile, pieces, scale); });
  return made;
}

PictureWarmer::PictureWarmer(Needs needs)
    : executor_(needs.executor), screens_(needs.screens), piecesEnvironment_(std::move(needs.piecesEnvironment)) {
  TAVILUNE_CHECK(piecesEnvironment_ != nullptr);
  watch_ = needs.flowIsOn.removeDuplicates().sink(executor_, [this](const bool& on) { flowIs(on); });
}

PictureWarmer::~PictureWarmer() { ui::PictureWarmUp::cancel(); }

void PictureWarmer::takeWhatWasDrawn() {
  const bool done = ui::PictureWarmUp::idle();
  ui::DrawingWarmUp::adopt();
  if (done) taking_.invalidate();
}

std::optional<platform::Display> PictureWarmer::displayInUse(const platform::Screens& screens) {
  const auto displays = screens.activeDisplays();
  if (!displays || displays->empty()) return std::nullopt;
  for (const platform::Display& display : *displays)
    if (display.isMain) return display;
  return displays->front();
}

double PictureWarmer::scaleOf(const platform::Screens& screens) {
  const auto display = displayInUse(screens);
  return display ? std::max(1.0, display->backingScale) : 2;
}

void PictureWarmer::flowIs(bool on) {
  if (on == std::exchange(on_, on)) return;
  if (on) {
    ui::PictureWarmUp::draw(ui::DrawingWarmUp::steps(pileDrawings(scaleOf(screens_), piecesEnvironment_())));
    taking_ = executor_.main().startRepeatingTimer(kTakingInterval, [this] { takeWhatWasDrawn(); }, kTakingLeeway);
    return;
  }
  taking_.invalidate();
  // Drawings still under way would hand their pictures over after these go.
  ui::PictureWarmUp::cancel();
  ui::DrawingWarmUp::letGo();
  ui::PictureWarmUp::releaseMemory();
}

}  // namespace tavilune::app

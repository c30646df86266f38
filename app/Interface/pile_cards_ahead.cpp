#include "app/Interface/pile_cards_ahead.h"

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "kit/Interface/pile_view.h"
#include "ui/cairo_canvas.h"
#include "ui/kept_layers.h"
#include "ui/layout.h"
#include "ui/render.h"
#include "ui/text_warm_up.h"

namespace tavilune::app {

namespace {

// A card's picture is kept by where it lands within a device pixel: the
// card is drawn at the same place within a pixel as the pile draws it at
// `at`, in a canvas a pixel wide, whose pixels are thrown away.
void drawKept(const kit::CardView& card, ui::Point at, const ui::Environment& env, double scale) {
  const double reach = kit::PileView::kKeptCardReach;
  const auto within = [&](double point) {
    const double device = (point - reach) * scale;
    return (device - std::floor(device)) / scale + reach;
  };
  const ui::Size size{card.slot.frame.width, card.slot.frame.height};
  ui::CairoCanvas canvas({1 / scale, 1 / scale}, scale);
  canvas.concat(ui::Affine::translation(within(at.x), within(at.y)));
  const ui::Node kept = ui::keptView(card, ui::EdgeInsets::all(reach), *card.measurer).frame(size.width, size.height);
  ui::draw(ui::layout(kept, env, size, *card.measurer), canvas);
}

}  // namespace

PileCardsAhead::PileCardsAhead(Needs needs) : needs_(std::move(needs)) {
  watch_ = needs_.presenter.state().stream().connect(
      callbacks_.bind([this](const PilePresenterModel::State&) { changed(); }));
}

void PileCardsAhead::changed() {
  ++token_;
  cards_.clear();
  // A card left half drawn is not the next opening's.
  ui::CairoCanvas::KeptInBands::letGoOfUnfinished();
  quiet_.invalidate();
  if (needs_.presenter.state().value().pileState != PilePresenter::PileState::closed) return;
  planLater();
}

void PileCardsAhead::planLater() {
  quiet_ = needs_.executor.main().startTimer(kQuiet, callbacks_.bind([this, token = token_] { plan(token); }));
}

void PileCardsAhead::drawLater(std::size_t next, Step step) {
  needs_.executor.main().post(callbacks_.bind([this, token = token_, next, step] { drawNext(token, next, step); }));
}

void PileCardsAhead::plan(int64_t token) {
  if (token != token_) return;
  // Text is drawn here only once the launch's fonts are loaded: a font's
  // first load would hold this turn for milliseconds. On a stepped run the
  // warm-up's thread has no place on the virtual clock, so it is not waited for.
  const bool stepped = needs_.executor.serialThreads() == platform::Executor::SerialThreads::OnMain;
  if (!stepped && !ui::TextWarmUp::ended()) {
    planLater();
    return;
  }
  const std::optional<kit::PileRoom> room = needs_.room();
  if (!room) return;
  const std::optional<PilePresenterModel::State> opening = needs_.presenter.opening(room->side, room->ends);
  if (!opening || !opening->pile || !opening->face.flowOn) return;
  const kit::PileMetrics& metrics = needs_.presenter.metrics();
  const ui::TextMeasurer& measurer = needs_.presenter.measurer();
  environment_ = needs_.environment();
  scale_ = needs_.scale();
  std::set<std::string> names;
  for (const kit::PileSlot& slot : opening->pile->slots) {
    // A card with a picture is found by that picture, decoded anew for the frame.
    if (opening->pictures.contains(slot.id)) continue;
    auto kept = kit::PileView::keptCard(kit::CardView(slot, opening->face, std::nullopt, metrics, measurer,
                                                      needs_.detector));
    if (!kept) continue;
    names.insert(ui::kept_views::Names<kit::CardView>::onThisThread().of(
        *kept, environment_, {slot.frame.width, slot.frame.height}, measurer));
    cards_.push_back({std::move(*kept), {room->origin.x + slot.frame.minX(), room->origin.y + slot.frame.minY()}});
  }
  // The cards an earlier plan drew that this opening does not show are
  // pictures no first frame will copy.
  for (const std::string& name : planned_)
    if (!names.contains(name)) ui::forgetKeptView(name);
  planned_ = std::move(names);
  if (!cards_.empty()) drawLater(0, Step::face);
}

void PileCardsAhead::drawNext(int64_t token, std::size_t next, Step step) {
  if (token != token_ || next >= cards_.size()) return;
  ++turns_;
  const Card& card = cards_[next];
  if (step == Step::face) {
    // What lies under the words, kept in its own pieces; the card's picture
    // is not kept without its words.
    const ui::CairoCanvas::WithoutText wordless;
    drawKept(card.view, card.at, environment_, scale_);
    drawLater(next, Step::firstBand);
    return;
  }
  const ui::CairoCanvas::KeptInBands bands(step == Step::firstBand ? kFirstBandRows : kBandRows);
  drawKept(card.view, card.at, environment_, scale_);
  if (bands.leftUnfinished()) {
    drawLater(next, Step::band);
    return;
  }
  ++made_;
  if (next + 1 < cards_.size()) drawLater(next + 1, Step::face);
}

}  // namespace tavilune::app

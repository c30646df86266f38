// Scrolling the open pile: the wheel and the trackpad, the settle on a whole
// place once a swipe goes quiet, steps and the way back to the next copy.
#include "app/Interface/pile_presenter_model.h"

namespace tavilune::app {

void PilePresenterModel::scrolled(double delta, bool precise) {
  if (pileState != PileState::open || !query_.empty() || state_.value().isFinding) return;
  if (scroll_.limit() <= 0 && scroll_.position() == 0) return;
  if (pointed_ || split_) {
    pointed_.reset();
    split_.reset();
  }
  if (precise && needs_.movesPieces()) {
    scroll_.scroll(delta, side_);
    rebuild(std::nullopt);
    settleSoon();
    return;
  }
  // A notch, or any swipe under Reduce Motion, steps one whole place.
  if (delta == 0) return;
  const double towards = side_ == kit::NotifPlacement::Side::down ? -delta : delta;
  scroll_.step(towards > 0 ? 1 : -1);
  rebuild(moving(ui::Curve::easeOut(metrics().motion.settle)));
  journalScroll("wheel");
}

void PilePresenterModel::settleSoon() {
  settleTimer_.reset();
  // The run loop's timer also fires while the pointer is tracked.
  settleTimer_ = needs_.executor.main().startTimer(
      after(metrics().gesture.scrollSettles), callbacks_.bind([this] { settle("wheel"); }));
}

void PilePresenterModel::settle(const std::string& source) {
  settleTimer_.reset();
  if (pileState != PileState::open) return;
  if (!scroll_.isAtRest()) {
    scroll_.settle();
    rebuild(moving(ui::Curve::easeOut(metrics().motion.settle)));
  }
  journalScroll(source);
}

void PilePresenterModel::scrollBy(int64_t places, const std::string& source) {
  if (pileState != PileState::open || !query_.empty() || state_.value().isFinding) return;
  pointed_.reset();
  split_.reset();
  scroll_.step(places);
  rebuild(moving(ui::Curve::easeOut(metrics().motion.settle)));
  journalScroll(source);
}

void PilePresenterModel::backToNext(const std::string& source) {
  if (pileState != PileState::open || scroll_.position() == 0) return;
  scroll_.rest();
  rebuild(spring(metrics().motion.backToNext));
  journalScroll(source);
}

void PilePresenterModel::journalScroll(const std::string& source) {
  needs_.journal.record("pile.scroll",
                        {{"to", scroll_.place()}, {"of", scroll_.limit()}, {"source", source}});
}

}  // namespace tavilune::app

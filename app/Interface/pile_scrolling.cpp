/*
 * Turns scroll input into moves of one scroll model and, after each move, asks the rebuild
 * collaborator to lay the pile out again. A precise swipe moves freely without animation and
 * restarts a timer, whose settle brings the pile to a whole place and journals it. Steps animate
 * and journal at once.
 */
#include "app/Interface/pile_rebuild.h"
#include "app/Interface/pile_scrolling.h"

#include "app/Interface/pile_finding.h"
#include "app/Interface/pile_hits.h"
#include "app/Interface/pile_opening.h"

namespace tavilune::app {

PileScrolling::PileScrolling(PileSide& side) : side_(side), scroll_(side.metrics) {}

bool PileScrolling::takesScrolls() const {
  return side_.isOpen() && side_.parts.finding->query().empty() && !side_.state().isFinding;
}

void PileScrolling::scrolled(double delta, bool precise) {
  if (!takesScrolls()) return;
  // With nothing to scroll and the pile at zero, input stops here, before any timer or journal
  // entry. A position off zero still gets through when the limit is 0.
  if (scroll_.limit() <= 0 && scroll_.position() == 0) return;
  side_.parts.hits->letGo();
  if (precise && side_.movesPieces()) {
    scroll_.scroll(delta, side_.parts.opening->side());
    side_.parts.rebuild->rebuild(std::nullopt);
    settleSoon();
    return;
  }
  // A notch, or any swipe under Reduce Motion, steps one whole place.
  if (delta == 0) return;
  // Opening downward flips the sign: a delta of 1 becomes -1 and steps back one place.
  const double towards = side_.parts.opening->side() == kit::NotifPlacement::Side::down ? -delta : delta;
  scroll_.step(towards > 0 ? 1 : -1);
  side_.parts.rebuild->rebuild(side_.moving(ui::Curve::easeOut(side_.metrics.motion.settle)));
  journal("wheel");
}

void PileScrolling::settleSoon() {
  settleTimer_.reset();
  // The run loop's timer also fires while the pointer is tracked.
  settleTimer_ = side_.executor.main().startTimer(PileSide::after(side_.metrics.gesture.scrollSettles),
                                                  callbacks_.bind([this] { settle("wheel"); }));
}

void PileScrolling::settle(const std::string& source) {
  settleTimer_.reset();
  if (!side_.isOpen()) return;
  // At rest there is nothing to animate, but the swipe's end is journalled all the same.
  if (!scroll_.isAtRest()) {
    scroll_.settle();
    side_.parts.rebuild->rebuild(side_.moving(ui::Curve::easeOut(side_.metrics.motion.settle)));
  }
  journal(source);
}

void PileScrolling::scrollBy(int64_t places, const std::string& source) {
  if (!takesScrolls()) return;
  side_.parts.hits->letGo();
  scroll_.step(places);
  side_.parts.rebuild->rebuild(side_.moving(ui::Curve::easeOut(side_.metrics.motion.settle)));
  journal(source);
}

void PileScrolling::backToNext(const std::string& source) {
  // Does not ask takesScrolls, so it also works while finding; at position 0 it records nothing.
  if (!side_.isOpen() || scroll_.position() == 0) return;
  scroll_.rest();
  side_.parts.rebuild->rebuild(side_.spring(side_.metrics.motion.backToNext));
  journal(source);
}

void PileScrolling::journal(const std::string& source) {
  side_.journal.record("pile.scroll", {{"to", scroll_.place()}, {"of", scroll_.limit()}, {"source", source}});
}

}  // namespace tavilune::app

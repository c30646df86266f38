#include "kit/Interface/pointer_watch.h"

namespace tavilune::kit {

std::optional<PointerWatch::Tick> PointerWatch::look(const Seen& seen,
                                                     const std::optional<ui::Rect>& openZone,
                                                     const PileLayout* laid, PilePointer& pointer) {
  if (!openZone || !laid) return std::nullopt;
  Tick tick;
  tick.inPile = {seen.mouse.x - openZone->minX(), openZone->maxY() - seen.mouse.y};
  // The last hit is kept and replaced only when it changed, so a still
  // pointer copies no card id.
  const PileHit* over = laid->hit(tick.inPile);
  if (!over) {
    hit_.reset();
  } else if (!hit_ || !(*hit_ == *over)) {
    hit_ = *over;
  }
  tick.events = pointer.moved(tick.inPile, hit_, seen.now);
  tick.escape = seen.escapeDown && !escapeWasDown_ && !seen.finding &&
                seen.now >= ignoreEscapeUntil_ && !seen.keyTapTakesEscape;
  escapeWasDown_ = seen.escapeDown;
  return tick;
}

}  // namespace tavilune::kit

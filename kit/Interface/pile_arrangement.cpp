/*
 * Feeds each slot's id, left and top edges and height into one hash, in slot order; widths are
 * left out.
 */
#include "kit/Interface/arrangement_hash.h"
#include "kit/Interface/pile_layout.h"

namespace tavilune::kit {

int64_t PileLayout::arrangement() const {
  ArrangementHash hash;
  for (const PileSlot& slot : slots) {
    hash.feed(slot.id);
    hash.feed(slot.frame.minX());
    hash.feed(slot.frame.minY());
    hash.feed(slot.frame.height);
  }
  return hash.value();
}

}  // namespace tavilune::kit

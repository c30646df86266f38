#include "kit/Interface/records_pile.h"

#include <algorithm>

namespace tavilune::kit::RecordsPile {

bool holdsAField(std::span<const PileRow> rows) {
  return std::any_of(rows.begin(), rows.end(), [](const PileRow& row) {
    const auto* item = row.item();
    return item && item->record && item->record->isField();
  });
}

}  // namespace tavilune::kit::RecordsPile

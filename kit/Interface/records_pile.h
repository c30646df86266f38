// What the pile asks of the rows a records run puts in it.
#pragma once

#include <span>

#include "kit/Interface/pile_item.h"

namespace tavilune::kit::RecordsPile {

// Some row holds a single copy that is a field of a record; decks never count.
bool holdsAField(std::span<const PileRow> rows);

}  // namespace tavilune::kit::RecordsPile

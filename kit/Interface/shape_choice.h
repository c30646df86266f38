// The open Paste All As chooser: the shape being chosen, how many values the
// waiting copies give, and the rows its preview shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/Interface/paste_shape.h"

namespace tavilune::kit {

struct ShapeChoice {
  PasteShape shape = PasteShape::lines;
  // Values the waiting copies give; for name=value names and values together.
  int64_t items = 0;
  // The first values as one-line previews, in order.
  std::vector<std::string> shown{};
  // Name=value with an odd count: the last name has no value.
  bool unpaired = false;

  // At most `most` rows (at least 1), the last one counting the rows left out
  // when there are more.
  std::vector<std::string> rows(int64_t most) const;
  bool endsOnACount(int64_t most) const { return rowCount() > most; }

  friend bool operator==(const ShapeChoice&, const ShapeChoice&) = default;

 private:
  int64_t rowCount() const;
};

}  // namespace tavilune::kit

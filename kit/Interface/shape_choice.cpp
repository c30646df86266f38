// The preview rows of the Paste All As chooser.
#include "kit/Interface/shape_choice.h"

#include <algorithm>

namespace tavilune::kit {

int64_t ShapeChoice::rowCount() const {
  // Rounds up so that a last name without a value keeps its row: 5 items make 3 rows.
  return shape == PasteShape::nameValue ? (items + 1) / 2 : items;
}

std::vector<std::string> ShapeChoice::rows(int64_t most) const {
  std::vector<std::string> atHand;
  if (shape == PasteShape::nameValue) {
    for (std::size_t i = 0; i < shown.size(); i += 2) {
      atHand.push_back(shown[i] + "=" + (i + 1 < shown.size() ? shown[i + 1] : std::string()));
    }
  } else {
    atHand = shown;
  }
  const int64_t count = rowCount();
  const auto available = static_cast<int64_t>(atHand.size());
  if (count <= most) {
    // Fewer values may be at hand than are counted; the clamp keeps resize from adding empty rows.
    atHand.resize(static_cast<std::size_t>(std::clamp<int64_t>(count, 0, available)));
    return atHand;
  }
  // One row is given up for the count. With 8 rows, a limit of 5 and enough values it keeps 4 and
  // adds "and 4 more"; with only 2 at hand it says "and 6 more".
  atHand.resize(static_cast<std::size_t>(std::clamp<int64_t>(most - 1, 0, available)));
  const int64_t more = count - static_cast<int64_t>(atHand.size());
  atHand.push_back("and " + std::to_string(more) + " more");
  return atHand;
}

}  // namespace tavilune::kit

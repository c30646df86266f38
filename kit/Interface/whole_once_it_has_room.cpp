#include "kit/Interface/whole_once_it_has_room.h"

#include <algorithm>

namespace tavilune::kit {

double WholeOnceItHasRoom::opacity(double room, double needed, double full) {
  // Written so that a room that is not a number hides the content.
  if (!(room > needed)) return 0;
  if (!(full > needed)) return 1;
  return std::min(1.0, (room - needed) / (full - needed));
}

ui::Node WholeOnceItHasRoom::operator()(ui::Node content) const {
  const double n = needed, f = full;
  return content.animatableOpacity(room, [n, f](double r) { return opacity(r, n, f); });
}

}  // namespace tavilune::kit

#include "ui/environment.h"

namespace tavilune::ui {

bool operator==(const Environment& a, const Environment& b) {
  if (a.colorScheme != b.colorScheme || a.reduceMotion != b.reduceMotion ||
      a.reduceTransparency != b.reduceTransparency || a.isEnabled != b.isEnabled ||
      a.foreground != b.foreground || a.values_.size() != b.values_.size())
    return false;
  for (auto ia = a.values_.begin(), ib = b.values_.begin(); ia != a.values_.end(); ++ia, ++ib) {
    if (ia->first != ib->first) return false;
    if (ia->second != ib->second && !ia->second->equals(*ib->second)) return false;
  }
  return true;
}

}  // namespace tavilune::ui

// The application's reader of path data (the SVG path syntax, a subset).
#pragma once

#include <string_view>

#include "ui/path.h"

namespace tavilune::kit {

struct SVGPath {
  // Never fails: data that breaks the grammar yields the path up to the
  // last complete argument group.
  static ui::Path path(std::string_view data);
};

}  // namespace tavilune::kit

// A rectangle with its width and height made non-negative, its origin moved
// to the corner they then start from: frames read from another application
// may come with a negative size.
#pragma once

#include "ui/geometry.h"

namespace tavilune::kit {

inline ui::Rect standardized(const ui::Rect& r) {
  if (r.isNull()) return r;
  ui::Rect out = r;
  if (out.width < 0) {
    out.x += out.width;
    out.width = -out.width;
  }
  if (out.height < 0) {
    out.y += out.height;
    out.height = -out.height;
  }
  return out;
}

}  // namespace tavilune::kit

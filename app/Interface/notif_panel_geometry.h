// The platform's screen rectangles and points as the view layer's, and back:
// both are y up on the screen, so only the type changes.
#pragma once

#include "platform/geometry.h"
#include "platform/view.h"
#include "ui/geometry.h"

namespace tavilune::app::geometry {

inline ui::Rect ui(const platform::Rect& r) { return {r.x, r.y, r.width, r.height}; }
inline ui::Point ui(const platform::Point& p) { return {p.x, p.y}; }
inline platform::Rect platform(const ui::Rect& r) { return {r.x, r.y, r.width, r.height}; }

}  // namespace tavilune::app::geometry

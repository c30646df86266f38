// Whether an outline is an upright rectangle once on the device, and where.
#pragma once

#include <cairo.h>

#include <optional>

#include "ui/geometry.h"
#include "ui/path.h"

namespace tavilune::ui {

// A clip's outline as an upright rectangle in device pixels, if it is one.
std::optional<Rect> deviceRectangle(const Path& path, const cairo_matrix_t& m);

}  // namespace tavilune::ui

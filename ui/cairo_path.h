// Hands one of our outlines to a Cairo context as its current path, in the
// context's user space.
#pragma once

#include <cairo.h>

#include "ui/path.h"

namespace tavilune::ui {

void setCairoPath(cairo_t* cr, const Path& path);

}  // namespace tavilune::ui

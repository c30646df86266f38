// How far two pictures of the same size differ, for tests of drawing
// shortcuts that must give the picture the long way gives.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdlib>

#include "ui/cairo_canvas.h"

namespace tavilune::ui::testing {

// The largest difference of any channel of any pixel, out of 255.
inline int largestDifference(const CairoCanvas& a, const CairoCanvas& b) {
  cairo_surface_flush(a.surface());
  cairo_surface_flush(b.surface());
  const unsigned char* pa = cairo_image_surface_get_data(a.surface());
  const unsigned char* pb = cairo_image_surface_get_data(b.surface());
  const int bytes = cairo_image_surface_get_stride(a.surface()) * a.pixelHeight();
  int most = 0;
  for (int i = 0; i < bytes; ++i) most = std::max(most, std::abs(pa[i] - pb[i]));
  return most;
}

}  // namespace tavilune::ui::testing

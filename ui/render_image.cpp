/*
 * Draws a view tree onto a Cairo canvas and returns its surface as an image, or none when the
 * size, scale or surface is unusable.
 */
#include "ui/render_image.h"

#include <cairo.h>

#include <cmath>

#include "ui/cairo_canvas.h"
#include "ui/render.h"

namespace tavilune::ui {

std::optional<Image> renderImage(const Node& root, const Environment& env, Size size, double scale,
                                 const TextMeasurer& measurer) {
  const bool drawable = std::isfinite(size.width) && std::isfinite(size.height) && std::isfinite(scale) &&
                        size.width > 0 && size.height > 0 && scale > 0;
  if (!drawable) return std::nullopt;
  CairoCanvas canvas(size, scale);
  if (cairo_surface_status(canvas.surface()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  draw(layout(root, env, size, measurer), canvas);
  cairo_surface_flush(canvas.surface());
  // The image gets a reference of its own, because `canvas` is a local that ends here.
  return Image::pixels(cairo_surface_reference(canvas.surface()), scale);
}

}  // namespace tavilune::ui

/*
 * Replays an outline's elements in order as Cairo path calls, leaving the filling or stroking to
 * the caller.
 */
#include "ui/cairo_path.h"

namespace tavilune::ui {

void setCairoPath(cairo_t* cr, const Path& path) {
  // Without this the elements would be added to whatever path the context still held.
  cairo_new_path(cr);
  for (const auto& e : path.elements()) {
    switch (e.verb) {
      case Path::Verb::Move:
        cairo_move_to(cr, e.points[0].x, e.points[0].y);
        break;
      case Path::Verb::Line:
        cairo_line_to(cr, e.points[0].x, e.points[0].y);
        break;
      case Path::Verb::Cubic:
        cairo_curve_to(cr, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y,
                       e.points[2].x, e.points[2].y);
        break;
      case Path::Verb::Close:
        cairo_close_path(cr);
        break;
    }
  }
}

}  // namespace tavilune::ui

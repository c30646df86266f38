/*
 * Builds icons from path data in a square box and draws them at a requested size: lines are
 * stroked, the optional solid part is filled.
 */
#include "kit/Interface/glyph.h"

#include "kit/Interface/svg_path.h"
#include "ui/canvas.h"

namespace tavilune::kit {

Glyph::Glyph(double box_, const std::vector<std::string_view>& lines_, const std::vector<ui::Path>& extra,
             const std::vector<ui::Path>& solid_)
    : box(box_) {
  for (auto data : lines_) lines.append(SVGPath::path(data));
  for (const auto& p : extra) lines.append(p);
  // With no solid paths, solid stays unset rather than empty, and image then skips the fill.
  if (!solid_.empty()) {
    ui::Path s;
    for (const auto& p : solid_) s.append(p);
    solid = std::move(s);
  }
}

Glyph Glyph::symbol(const std::vector<std::string_view>& symbol, const std::vector<ui::Path>& extra,
                    const std::vector<ui::Path>& solid) {
  Glyph g(16, symbol, extra, solid);
  g.round = true;
  return g;
}

Glyph::Glyph(double box_, ui::Path lines_, std::optional<ui::Path> solid_)
    : box(box_), lines(std::move(lines_)), solid(std::move(solid_)) {}

ui::Image Glyph::image(double size, double line, std::optional<ui::RGBA> color) const {
  // The drawing lambda keeps this copy, so the image may outlive the Glyph.
  const Glyph glyph = *this;
  const ui::RGBA ink = color.value_or(ui::RGBA::black(1));
  return ui::Image::drawn(
      {size, size},
      [glyph, size, line, ink](ui::Canvas& c) {
        c.save();
        c.concat(ui::Affine::scale(size / glyph.box, size / glyph.box));
        if (!glyph.lines.isEmpty()) {
          ui::StrokeStyle style;
          style.width = line * glyph.box / size;
          style.cap = ui::LineCap::Butt;
          style.join = ui::LineJoin::Miter;
          style.miterLimit = 6;
          c.stroke(glyph.lines, ink, style);
        }
        // Even-odd filling lets a path inside another cut a hole.
        if (glyph.solid) c.fill(*glyph.solid, ink, ui::FillRule::EvenOdd);
        c.restore();
      },
      !color.has_value());
}

}  // namespace tavilune::kit

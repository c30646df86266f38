/*
 * Builds a square tile by drawing a ground colour and an optional picture on a canvas, then
 * clipping and rimming the result. The picture is looked up while the body is built and the draw
 * callback works from copied values, so a missing library or picture leaves the plain ground.
 */
#include "paper/Theme/art_tile.h"

#include <algorithm>
#include <cmath>

#include "paper/Theme/art_library.h"
#include "paper/Theme/paper.h"

namespace tavilune::paper {

namespace {
constexpr double kRimWidth = 0.5;
}  // namespace

ui::Node ArtTile::body(const ui::Environment& env) const {
  const Paper paper = paperOf(env);
  const double cover = side * zoom;
  std::optional<ui::Image> picture;
  if (const auto library = env.get<ArtLibraryKey>())
    picture = library->picture(art, static_cast<int>(std::ceil(cover * env.get<ui::DisplayScaleKey>())));

  const RGBA ground = paper.artGround;
  auto drawing = ui::CanvasNode([ground, picture, cover](ui::Canvas& canvas, ui::Size size, const ui::Environment&) {
    canvas.fill(ui::Path::rect({0, 0, size.width, size.height}), ground, ui::FillRule::NonZero);
    if (!picture) return;
    const ui::Size p = picture->size();
    const double shorter = std::min(p.width, p.height);
    if (shorter <= 0) return;
    // The shorter side sets the scale and the longer one spills over evenly: 200 × 100 with cover
    // 40 gives k = 0.4, a drawn size of 80 × 40 and x = -20 in a 40-point tile.
    const double k = cover / shorter;
    const double w = p.width * k, h = p.height * k;
    canvas.image(*picture, {(size.width - w) / 2, (size.height - h) / 2, w, h}, RGBA::clear());
  });
  const ui::Shape tile = ui::Shape::roundedRectangle(radius);
  return drawing.frame(side, side)
      .clip(tile)
      .overlay(ui::StrokeBorder(tile, paper.artRim, ui::StrokeStyle::ofWidth(kRimWidth)))
      .accessibilityHidden();
}

}  // namespace tavilune::paper

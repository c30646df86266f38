/*
 * Paints the icon from back to front, each layer over the ones before, with coordinates scaled
 * from the 1024-unit square to the wanted size. The view wraps that drawing in a square frame and
 * adds the shadows outside it.
 */
#include "paper/Theme/tavilune_icon.h"

#include <algorithm>

namespace tavilune::paper {

namespace {

using ui::RGBA;

constexpr double kUnits = 1024;
const RGBA kLetterInk(28, 27, 25, 1);

ui::Paint topToBottom(RGBA top, RGBA bottom) {
  return ui::LinearGradient{{{top, 0}, {bottom, 1}}, {0.5, 0}, {0.5, 1}};
}

}  // namespace

double TaviluneIcon::rimWidth() const {
  // At size 128 the rim is 1.25 points; at 32 it would be 0.3125 and is raised to 0.5. Flat halves
  // after that minimum, so it can reach 0.25.
  const double width = std::max(10 * size / kUnits, 0.5);
  return flat ? width / 2 : width;
}

void TaviluneIcon::draw(ui::Canvas& canvas) const {
  const double u = size / kUnits;
  const auto box = [u](double x, double y, double w, double h, double r) {
    return ui::Path::continuousRoundedRect({x * u, y * u, w * u, h * u}, r * u);
  };
  const auto fill = [&canvas](const ui::Path& p, const ui::Paint& paint) {
    canvas.fill(p, paint, ui::FillRule::NonZero);
  };

  const ui::Path plate = box(6, 6, 1012, 1012, 230);
  fill(plate, light ? topToBottom(RGBA(253, 252, 248, 1), RGBA(241, 238, 228, 1))
                    : topToBottom(RGBA(58, 58, 60, 1), RGBA(35, 35, 37, 1)));
  canvas.stroke(plate, light ? RGBA::black(0.16) : RGBA::white(0.22), ui::StrokeStyle::ofWidth(rimWidth()));
  fill(box(87, 87, 850, 850, 160), light ? topToBottom(RGBA(220, 213, 195, 1), RGBA(230, 224, 208, 1))
                                         : topToBottom(RGBA(28, 28, 29, 1), RGBA(22, 22, 23, 1)));

  // This shade ends at 876 and the card over it at 863.7, so about 12 units show below.
  fill(box(176, 176, 672, 700, 134), RGBA::black(0.16));
  fill(box(176.5, 160.4, 671.1, 703.3, 134.2), topToBottom(RGBA(217, 154, 0, 1), RGBA(178, 122, 0, 1)));
  // The face ends at 769.7, leaving 94 units of the darker card visible below it but only 29.5
  // above.
  fill(box(216.7, 189.9, 590.5, 579.8, 99.3), topToBottom(RGBA(255, 198, 46, 1), RGBA(242, 174, 0, 1)));
  canvas.stroke(box(222, 195, 580, 569, 94), RGBA(255, 233, 166, 0.28), ui::StrokeStyle::ofWidth(7 * u));

  ui::Path letter;
  // The corners mirror each other about x = 512: 344.2 and 679.8 add up to 1024.
  const ui::Point corners[] = {{344.2, 329.5}, {435.5, 329.5}, {512, 509.9}, {588.5, 329.5},
                               {679.8, 329.5}, {552.3, 630.1}, {471.7, 630.1}};
  letter.moveTo({corners[0].x * u, corners[0].y * u});
  for (std::size_t i = 1; i < std::size(corners); ++i) letter.lineTo({corners[i].x * u, corners[i].y * u});
  letter.close();
  fill(letter, kLetterInk);
  // Stroking in the fill's own ink thickens the letter by 5.35 units all round and rounds its
  // corners.
  ui::StrokeStyle line = ui::StrokeStyle::ofWidth(10.7 * u);
  line.join = ui::LineJoin::Round;
  line.miterLimit = 10;
  canvas.stroke(letter, kLetterInk, line);
}

ui::Node TaviluneIcon::body(const ui::Environment&) const {
  // The drawing callback keeps this copy, so it does not depend on the view object staying alive.
  const TaviluneIcon icon = *this;
  ui::Node drawn =
      ui::CanvasNode([icon](ui::Canvas& canvas, ui::Size, const ui::Environment&) { icon.draw(canvas); })
          .frame(size, size);
  // A flat icon's shadows are fully transparent: nothing to draw.
  if (!flat) drawn = drawn.shadow(RGBA::black(0.18), 0.75, 0, 1).shadow(RGBA(60, 40, 0, 0.16), 6, 0, 6);
  return drawn.accessibilityHidden();
}

}  // namespace tavilune::paper

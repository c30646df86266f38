/*
 * Draws a set of drop shadows into a picture once and reuses it whenever the same size, radius,
 * ground and shadows come back. CastShadows waits for layout to learn its content's size, fetches
 * the picture from keptShadows and lays it behind the content; MiniShadow adds an outline and a
 * fixed pair of shadows on top of that. Both sides take the margin from shadowMargin, and they
 * must agree or the shadow would sit off its content. The pictures live in one cache shared by all
 * callers.
 */
#include "paper/FirstLaunch/mini_shadow.h"

#include <cmath>
#include <string>

#include "ui/blur.h"
#include "ui/fake_text_measurer.h"
#include "ui/layout.h"
#include "ui/lru_cache.h"
#include "ui/render.h"

namespace tavilune::paper {

namespace {

// A guide's pictures and cards, in both schemes.
constexpr std::size_t kKeptShadows = 12;

std::string keyOf(ui::Size size, double radius, ui::RGBA ground, const std::vector<DropShadow>& shadows) {
  // The key must hold every input that changes the pixels. A field added to DropShadow has to be
  // added here too, or two different shadows would share one picture.
  std::string key = std::to_string(size.width) + "x" + std::to_string(size.height) + "r" + std::to_string(radius) +
                    "g" + std::to_string(ground.red) + "," + std::to_string(ground.green) + "," +
                    std::to_string(ground.blue) + "," + std::to_string(ground.alpha);
  for (const DropShadow& s : shadows) {
    key += "|" + std::to_string(s.color.red) + "," + std::to_string(s.color.green) + "," +
           std::to_string(s.color.blue) + "," + std::to_string(s.color.alpha) + "," + std::to_string(s.radius) + "," +
           std::to_string(s.x) + "," + std::to_string(s.y);
  }
  return key;
}

}  // namespace

double shadowMargin(const std::vector<DropShadow>& shadows) {
  double reach = 1;
  for (const DropShadow& s : shadows) {
    // A Gaussian blur has all but faded out at three sigmas, so that is how far the shadow spreads
    // around its shifted place. The larger offset counts for all four sides: x 0 and y 14 give 14
    // + 3 sigma + 1.
    reach = std::max(reach, std::max(std::abs(s.x), std::abs(s.y)) + 3 * ui::blurSigma(s.radius) + 1);
  }
  // Rounding up keeps the margin at whole points, so moving the picture back by it adds no
  // fraction of a point. An empty list gives 1.
  return std::ceil(reach);
}

ui::Image keptShadows(ui::Size size, double radius, ui::RGBA ground, const std::vector<DropShadow>& shadows) {
  static ui::LruCache<std::string, ui::Image> kept(kKeptShadows);
  const std::string key = keyOf(size, radius, ground, shadows);
  if (const ui::Image* found = kept.find(key)) return *found;
  const double m = shadowMargin(shadows);
  const ui::Size whole{size.width + 2 * m, size.height + 2 * m};
  std::vector<ui::Node> casters;
  // Each shadow gets its own rectangle, all stacked in the same place.
  for (const DropShadow& s : shadows) {
    casters.push_back(ui::Fill(ui::Shape::roundedRectangle(radius), ground).shadow(s.color, s.radius, s.x, s.y));
  }
  const ui::Node drawing = ui::ZStack(std::move(casters)).frame(size.width, size.height);
  // The closure owns copies of the drawing and its size, since the picture can be painted after
  // this call has ended.
  return kept.put(key, ui::Image::kept(whole, [drawing, whole](ui::Canvas& c) {
    static const ui::FakeTextMeasurer noText;  // shadows have no text
    ui::draw(ui::layout(drawing, {}, whole, noText), c);
  }));
}

ui::Node CastShadows(ui::Node content, double radius, ui::RGBA ground, std::vector<DropShadow> shadows) {
  const double m = shadowMargin(shadows);
  const ui::Node behind = ui::GeometryReader([radius, ground, shadows, m](const ui::GeometryProxy& proxy) {
    // An empty content draws nothing and takes no place in the cache. Otherwise, with a margin of
    // 20, a 222 by 178 content gets a 262 by 218 picture at (-20, -20).
    if (proxy.size.width <= 0 || proxy.size.height <= 0) return ui::Empty();
    // The picture is larger than the content by its margin; it is drawn moved back by it.
    return ui::ImageNode(keptShadows(proxy.size, radius, ground, shadows), true, ui::ContentMode::Stretch)
        .frame(proxy.size.width + 2 * m, proxy.size.height + 2 * m)
        .offset(-m, -m);
  });
  // The picture reaches past the content, so it must not take clicks there.
  return content.background(behind.allowsHitTesting(false).accessibilityHidden());
}

ui::Node OuterHairline(double radius, ui::RGBA color) {
  // The line covers the strip from the edge to 0.5 points outside it and leaves the content's own
  // edge uncovered.
  return ui::Stroke(ui::Shape::roundedRectangle(radius).inset(-0.25), color, ui::StrokeStyle::ofWidth(0.5));
}

ui::Node MiniShadow(ui::Node content, double radius, ui::RGBA ground) {
  return CastShadows(content.overlay(OuterHairline(radius, ui::RGBA::black(0.22))), radius, ground,
                     {{ui::RGBA::black(0.1), 2.5, 0, 2}, {ui::RGBA(0, 10, 40, 0.3), 16, 0, 14}});
}

}  // namespace tavilune::paper

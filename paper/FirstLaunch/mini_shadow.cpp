#include "paper/FirstLaunch/mini_shadow.h"

namespace tavilune::paper {

ui::Node CastShadows(ui::Node content, ui::Shape shape, ui::RGBA ground, const std::vector<DropShadow>& shadows) {
  std::vector<ui::Node> casters;
  for (const DropShadow& s : shadows) casters.push_back(ui::Fill(shape, ground).shadow(s.color, s.radius, s.x, s.y));
  return content.background(ui::ZStack(std::move(casters)));
}

ui::Node OuterHairline(double radius, ui::RGBA color) {
  return ui::Stroke(ui::Shape::roundedRectangle(radius).inset(-0.25), color, ui::StrokeStyle::ofWidth(0.5));
}

ui::Node MiniShadow(ui::Node content, double radius, ui::RGBA ground) {
  return CastShadows(content.overlay(OuterHairline(radius, ui::RGBA::black(0.22))), ui::Shape::roundedRectangle(radius),
                     ground, {{ui::RGBA::black(0.1), 2.5, 0, 2}, {ui::RGBA(0, 10, 40, 0.3), 16, 0, 14}});
}

}  // namespace tavilune::paper

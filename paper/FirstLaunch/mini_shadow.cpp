#include "paper/FirstLaunch/mini_shadow.h"

namespace tavilune::paper {

ui::Node OuterHairline(double radius, ui::RGBA color) {
  return ui::Stroke(ui::Shape::roundedRectangle(radius).inset(-0.25), color, ui::StrokeStyle::ofWidth(0.5));
}

ui::Node MiniShadow(ui::Node content, double radius) {
  return content.overlay(OuterHairline(radius, ui::RGBA::black(0.22)))
      .shadow(ui::RGBA::black(0.1), 2.5, 0, 2)
      .shadow(ui::RGBA(0, 10, 40, 0.3), 16, 0, 14);
}

}  // namespace tavilune::paper

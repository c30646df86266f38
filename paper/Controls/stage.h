// Framed pictures of the bar: a stage with a blue, beamed backdrop, the
// bar's glass face in a look, and the bar's picture itself.
#pragma once

#include <optional>
#include <string>

#include "paper/Model/bar_look.h"
#include "ui/node.h"

namespace tavilune::paper {

// The content over the backdrop, as wide as offered and `height` high,
// rounded by `radius` and edged with a hairline.
ui::Node Stage(double height, double radius, ui::Alignment alignment, ui::Node content);

// The backdrop: a diagonal gradient with three slanted beams, within the
// stage's rounded edge. Drawn once per size, scale, scheme and radius, then
// painted from the canvas's kept pictures.
struct StageBackdrop {
  double radius = 0;

  // A beam's band and the ends of its gradient, for a canvas of `size`.
  struct Beam {
    ui::Path band;
    ui::Point from, to;
  };
  static Beam beam(double xf, double wf, ui::Size size);
  ui::Node body(const ui::Environment& env) const;
  bool operator==(const StageBackdrop&) const = default;
};

// The bar's face under `content`: shadows, a face in the look (the window's
// own darkness without one), a rim, a top light and an outer line.
ui::Node NotifGlass(ui::Node content, double radius, std::optional<BarLook> look);
// The face's gradient for a look and the Reduce Transparency setting.
ui::LinearGradient notifGlassFill(std::optional<BarLook> look, bool dark, bool reduceTransparency);

struct NotifPicture {
  std::string text;
  int position = 1;
  int total = 1;
  double width = 420;
  std::optional<BarLook> look;

  static constexpr double height = 44;
  // The sample picture in a look, themed by the look's darkness.
  static ui::Node wearing(BarLook look);
  // How far the progress line is filled.
  static double progressWidth(int position, int total, double width);
  std::string spoken() const;
  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const NotifPicture& a, const NotifPicture& b) {
    return a.text == b.text && a.position == b.position && a.total == b.total && a.width == b.width &&
           (a.look ? std::optional<int>(*a.look) : std::nullopt) == (b.look ? std::optional<int>(*b.look) : std::nullopt);
  }
};

}  // namespace tavilune::paper

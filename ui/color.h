// Colours in sRGB with opacity, and the paint a shape is filled with.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "ui/geometry.h"

namespace tavilune::ui {

// Channels and opacity as doubles from 0 to 1.
struct RGBA {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 0;

  RGBA() = default;
  // Channels as 0–255 values (each divided by 255), opacity as 0–1.
  RGBA(double red255, double green255, double blue255, double opacity)
      : red(red255 / 255.0), green(green255 / 255.0), blue(blue255 / 255.0), alpha(opacity) {}
  // Channels already as 0–1 fractions.
  static RGBA unit(double r, double g, double b, double a) {
    RGBA c;
    c.red = r;
    c.green = g;
    c.blue = b;
    c.alpha = a;
    return c;
  }
  // 0xRRGGBB; the top byte is ignored.
  static RGBA hex(std::uint32_t rgb, double opacity) {
    return RGBA((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, opacity);
  }
  static RGBA black(double opacity) { return unit(0, 0, 0, opacity); }
  static RGBA white(double opacity) { return unit(1, 1, 1, opacity); }
  static RGBA clear() { return unit(0, 0, 0, 0); }

  RGBA withAlpha(double a) const { return unit(red, green, blue, a); }
  friend bool operator==(const RGBA&, const RGBA&) = default;
};

// Linear blend of two colours, channel by channel.
RGBA mix(const RGBA& from, const RGBA& to, double t);

struct GradientStop {
  RGBA color;
  double location = 0;
  friend bool operator==(const GradientStop&, const GradientStop&) = default;
};

// From `start` to `end`, each given as a unit point of the filled shape's
// bounds ((0.5, 0) is the top edge's centre).
struct LinearGradient {
  std::vector<GradientStop> stops;
  Point start{0.5, 0};
  Point end{0.5, 1};
  friend bool operator==(const LinearGradient&, const LinearGradient&) = default;
};

using Paint = std::variant<RGBA, LinearGradient>;

}  // namespace tavilune::ui

// Keys drawn as seen slightly from the front: a face standing on a skirt
// whose lip shows below it. HollowKey is outlined in ink and carries a
// legend; ArmedKey is the amber ⌘V key of the bar's pictures; KindCap is a
// small square cap carrying a glyph. Pictures only: they take no clicks.
#pragma once

#include <string>

#include "paper/Theme/glyph.h"
#include "ui/node.h"

namespace tavilune::paper {

struct HollowKey {
  std::string label;
  double height = 22;
  double minWidth = 0;
  double fontSize = 12;
  double tracking = 0;  // a fraction of `fontSize`
  bool strongInk = true;
  bool stretch = false;

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const HollowKey&, const HollowKey&) = default;
};

struct ArmedKey {
  std::string label;
  static constexpr double width = 42;
  static constexpr double height = 28;

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const ArmedKey&, const ArmedKey&) = default;
};

struct KindCap {
  Glyph glyph = Glyph::textTool;
  double size = 20;

  struct Geometry {
    double radius;
    double lip;
    double glyphSide;
    double lineWidth;
  };
  static Geometry geometry(double size);
  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const KindCap&, const KindCap&) = default;
};

}  // namespace tavilune::paper

// The faces laid under the pile's pieces: the plain face of a piece that is
// not drawn as glass (covered cards, rims, pills), and the piece surface,
// a rounded rectangle drawn as glass or as a plain face.
#pragma once

#include "ui/node.h"
#include "ui/shape.h"

namespace tavilune::kit {

struct PlainFace {
  ui::Shape shape;
  // The depth of the piece, 0 in front.
  int level = 0;
  // It carries words and takes the worded fill.
  bool worded = false;

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const PlainFace&, const PlainFace&) = default;
};

struct PieceSurface {
  double radius = 0;
  int level = 0;
  bool plain = false;

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const PieceSurface&, const PieceSurface&) = default;
};

}  // namespace tavilune::kit

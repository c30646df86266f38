// Layered shadows around a shape in the manner of box shadows, and the thin
// band of the foreground colour along the top or bottom of a shape.
#pragma once

#include <optional>
#include <vector>

#include "kit/Interface/tokens.h"
#include "ui/node.h"

namespace tavilune::kit {

struct BoxShadows {
  ui::Shape shape;
  std::vector<ShadowLayer> layers;  // the first at the bottom
  std::optional<RGBA> line;         // a hairline just outside the outline
  bool punched = false;             // erase everything inside the shape

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const BoxShadows&, const BoxShadows&) = default;
};

// Positive offset: a band along the top; negative: along the bottom.
struct EdgeBand {
  ui::Shape shape;
  double offset = 0;

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const EdgeBand&, const EdgeBand&) = default;
};

}  // namespace tavilune::kit

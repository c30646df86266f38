// Icons drawn from path data: a stroked part and an optional filled part
// (even-odd) in a square design box with y growing downwards.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "ui/color.h"
#include "ui/image.h"
#include "ui/path.h"

namespace tavilune::kit {

struct Glyph {
  double box = 16;
  ui::Path lines;
  std::optional<ui::Path> solid;
  bool round = false;  // round caps and joins in the glyph view

  // Each path-data string parsed and appended in order, then each extra path.
  Glyph(double box, const std::vector<std::string_view>& lines, const std::vector<ui::Path>& extra,
        const std::vector<ui::Path>& solid);
  // Box 16, round.
  static Glyph symbol(const std::vector<std::string_view>& symbol, const std::vector<ui::Path>& extra,
                      const std::vector<ui::Path>& solid);
  // Finished paths as they are.
  Glyph(double box, ui::Path lines, std::optional<ui::Path> solid);

  // The glyph as a size × size image drawn on demand: strokes `line` points
  // wide with butt caps and miter joins, then the filled part. Without a
  // colour it is a template image, tinted by whoever shows it.
  ui::Image image(double size, double line, std::optional<ui::RGBA> color) const;

  friend bool operator==(const Glyph&, const Glyph&) = default;
};

}  // namespace tavilune::kit

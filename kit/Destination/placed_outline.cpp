/*
 * Names a custom shape by joining `name` and its numbers with spaces, and hands the caller's
 * outline the rectangle the shape is drawn in.
 */
#include "kit/Destination/placed_outline.h"

#include <charconv>

namespace tavilune::kit {

ui::Shape placedOutline(const std::string& name, const std::vector<double>& numbers,
                        std::function<ui::Path(const ui::Rect& in)> outline) {
  std::string described = name;
  // Enough for the shortest form of a double, 24 characters at most.
  char number[32];
  for (const double v : numbers) {
    // Shortest form that reads back as the same double.
    const auto end = std::to_chars(number, number + sizeof number, v).ptr;
    described += ' ';
    described.append(number, end);
  }
  return ui::Shape::custom(described, [outline = std::move(outline)](const ui::Rect& rect, double) {
    return outline(rect);
  });
}

}  // namespace tavilune::kit

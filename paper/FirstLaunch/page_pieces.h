// The pieces every page of the first-launch guide (and the health check) is
// built from: the padded page column, its title and the line under it, and
// the round numbered mark of a step.
#pragma once

#include <string>
#include <vector>

#include "ui/node.h"

namespace tavilune::paper {

// The page's views in a leading column, 18 points in at the top, 24 at the
// sides and 20 at the bottom, as wide as the page.
ui::Node StepBody(std::vector<ui::Node> content);
// The page's title: 22-point bold on a 27-point line; a header to screen readers.
ui::Node Headline(std::string string);
// The sentence under the title: 13-point secondary text on an 18-point line,
// 5 points below it.
ui::Node Lede(std::string string);

// A 20-point round mark: the number in a faint ring while to come, in a
// stronger ring while live, a check on a filled disc when done. Its rings
// are drawn inside its circle. Hidden from screen readers.
struct StepMark {
  enum class Mode { toCome, live, done };
  static constexpr double side = 20;

  int number = 1;
  Mode mode = Mode::toCome;

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const StepMark&, const StepMark&) = default;
};

}  // namespace tavilune::paper

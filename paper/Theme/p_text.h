// The screens' text: a string whose pairs of "**" mark bold runs, set at an
// exact size, weight, line height and letter spacing in a tone of the Paper.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "paper/Theme/paper_tone.h"
#include "ui/node.h"
#include "ui/text.h"

namespace tavilune::paper {

struct PText {
  explicit PText(std::string string, double size = 13, ui::FontWeight weight = ui::FontWeight::Regular,
                 std::optional<double> line = std::nullopt, PaperTone tone = PaperTone::label(), double tracking = 0,
                 ui::FontWeight strong = ui::FontWeight::Semibold)
      : string(std::move(string)), size(size), weight(weight), line(line), tone(tone), tracking(tracking),
        strong(strong) {}

  std::string string;
  double size = 13;
  ui::FontWeight weight = ui::FontWeight::Regular;
  std::optional<double> line;  // none: the natural line of `size`
  PaperTone tone = PaperTone::label();
  double tracking = 0;  // a fraction of `size`
  ui::FontWeight strong = ui::FontWeight::Semibold;
  // At most this many lines, the last cut with "…"; none: as many as it takes.
  // Every text from outside (a name, an identifier, a title) has one.
  std::optional<int> lineLimit;

  PText withLineLimit(int lines) const {
    PText limited = *this;
    limited.lineLimit = lines;
    return limited;
  }

  // The line height the screens' sizes are set on; others take 1.22 × size,
  // rounded up to a whole point.
  static double naturalLine(double size);
  // The runs before sizing: plain runs in the tone, bold runs in the ink.
  ui::AttributedText rich(const ui::Environment& env) const;
  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const PText&, const PText&) = default;
};

// The small print under panes and steps.
struct Fine {
  Fine(std::string string, std::optional<int> lineLimit = std::nullopt)
      : string(std::move(string)), lineLimit(lineLimit) {}
  std::string string;
  std::optional<int> lineLimit;  // as a PText's
  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const Fine&, const Fine&) = default;
};

}  // namespace tavilune::paper

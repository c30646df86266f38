/*
 * Splits a marked string into plain and bold runs and sets them on a chosen line height. The body
 * takes the runs from rich and the base height from naturalLine, then spreads any extra height
 * between and around the lines. Fine is a PText with fixed settings.
 */
#include "paper/Theme/p_text.h"

#include <array>
#include <cmath>
#include <utility>

namespace tavilune::paper {

namespace {

constexpr std::array<std::pair<double, double>, 9> kNaturalLines{{
    {10, 13}, {10.5, 13}, {11, 14}, {12, 15}, {12.5, 15}, {13, 16}, {15, 19}, {17, 20}, {22, 26}}};

constexpr std::string_view kMarker = "**";

}  // namespace

double PText::naturalLine(double size) {
  for (const auto& [s, line] : kNaturalLines)
    if (s == size) return line;
  return std::ceil(size * 1.22);
}

ui::AttributedText PText::rich(const ui::Environment& env) const {
  const Paper paper = paperOf(env);
  const RGBA plain = tone.color(paper, systemColorsOf(env));
  ui::AttributedText out;
  std::size_t start = 0;
  for (int index = 0;; ++index) {
    const std::size_t at = string.find(kMarker, start);
    const std::string part = string.substr(start, at == std::string::npos ? std::string::npos : at - start);
    if (!part.empty()) {
      // Parts alternate, starting plain. Empty parts are dropped but still counted, so
      // "one****two" stays plain on both sides, and an unclosed marker makes the rest bold.
      const bool bold = index % 2 == 1;
      out.runs.emplace_back(part, size, bold ? strong : weight, true, size * tracking,
                            bold ? paper.ink() : plain);
    }
    if (at == std::string::npos) break;
    start = at + kMarker.size();
  }
  return out;
}

ui::Node PText::body(const ui::Environment& env) const {
  const double natural = naturalLine(size);
  const double extra = std::max(line.value_or(natural) - natural, 0.0);
  ui::node::Text text;
  text.text = rich(env);
  text.lineSpacing = extra;
  text.lineHeight = natural;
  text.lineLimit = lineLimit;
  return ui::Node(std::move(text)).padding({extra / 2, 0, extra / 2, 0}).fixedSize(false, true);
}

ui::Node Fine::body(const ui::Environment&) const {
  PText fine{string, 11, ui::FontWeight::Regular, 14, PaperTone::secondary(), 0, ui::FontWeight::Semibold};
  fine.lineLimit = lineLimit;
  return ui::view(fine);
}

}  // namespace tavilune::paper

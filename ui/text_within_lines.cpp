#include "ui/text_within_lines.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace tavilune::ui {

namespace {

constexpr double kNarrowestCharacter = 0.05;  // of the font's size

// The byte that starts the `count`-th character of `text`, or its end.
std::size_t characterStart(const std::string& text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t seen = 0; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
    if (seen++ == count) return at;
  }
  return text.size();
}

}  // namespace

AttributedText withinLines(const AttributedText& text, double width, int lineLimit) {
  if (text.runs.empty() || lineLimit <= 0 || !(width > 0) || std::isinf(width)) return text;
  double smallest = text.runs.front().size;
  for (const TextRun& run : text.runs) smallest = std::min(smallest, run.size);
  if (!(smallest > 0)) return text;
  // One line more than shown, so what is cut still overflows and the last
  // line still ends in the ellipsis.
  const double perLine = std::ceil(width / (smallest * kNarrowestCharacter));
  const double most = perLine * (lineLimit + 1) + 1;
  std::size_t bytes = 0;
  for (const TextRun& run : text.runs) bytes += run.text.size();
  if (static_cast<double>(bytes) <= most) return text;  // fewer characters than bytes

  auto left = static_cast<std::size_t>(most);
  AttributedText cut;
  for (const TextRun& run : text.runs) {
    const std::size_t end = characterStart(run.text, left);
    TextRun part = run;
    part.text = run.text.substr(0, end);
    cut.runs.push_back(std::move(part));
    if (end < run.text.size()) break;
    // Characters of this run used up: its bytes are at least that many.
    std::size_t characters = 0;
    for (const unsigned char c : run.text) characters += (c & 0xC0) != 0x80 ? 1 : 0;
    left -= std::min(left, characters);
    if (left == 0) break;
  }
  return cut;
}

}  // namespace tavilune::ui

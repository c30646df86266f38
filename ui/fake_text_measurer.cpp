/*
 * Measures and wraps text by arithmetic on cluster counts, so that expected sizes can be worked
 * out by hand.
 */
#include "ui/fake_text_measurer.h"

#include <algorithm>

namespace tavilune::ui {

double FakeTextMeasurer::advance(const TextRun& run) const {
  return static_cast<double>(graphemeCount(run.text)) * (perCluster_ * run.size + run.tracking);
}

LineMetrics FakeTextMeasurer::lineMetrics(double size, FontWeight) const {
  return {size, size * 0.25, size * 1.25};
}

WrappedText FakeTextMeasurer::wrap(const AttributedText& text, double width,
                                   std::optional<int> lineLimit) const {
  // Breaks between clusters only where the next cluster would pass the width.
  WrappedText out;
  double lineHeight = 0;
  WrappedLine line;
  for (const auto& run : text.runs) {
    lineHeight = std::max(lineHeight, lineMetrics(run.size, run.weight).lineHeight);
    const double each = perCluster_ * run.size + run.tracking;
    for (const auto& g : graphemes(run.text)) {
      // A cluster wider than the limit still gets a line of its own, so wrapping always advances.
      // At size 10 and 0.5 per cluster, width 12 takes two clusters: a third would reach 15.
      if (g == "\n" || (line.width + each > width && !line.text.empty())) {
        out.lines.push_back(line);
        line = {};
        if (g == "\n") continue;
      }
      line.text += g;
      line.width += each;
    }
  }
  // Empty text still gives one line; a newline at the very end adds none.
  if (!line.text.empty() || out.lines.empty()) out.lines.push_back(line);
  if (lineLimit && static_cast<int>(out.lines.size()) > *lineLimit) out.lines.resize(*lineLimit);
  out.height = lineHeight * static_cast<double>(out.lines.size());
  return out;
}

}  // namespace tavilune::ui

/*
 * Measures text as its advance rounded up, so 41.2 becomes 42, and builds the run that the bar's
 * and the pile's pieces share.
 */
#include "kit/Interface/whole_width.h"

#include <cmath>

namespace tavilune::kit {

double wholeWidth(const ui::TextMeasurer& measurer, const ui::TextRun& run) {
  return std::ceil(measurer.advance(run));
}

double wholeWidth(const ui::TextMeasurer& measurer, const ui::AttributedText& text) {
  return std::ceil(measurer.advance(text));
}

// The `true` asks for tabular digits.
ui::TextRun pieceRun(std::string text, double size, ui::FontWeight weight, double kern) {
  return ui::TextRun{std::move(text), size, weight, true, kern};
}

double wholeWidth(const ui::TextMeasurer& measurer, std::string text, double size, ui::FontWeight weight,
                  double kern) {
  // Answers without asking the measurer.
  if (text.empty()) return 0;
  return wholeWidth(measurer, pieceRun(std::move(text), size, weight, kern));
}

}  // namespace tavilune::kit

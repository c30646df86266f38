/*
 * Rounds the measured advance up to whole points: 41.2 becomes 42, while 41 stays 41.
 */
#include "kit/Interface/piece_width.h"

#include <cmath>

namespace tavilune::kit {

double pieceWidth(const ui::TextMeasurer& measurer, const ui::TextRun& run) {
  return std::ceil(measurer.advance(run));
}

double pieceWidth(const ui::TextMeasurer& measurer, const ui::AttributedText& text) {
  return std::ceil(measurer.advance(text));
}

}  // namespace tavilune::kit

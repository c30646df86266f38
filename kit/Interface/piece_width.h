// The width a piece of text takes in the bar and the pile.
#pragma once

#include "ui/text.h"

namespace tavilune::kit {

// Pieces are laid out on whole points: a piece is as wide as its text's
// advance rounded up, so what is measured and what is drawn agree.
double pieceWidth(const ui::TextMeasurer& measurer, const ui::TextRun& run);
double pieceWidth(const ui::TextMeasurer& measurer, const ui::AttributedText& text);

}  // namespace tavilune::kit

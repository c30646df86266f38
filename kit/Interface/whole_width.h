// The width a text takes in the bar and the pile.
#pragma once

#include <string>

#include "ui/text.h"

namespace tavilune::kit {

// Texts are laid out on whole points: each is as wide as its text's
// advance rounded up, so what is measured and what is drawn agree.
double wholeWidth(const ui::TextMeasurer& measurer, const ui::TextRun& run);
double wholeWidth(const ui::TextMeasurer& measurer, const ui::AttributedText& text);

// The bar's and the pile's text: the interface font with tabular digits at
// `size` and `weight`, `kern` points after every character.
ui::TextRun pieceRun(std::string text, double size, ui::FontWeight weight, double kern);
// The width of such a piece; the empty text is 0 wide.
double wholeWidth(const ui::TextMeasurer& measurer, std::string text, double size, ui::FontWeight weight,
                  double kern);

}  // namespace tavilune::kit

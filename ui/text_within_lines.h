// The part of a text that a few lines of a given width can ever show: the
// wrapping of one long word without break chances costs its layout every
// character again at each line, so a text cut after its last line is laid
// out from no more than those lines hold.
#pragma once

#include "ui/text.h"

namespace tavilune::ui {

// `text` cut at a character past what `lineLimit` lines of `width` hold, the
// rest left out; the text itself when it is shorter. Each line holds at most
// width ÷ (a twentieth of the smallest run's size) characters: no printing
// character is narrower. Cut at the end only, where the ellipsis goes.
AttributedText withinLines(const AttributedText& text, double width, int lineLimit);

// Wider than any label is laid out (the widest display), so one line of a
// limited text measured this far says as much as the whole line.
inline constexpr double kWidestLabel = 4096;

}  // namespace tavilune::ui

// Small builders the guide's steps share: a text in the screens' type, a
// node that takes the width it is offered, a text spoken as a header, the
// footer buttons and the two inks of the pictures.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "paper/Theme/paper.h"
#include "paper/Theme/paper_tone.h"
#include "ui/node.h"
#include "ui/text.h"

namespace tavilune::paper {

// A `PText` with no tracking whose bold runs are semibold.
ui::Node StepText(std::string string, double size, ui::FontWeight weight, double line, PaperTone tone);
// Takes all the width offered and keeps its content at the leading edge.
ui::Node Spread(ui::Node content);
// Spoken as a header.
ui::Node AsHeader(ui::Node content);
// A regular-sized button, plain or primary; a primary one answers Return.
// `spoken` and `hint` replace what a screen reader is told of it.
ui::Node StepButton(std::string title, bool primary, std::function<void()> action,
                    std::optional<std::string> spoken = std::nullopt,
                    std::optional<std::string> hint = std::nullopt);
// A row with the button at its trailing edge.
ui::Node TrailingButton(ui::Node button);
// One text in the system font, in a colour, on its natural line.
ui::Node PlainText(std::string string, double size, ui::FontWeight weight, ui::RGBA color);

// A colour pair of the pictures: white at `white` on dark paper, black at
// `black` on light paper.
inline ui::RGBA inkPair(const Paper& paper, double white, double black) {
  return paper.dark ? ui::RGBA::white(white) : ui::RGBA::black(black);
}
// The pictures' ground: sRGB 30, 30, 30 on dark paper, white on light.
inline ui::RGBA pictureGround(const Paper& paper) {
  return paper.dark ? ui::RGBA(30, 30, 30, 1) : ui::RGBA::white(1);
}

}  // namespace tavilune::paper

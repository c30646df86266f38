// The one place that turns styled text into Pango layouts, for measuring
// and drawing alike, so both see the same fonts.
#pragma once

#include <pango/pangocairo.h>

#include <optional>

#include "ui/text.h"

namespace tavilune::ui {

// A Pango context on its own font map at 72 dots per inch (one point is one
// unit), without hinting, so advances do not depend on the drawing scale.
PangoContext* newTextContext();

// Inter for text, DejaVu Sans for what Inter lacks (symbols such as ⌘).
PangoFontDescription* newFontDescription(double size, FontWeight weight);

// A layout of the runs; tracking is set as letter spacing, tabular digits
// as the font feature. `foreground` colours runs without a colour of their own.
PangoLayout* newTextLayout(PangoContext* context, const AttributedText& text,
                           const RGBA& foreground);

// Shows at most `lines` lines of the whole text, the last cut as the
// layout's ellipsizing says: Pango's own limit counts each paragraph apart,
// so a text with line breaks is cut at the bottom of its last line allowed.
void limitLines(PangoLayout* layout, int lines);

}  // namespace tavilune::ui

// The pieces forms are laid out from: a rounded group of rows with hairlines
// between them, section titles, labelled rows with their control at the
// trailing edge, rows whose control spreads across, a two-line warning, and
// the frame around text fields that takes the keyboard on any click in it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/node.h"

namespace tavilune::paper {

// The rows in a column on a rounded, outlined ground; rows bring their own padding.
ui::Node PaperGroup(std::vector<ui::Node> rows);

// The hairline between two rows: adds no height, starts `inset` in from the
// leading edge and covers the first point of the row below.
ui::Node RowLine(double inset);

// A section heading, spoken as a header.
ui::Node SectionTitle(std::string string, double top, double bottom);

// The label (and help) at the leading edge, the control at the trailing one.
// With `controlSpeaks` the label and help are not spoken: the control says it.
ui::Node FormRow(std::string label, std::optional<std::string> help, bool controlSpeaks, ui::Node control,
                 ui::Node extra = {});

// The label and the control on one line, the help below; only the control is spoken.
ui::Node WideRow(std::string label, std::string help, ui::Node control);

// A warning sign beside two lines, spoken as one element.
ui::Node RefusalView(std::string line1, std::string line2);

// Frames content that holds a text field: padding, height, face, border and,
// when `focused`, the focus ring 3 points wide outside the frame. A click in
// the frame runs `focus` first, then gives the keyboard to the field.
ui::Node PaperFieldChrome(ui::Node content, bool focused, double height, double radius,
                          std::function<void()> focus = nullptr);

}  // namespace tavilune::paper

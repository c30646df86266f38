// The column every settings pane is laid out in: its pieces one under the
// other at the leading edge, inset 16 at the top, 24 at the sides and 20 at
// the bottom.
#pragma once

#include <vector>

#include "ui/layout.h"
#include "ui/node.h"

namespace tavilune::paper {

inline ui::Node PaneColumn(std::vector<ui::Node> pieces) {
  return ui::VStack(std::move(pieces), 0, ui::HAlign::Leading)
      .frame(ui::node::FlexFrame{std::nullopt, std::nullopt, ui::kInfinity, std::nullopt, std::nullopt, std::nullopt,
                                 ui::Alignment::topLeading()})
      .padding({16, 24, 20, 24});
}

// Rows with a hairline inset by `inset` before each but the first.
std::vector<ui::Node> RowsWithLines(std::vector<ui::Node> rows, double inset);

}  // namespace tavilune::paper

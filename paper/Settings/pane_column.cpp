/*
 * Puts lines between rows and not around them: three rows give five nodes, and none gives none.
 */
#include "paper/Settings/pane_column.h"

#include "paper/Controls/form.h"

namespace tavilune::paper {

std::vector<ui::Node> RowsWithLines(std::vector<ui::Node> rows, double inset) {
  std::vector<ui::Node> out;
  for (auto& row : rows) {
    if (!out.empty()) out.push_back(RowLine(inset));
    out.push_back(std::move(row));
  }
  return out;
}

}  // namespace tavilune::paper

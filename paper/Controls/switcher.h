// One choice among a few: the titles side by side in a rounded track, the
// chosen one on a highlight that slides to a new choice over 0.16 s (at once
// under Reduce Motion).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "paper/Controls/paper_option.h"
#include "ui/node.h"

namespace tavilune::paper {

struct PaperSwitcherMetrics {
  double trackPadding, titlePadding, segmentHeight, height;
  static PaperSwitcherMetrics of(bool small);
  static constexpr double kMoveSeconds = 0.16;
};

// Over the index of the chosen title (−1: none chosen).
ui::Node PaperSwitcherOf(std::string label, std::vector<std::string> titles, ui::Binding<int> selected,
                         bool small = false, std::optional<std::string> hint = std::nullopt);

template <class Value>
ui::Node PaperSwitcher(std::string label, std::vector<PaperOption<Value>> options, ui::Binding<Value> selection,
                       bool small = false, std::optional<std::string> hint = std::nullopt) {
  auto titles = titlesOf(options);
  return PaperSwitcherOf(std::move(label), std::move(titles), indexBinding(std::move(options), std::move(selection)),
                         small, std::move(hint));
}

}  // namespace tavilune::paper

// Where the Fill Forward chooser stands in the open pile: the land of
// numbered cells next to the bar, the head beyond it, the rectangles of the
// cells and of the count of those left out, and the head's press targets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/Interface/forward_chooser.h"
#include "kit/Interface/pile_layout.h"
#include "kit/Interface/pile_slot.h"
#include "ui/geometry.h"
#include "ui/text.h"

namespace tavilune::kit::ForwardLayout {

inline constexpr Metrics spec{};

// The land shows at most this many rows of this many cells.
inline constexpr int64_t landRows = 3;
inline constexpr int64_t landColumns = 6;

double landHeight(int64_t rows, const Metrics& layout);

// The Grid stepper's words, the count to be emphasised first.
struct StepWords {
  std::string strong;
  std::string rest;
  friend bool operator==(const StepWords&, const StepWords&) = default;
};
StepWords stepWords(const ForwardChooser& chooser);

struct CellRects {
  std::vector<std::vector<ui::Rect>> rows{};
  // Where the count of the cells left out stands, when some are.
  std::optional<ui::Rect> more{};
  friend bool operator==(const CellRects&, const CellRects&) = default;
};
CellRects cells(const ForwardChooser& chooser, const ui::Rect& land, const Metrics& layout);

// More and fewer (Grid only), then the Grid, Down and Across segments.
std::vector<PileTarget> headTargets(const ForwardChooser& chooser, const ui::Rect& head,
                                    const ui::TextMeasurer& measurer, const Metrics& layout);

// The land slot and then the head slot, and how far the head reaches from
// the bar's edge.
PileLayout::ChooserSlots slots(const ForwardChooser& chooser, bool up, double x, double width,
                               double notifHeight, const Metrics& layout,
                               const ui::TextMeasurer& measurer);

}  // namespace tavilune::kit::ForwardLayout

/*
 * Works out the chooser's rectangles from its cells, its direction and the metrics, and keeps no
 * state. slots is the way in: it counts the rows shown, sizes the land, sets it next to the bar
 * with the head beyond, and has headTargets place the press targets inside the head's frame. cells
 * later divides a land rectangle, and it asks the chooser for the same limits of rows and columns
 * as slots does, so that the cells fit the height the land was given.
 */
#include "kit/Interface/forward_layout.h"

#include <algorithm>
#include <array>

#include "kit/Interface/whole_width.h"

namespace tavilune::kit::ForwardLayout {

double landHeight(int64_t rows, const Metrics& layout) {
  // There is one gap fewer than there are rows, and the max keeps a land of no rows from losing a
  // gap. In the standard metrics three rows take 21 + 3 * 26 + 2 * 7 = 113.
  return layout.landTop + static_cast<double>(rows) * layout.cellHeight +
         static_cast<double>(std::max<int64_t>(rows - 1, 0)) * layout.cellGap + layout.landBottom;
}

StepWords stepWords(const ForwardChooser& chooser) {
  return {std::to_string(chooser.perRow), " per row"};
}

CellRects cells(const ForwardChooser& chooser, const ui::Rect& land, const Metrics& layout) {
  const auto shown = chooser.shown(landRows, landColumns);
  // Starts at 1 so that the division below holds when no row is shown.
  std::size_t columns = 1;
  for (std::size_t i = 0; i < shown.rows.size(); ++i) {
    const bool last = i + 1 == shown.rows.size();
    // The count of cells left out takes a place in the last row like a cell. Five cells and a
    // count make six columns, and in a land 300 wide each is (300 - 2 * 12 - 5 * 12) / 6 = 36.
    columns = std::max(columns, shown.rows[i].size() + (last && shown.more > 0 ? 1 : 0));
  }
  const auto across = static_cast<double>(columns);
  const double width =
      (land.width - 2 * layout.landPadding - (across - 1) * layout.cellSpacing) / across;
  const auto place = [&](std::size_t row, std::size_t at) {
    return ui::Rect{land.x + layout.landPadding +
                        static_cast<double>(at) * (width + layout.cellSpacing),
                    land.y + layout.landTop +
                        static_cast<double>(row) * (layout.cellHeight + layout.cellGap),
                    width, layout.cellHeight};
  };
  CellRects made;
  for (std::size_t i = 0; i < shown.rows.size(); ++i) {
    auto& row = made.rows.emplace_back();
    for (std::size_t j = 0; j < shown.rows[i].size(); ++j) row.push_back(place(i, j));
  }
  if (shown.more > 0 && !shown.rows.empty()) {
    // Right after the last cell, or at the start of the row when that row was left empty for the
    // count.
    made.more = place(shown.rows.size() - 1, shown.rows.back().size());
  }
  return made;
}

std::vector<PileTarget> headTargets(const ForwardChooser& chooser, const ui::Rect& head,
                                    const ui::TextMeasurer& measurer, const Metrics& layout) {
  std::vector<PileTarget> targets;
  if (!chooser.offersShapes()) return targets;
  // The right edge still free; each piece placed below moves it to the left.
  double right = head.maxX() - layout.trailing;
  if (chooser.direction == FillDirection::grid) {
    const StepWords words = stepWords(chooser);
    const double t =
        wholeWidth(measurer, words.strong + words.rest, layout.type, ui::FontWeight::Medium, 0);
    const double top = head.y + (head.height - layout.stepButton) / 2;
    targets.push_back({PileHit{PileHit::Forward{ForwardHit{ForwardHit::More{}}}},
                       {right - layout.stepButton, top, layout.stepButton, layout.stepButton}});
    targets.push_back(
        {PileHit{PileHit::Forward{ForwardHit{ForwardHit::Fewer{}}}},
         {right - 2 * layout.stepButton - 2 * layout.stepGap - t, top, layout.stepButton,
          layout.stepButton}});
    // Two buttons, the words and three gaps: one on each side of the words and one before the
    // segments. From 308 with words 54 wide, More starts at 286, Fewer at 194 and the segments end
    // at 186.
    right -= 2 * layout.stepButton + 3 * layout.stepGap + t;
  }
  // Right to left, so that they read Across, Down, Grid from the left.
  constexpr std::array<FillDirection, 3> order = {FillDirection::grid, FillDirection::down,
                                                  FillDirection::across};
  for (const FillDirection d : order) {
    // The chosen title is drawn in Semibold, so it is measured that way, and a segment's width can
    // change with the choice.
    const auto weight =
        d == chooser.direction ? ui::FontWeight::Semibold : ui::FontWeight::Medium;
    const double width = 2 * layout.segmentPadding +
                         wholeWidth(measurer, std::string(title(d)), layout.type, weight, 0);
    right -= width;
    targets.push_back({PileHit{PileHit::Forward{ForwardHit{ForwardHit::Direction{d}}}},
                       {right, head.y + (head.height - layout.segmentHeight) / 2, width,
                        layout.segmentHeight}});
  }
  return targets;
}

PileLayout::ChooserSlots slots(const ForwardChooser& chooser, bool up, double x, double width,
                               double notifHeight, const Metrics& layout,
                               const ui::TextMeasurer& measurer) {
  // An empty row left behind by the count of cells left out still counts.
  const auto rows = std::max<int64_t>(
      static_cast<int64_t>(chooser.shown(landRows, landColumns).rows.size()), 1);
  const double land = landHeight(rows, layout);
  // The bar's top edge is 0 and y grows downwards. For one row the land starts at -52 and the head
  // at -91 when up; under a bar 44 high they start at 49 and 103.
  const double landTop = up ? -(land + layout.landGap) : notifHeight + layout.landGap;
  const double headTop =
      up ? landTop - layout.headGap - layout.headHeight : landTop + land + layout.headGap;
  const double left = x + layout.inset;
  const double across = width - 2 * layout.inset;

  PileLayout::ChooserSlots made;
  made.slots.push_back(PileSlot{
      .id = "forward.land",
      .role = {PileSlot::Role::Forward{chooser, ForwardPart::land}},
      .frame = {left, landTop, across, land},
      .z = 4,
      .level = 1,
      .place = 0,
      .elevation = PileElevation::near,
      .radius = layout.landRadius,
      .hit = PileHit{PileHit::Bare::lid},
      .farSideUp = true,
  });
  const ui::Rect head{left, headTop, across, layout.headHeight};
  made.slots.push_back(PileSlot{
      .id = "forward.head",
      .role = {PileSlot::Role::Forward{chooser, ForwardPart::head}},
      .frame = head,
      .z = 5,
      .level = 0,
      .place = 0,
      .elevation = PileElevation::near,
      .radius = layout.headHeight / 2,
      .targets = headTargets(chooser, head, measurer, layout),
      .hit = PileHit{PileHit::Bare::lid},
      .farSideUp = true,
  });
  // The same in both directions, and counted from the bar's near edge: 5 + 47 + 7 + 32 = 91 for
  // one row.
  made.reach = layout.landGap + land + layout.headGap + layout.headHeight;
  return made;
}

}  // namespace tavilune::kit::ForwardLayout

// The Paste All As chooser laid out as two pile slots: the land area next to
// the bar and the lid of shape segments beyond it.
#include <algorithm>
#include <cmath>

#include "kit/Interface/pile_layout.h"
#include "kit/Interface/whole_width.h"

namespace tavilune::kit {
namespace {

// The lid's segments side by side from its right end, Lines leftmost.
std::vector<PileTarget> segments(const ui::TextMeasurer& measurer, double right, double lidTop,
                                 const PileMetrics& metrics, const ShapeMetrics& shapes) {
  std::vector<PileTarget> targets;
  // The walk starts at the trailing margin and moves left, so the row's right edge stays fixed
  // while its left edge depends on the measured titles.
  double x = right - shapes.segmentsTrailing;
  // Centres a segment in the lid: 32 of lid height and 24 of segment height leave 4 points above
  // and below.
  const double y = lidTop + (metrics.places.lidHeight - shapes.segmentHeight) / 2;
  for (auto shape = PasteShape::allCases.rbegin(); shape != PasteShape::allCases.rend(); ++shape) {
    const double width = wholeWidth(measurer, std::string(PasteShape(*shape).title()),
                                    shapes.segmentType, ui::FontWeight::Semibold, 0) +
                         2 * shapes.segmentPadding;
    // `x` is stepped before the target is made because a rectangle starts at its left edge.
    // Putting each target at the front undoes the reversed walk, so the targets end in `allCases`
    // order.
    x -= width;
    targets.insert(targets.begin(), PileTarget{PileHit{PileHit::Shape{*shape}},
                                               ui::Rect{x, y, width, shapes.segmentHeight}});
  }
  return targets;
}

// Both slots share everything set here. The slot itself answers as bare lid, so a press on a
// segment is told apart only by the targets that `shapeSlots` adds to the lid.
PileSlot chooserSlot(std::string id, PileSlot::Role role, ui::Rect frame, double z, int64_t level,
                     double radius) {
  return {.id = std::move(id),
          .role = std::move(role),
          .frame = frame,
          .z = z,
          .level = level,
          .place = 0,
          .elevation = PileElevation::near,
          .radius = radius,
          .opacity = 1,
          .hit = PileHit{PileHit::Bare::lid},
          .farSideUp = true};
}

// The lines the joined previews take at the With Commas size.
int64_t commaLines(const ui::TextMeasurer& measurer, const ShapeChoice& choice, double room,
                   const ShapeMetrics& shapes) {
  std::string joined;
  for (std::size_t i = 0; i < choice.shown.size(); ++i) {
    if (i > 0) joined += ", ";
    joined += choice.shown[i];
  }
  // With nothing to show or no room, one line is counted without asking the measurer. A width of
  // 28 less two sides of 14 leaves 0 and takes this way out.
  if (joined.empty() || room <= 0) return 1;
  const auto wrapped =
      measurer.wrap(ui::TextRun(std::move(joined), shapes.oneType, ui::FontWeight::Regular, true),
                    room, std::nullopt);
  return std::max<int64_t>(static_cast<int64_t>(wrapped.lines.size()), 1);
}

}  // namespace

// Only With Commas depends on `width`, since its text wraps. One Row has a fixed height, and the
// two remaining shapes grow by the row.
double PileLayout::landHeight(const ui::TextMeasurer& measurer, const ShapeChoice& choice,
                              double width, const ShapeMetrics& shapes) {
  switch (choice.shape) {
    case PasteShape::oneRow:
      return shapes.rowTop + shapes.cellHeight + shapes.rowBottom;
    case PasteShape::withCommas: {
      // The cap keeps a long text from growing the area: five wrapped lines count as three, giving
      // 3 * 19 + 19 = 76.
      const auto lines = std::min(
          commaLines(measurer, choice, width - 2 * shapes.oneSides, shapes), shapes.oneLinesMax);
      return static_cast<double>(lines) * shapes.oneLine + shapes.oneTop + shapes.oneBottom;
    }
    case PasteShape::lines:
    case PasteShape::nameValue:
      break;
  }
  // No rows still take the height of one, so the area does not collapse: 22 + 15 = 37.
  const auto rows = std::max<std::size_t>(choice.rows(shapes.linesMax).size(), 1);
  return static_cast<double>(rows) * shapes.lineHeight + shapes.linesTop + shapes.linesBottom;
}

// The height is measured first because the lid is stacked beyond the land area, and both tops
// follow from it. Both slots take the bar's width less the inset on each side.
PileLayout::ChooserSlots PileLayout::shapeSlots(const ui::TextMeasurer& measurer,
                                                const ShapeChoice& choice, const PileScene& scene,
                                                const PileCapsule& capsule,
                                                const PileMetrics& metrics) {
  const ShapeMetrics& shapes = ShapeMetrics::standard();
  const auto& places = metrics.places;
  const double inset = places.insets.empty() ? 0 : places.insets.front();
  const double left = capsule.frame.x + inset;
  const double width = capsule.frame.width - 2 * inset;
  const double height = landHeight(measurer, choice, width, shapes);

  double landTop = 0, lidTop = 0;
  // Y grows downwards from the bar's top. Going up, each top is its lower neighbour's top less the
  // gap and its own height; going down, the bar's height is passed first.
  if (scene.side == NotifPlacement::Side::up) {
    landTop = -(height + shapes.landGap);
    lidTop = landTop - places.lidGap - places.lidHeight;
  } else {
    landTop = metrics.notif.height + shapes.landGap;
    lidTop = landTop + height + places.lidGap;
  }

  auto land = chooserSlot("land", {PileSlot::Role::Landing{choice}},
                          {left, landTop, width, height}, 30, 1, shapes.landRadius);
  auto lid = chooserSlot("lid", {PileSlot::Role::LidShapes{choice}},
                         {left, lidTop, width, places.lidHeight}, 31, 0, places.lidHeight / 2);
  lid.targets = segments(measurer, left + width, lidTop, metrics, shapes);
  // The reach is counted from the bar's near edge, so it is the same for both sides: 5 + 81 + 7 +
  // 32 = 125.
  return {.slots = {std::move(land), std::move(lid)},
          .reach = shapes.landGap + height + places.lidGap + places.lidHeight};
}

}  // namespace tavilune::kit

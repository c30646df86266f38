// The press areas of an opened card's actions, the split chooser and the lid.
#include <algorithm>
#include <cmath>

#include "kit/Interface/whole_width.h"
#include "kit/Interface/pile_layout.h"

namespace tavilune::kit {

// Works out the rectangles that can be pressed on an opened card, on its split chooser and on the
// lid, and pairs each with the hit it performs. Each method measures the titles with the given
// measurer, adds padding from the metrics and moves x rightwards as it adds targets. The confirm
// and menu buttons are instead set from the right edge and added last. Nothing is kept between
// calls.
std::vector<PileTarget> PileLayout::actionTargets(const ui::TextMeasurer& measurer,
                                                  const PileItem& item, double cardBottom,
                                                  double right, const PileMetrics& metrics) {
  const auto& places = metrics.places;
  const double fillet = metrics.notif.fillet;
  const auto actions = offeredActions(item);
  const auto n = static_cast<double>(actions.size());
  std::vector<double> widths;
  double sum = 0;
  for (const auto action : actions) {
    widths.push_back(wholeWidth(measurer, std::string(title(action)), metrics.type.action,
                                ui::FontWeight::Medium, 0));
    sum += widths.back();
  }
  double x = places.valueStarts;
  double padding = places.actionPadding;
  // The row's full width is its titles, a padding on both sides of each, and a fillet between
  // neighbours, so n actions have n - 1 fillets.
  if (places.valueStarts + sum + 2 * places.actionPadding * n + fillet * (n - 1) > right) {
    x = places.openedKeyStarts;
    // Shares the space left over among the 2n paddings. From 20 to 300 with three titles of 200 in
    // all and fillets of 4, that is (280 - 200 - 8) / 6 = 12.
    padding = std::floor((right - places.openedKeyStarts - sum - fillet * (n - 1)) / (2 * n));
    padding = std::min(std::max(padding, places.actionPaddingMin), places.actionPadding);
    // Still past the card's end at the least padding: the titles shrink
    // alike, each whole on its target, so the row keeps inside the card.
    const double room = right - places.openedKeyStarts - fillet * (n - 1) - 2 * padding * n;
    if (sum > 0 && room < sum) {
      // A point kept for each title, so rounding each width up keeps within the room.
      const double scale = std::max((room - n) / sum, places.actionTitleScaleMin);
      // With three titles of 200 in all and a room of 170, the scale is 167 / 200. Rounding up
      // adds less than 1 to each, so the sum stays under 170 unless the least scale takes over.
      for (double& w : widths) w = std::ceil(w * scale);
    }
  }
  const double y = cardBottom - places.openedBottom - places.actionHeight;
  std::vector<PileTarget> targets;
  targets.reserve(actions.size());
  for (std::size_t i = 0; i < actions.size(); ++i) {
    const double width = widths[i] + 2 * padding;
    targets.push_back(
        {PileHit{PileHit::Action{actions[i], item.id}}, {x, y, width, places.actionHeight}});
    x += width + fillet;
  }
  return targets;
}

std::vector<PileTarget> PileLayout::splitTargets(const ui::TextMeasurer& measurer,
                                                 const PileItem& item,
                                                 const PileScene::Split& split, ui::Rect card,
                                                 const PileMetrics& metrics) {
  const auto& places = metrics.places;
  const double size = metrics.type.action;
  // Centres the row in the card's foot: a foot of 40 and a height of 28 leave 6 above and below.
  const double y = card.maxY() - places.splitFoot + (places.splitFoot - places.actionHeight) / 2;
  double x = places.valueStarts +
             wholeWidth(measurer, std::string(splitAtEach), size, ui::FontWeight::Regular, 0);
  std::vector<PileTarget> targets;
  targets.reserve(kAllSplitAts.size() + 1);
  for (const auto at : kAllSplitAts) {
    const double width = 2 * places.actionPadding + wholeWidth(measurer, std::string(title(at)),
                                                               size, ui::FontWeight::Medium, 0);
    targets.push_back(
        {PileHit{PileHit::SplitAtHit{at, item.id}}, {x, y, width, places.actionHeight}});
    // No fillet is added, so neighbouring choices touch.
    x += width;
  }
  // The label names the number of pieces, so its width follows the split. The right edge is fixed
  // and the button grows leftwards.
  const double confirm =
      2 * places.actionPadding +
      wholeWidth(measurer, std::string(splitInto(static_cast<int64_t>(split.pieces.size()))), size,
                 ui::FontWeight::Semibold, 0);
  targets.push_back(
      {PileHit{PileHit::SplitConfirm{item.id}},
       {card.maxX() - places.trailingInset - confirm, y, confirm, places.actionHeight}});
  return targets;
}

std::vector<PileTarget> PileLayout::lidTargets(const ui::TextMeasurer& measurer,
                                               std::span<const LidCommand> listed, double x,
                                               double y, double width, bool menu,
                                               const PileMetrics& metrics) {
  const auto& places = metrics.places;
  std::vector<PileTarget> targets;
  targets.reserve(listed.size() + 1);
  double left = x + places.lidPaddingLeading + metrics.cap.inPlace + places.lidCapGap;
  const double top = y + (places.lidHeight - places.lidItemHeight) / 2;
  bool first = true;
  for (const auto command : listed) {
    const double words = wholeWidth(measurer, std::string(title(command)), metrics.type.value,
                                    ui::FontWeight::Medium, 0);
    // The first command has one padding and later ones two: words of 50 with a padding of 8 give
    // 58, then 66.
    const double w = words + (first ? 1 : 2) * places.lidItemPadding;
    targets.push_back({PileHit{PileHit::Command{command}}, {left, top, w, places.lidItemHeight}});
    left += w + metrics.notif.fillet;
    first = false;
  }
  if (menu) {
    targets.push_back({PileHit{PileHit::Bare::menu},
                       {x + width - places.lidPaddingTrailing - places.lidMenuButton,
                        y + (places.lidHeight - places.lidMenuButton) / 2, places.lidMenuButton,
                        places.lidMenuButton}});
  }
  return targets;
}

}  // namespace tavilune::kit

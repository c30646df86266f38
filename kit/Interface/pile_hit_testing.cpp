// What a point of the bar or the open pile means, whether it lies away from
// the pile, and where a carried card would land.
#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/Interface/pile_layout.h"

namespace tavilune::kit {
namespace {

// Static storage matters because hit() returns a pointer: an answer about the capsule outlives the
// layout, while one about a slot points into `slots` and lasts only while that vector is left
// alone.
const PileHit kNotif{PileHit::Bare::notif};
const PileHit kNotifButton{PileHit::Bare::notifButton};
const PileHit kFlowSwitch{PileHit::Bare::flowSwitch};
const PileHit kPasteNext{PileHit::Bare::pasteNext};

ui::Rect grown(const ui::Rect& rect, double by) {
  return rect.inset(-by, -by);
}

// The capsule's frame with the frames of the slots `counts` lets in.
template <typename Counts>
ui::Rect unionOf(const PileLayout& layout, Counts counts) {
  ui::Rect all = layout.capsule.frame;
  for (const auto& slot : layout.slots) {
    if (counts(slot)) all = all.unionWith(slot.frame);
  }
  return all;
}

}  // namespace

std::optional<std::string_view> PileLayout::CarrySpot::why() const {
  switch (kind) {
    case Kind::end:
      return "end";
    case Kind::nowhere:
      return "nowhere";
    default:
      return std::nullopt;
  }
}

// The capsule is asked first, so a slot that overlaps it never takes its points; within the frame,
// whatever is neither flow, paste nor button counts as notif.
const PileHit* PileLayout::hit(ui::Point point) const {
  if (capsule.frame.contains(point)) {
    if (capsule.flow.contains(point)) return &kFlowSwitch;
    if (capsule.paste.contains(point)) return &kPasteNext;
    if (capsule.button && capsule.button->contains(point)) return &kNotifButton;
    return &kNotif;
  }
  // Later slots lie in front: the walk follows the vector's order and doesn't read `z`.
  for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) {
    if (slot->opacity <= 0.5) continue;
    // The outset only widens this gate; a target outside the grown frame is never reached.
    if (!grown(slot->frame, slot->outset).contains(point)) continue;
    for (const auto& target : slot->targets) {
      if (target.rect.contains(point)) return &target.hit;
    }
    // A slot with no hit of its own lets the point fall through to the slot behind.
    if (slot->hit) return &*slot->hit;
  }
  return nullptr;
}

bool PileLayout::isBesideThePile(ui::Point point, double slack) const {
  // An outset can make a point outside the union a hit, so this check comes first.
  if (hit(point)) return false;
  return !grown(unionOf(*this, [](const PileSlot&) { return true; }), slack).contains(point);
}

bool PileLayout::hasLeft(ui::Point point, double margin) const {
  // Counting the carried card would stretch the union to wherever that card is, and a point on it
  // could never have left.
  const ui::Rect kept = unionOf(*this, [](const PileSlot& slot) { return slot.id != "carried"; });
  return !grown(kept, margin).contains(point);
}

int64_t PileLayout::carryIndex(ui::Point point, NotifPlacement::Side side, int64_t places,
                               const PileMetrics& metrics) {
  // Distance grows away from the bar on both sides: with a step of 40, y = −100 on the up side
  // gives floor(100 / 40) = 2.
  const double distance =
      side == NotifPlacement::Side::down ? point.y - metrics.notif.height : -point.y;
  const double each = metrics.places.carryingHeight + metrics.places.gapCarrying;
  // Caller-set metrics or a stray point must not reach the conversion.
  if (!std::isfinite(distance) || !(each > 0) || !std::isfinite(each)) return 0;
  // A negative count becomes 0, since clamp needs ordered bounds. The result may equal `places`,
  // which is one more than the last index.
  const double most = static_cast<double>(std::max<int64_t>(places, 0));
  return static_cast<int64_t>(std::clamp(std::floor(distance / each), 0.0, most));
}

PileLayout::CarrySpot PileLayout::carrySpot(ui::Point point, int64_t places,
                                            const PileMetrics& metrics) const {
  using Kind = CarrySpot::Kind;
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return {Kind::nowhere};
  // Comes before the frame check, which would otherwise answer end here too.
  if (capsule.notif.contains(point)) return {Kind::notif};
  if (capsule.frame.contains(point)) return {Kind::end};
  if (hasLeft(point, metrics.gesture.carryLeaves)) return {Kind::nowhere};
  const double each = metrics.places.carryingHeight + metrics.places.gapCarrying;
  // carryIndex would turn such a step into place 0, so it is refused beforehand.
  if (!(each > 0) || !std::isfinite(each)) return {Kind::nowhere};
  const bool over =
      side == NotifPlacement::Side::down ? point.y > metrics.notif.height : point.y < 0;
  if (!over) return {Kind::nowhere};
  return {Kind::place, carryIndex(point, side, places, metrics)};
}

ui::Rect PileLayout::bounds() const {
  return unionOf(*this, [](const PileSlot&) { return true; });
}

int64_t PileLayout::glassSurfaces() const {
  // The 1 is the capsule; a role not listed below counts as glass.
  int64_t surfaces = 1;
  for (const auto& slot : slots) {
    const auto& role = slot.role;
    const bool bare = role.is<PileSlot::Role::Between>() || role.is<PileSlot::Role::DeckName>() ||
                      role.is<PileSlot::Role::Empty>() || role.is<PileSlot::Role::Covered>() ||
                      role.is<PileSlot::Role::Rim>() || role.is<PileSlot::Role::Find>();
    if (!bare) ++surfaces;
  }
  return surfaces;
}

}  // namespace tavilune::kit

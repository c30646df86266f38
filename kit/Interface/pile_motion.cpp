// The bar beside the open pile, and whole layouts moved: pulled out of the
// bar, blended between two scroll positions, shifted for the give at an end.
#include <algorithm>
#include <cmath>

#include "kit/Interface/pile_layout.h"

namespace tavilune::kit {
namespace {

// Tells which pieces fade while the pile is pulled out. Rims share one role whatever card they
// belong to, so only the id prefix separates the more card's rims from a deck's.
bool isFarPiece(const PileSlot& slot) {
  return slot.role.is<PileSlot::Role::More>() || slot.role.is<PileSlot::Role::LidShapes>() ||
         slot.role.is<PileSlot::Role::Find>() || slot.role.is<PileSlot::Role::Lid>() ||
         (slot.role.is<PileSlot::Role::Rim>() && slot.id.starts_with("more#"));
}

// Targets are kept in the same coordinates as the frame, so both must move together or hits would
// land where the slot used to be.
void moveBy(PileSlot& slot, double dx, double dy) {
  slot.frame = slot.frame.offset(dx, dy);
  for (auto& target : slot.targets) target.rect = target.rect.offset(dx, dy);
}

// Does not clamp t; blend calls it only with t between 0 and 1.
double mix(double a, double b, double t) {
  return a + t * (b - a);
}

}  // namespace

// Lays the bar out with x = 0 at the left edge of the message part, so whatever sits left of it
// has negative x. Without a travel the end zones have their full width.
PileCapsule PileLayout::capsuleFor(const PileScene& scene, const PileMetrics& metrics) {
  const auto& notif = metrics.notif;
  double zone = notif.endZone;
  if (scene.travel) {
    // The zones widen in proportion to the pull. With a full zone of 108 reached over 160, a
    // travel of 80 gives 54; a negative travel gives 0 and a longer one stays at 108.
    zone = std::min(notif.endZone,
                    std::max(0.0, *scene.travel) * notif.endZone / metrics.gesture.pullWidensOver);
  }
  // A fillet is never wider than its zone, so both close to nothing together at the start of a
  // pull.
  const double f = std::min(zone, notif.fillet);
  const double w = notif.widthNext;
  double pasteX = 0, flowX = 0;
  std::vector<double> fillets;
  // The fillets are listed by their left edges, from left to right. With both ends the order is
  // flow, message, paste; on one side, paste stays next to the message and flow lies outside it.
  switch (scene.ends) {
    case PileScene::Ends::both:
      pasteX = w + f;
      flowX = -f - zone;
      fillets = {-f, w};
      break;
    case PileScene::Ends::left:
      pasteX = -f - zone;
      flowX = -2 * f - 2 * zone;
      fillets = {-2 * f - zone, -f};
      break;
    case PileScene::Ends::right:
      pasteX = w + f;
      flowX = w + 2 * f + zone;
      fillets = {w, w + f + zone};
      break;
  }
  PileCapsule capsule;
  capsule.notif = {0, 0, w, notif.height};
  capsule.flow = {flowX, 0, zone, notif.height};
  capsule.paste = {pasteX, 0, zone, notif.height};
  capsule.frame = capsule.notif.unionWith(capsule.flow).unionWith(capsule.paste);
  capsule.fillets = std::move(fillets);
  capsule.zone = zone;
  capsule.showsWords = zone >= notif.endZoneWords;
  capsule.switchFrame = {flowX + notif.endZoneLeading, (notif.height - metrics.toggle.height) / 2,
                         metrics.toggle.width, metrics.toggle.height};
  return capsule;
}

std::vector<PileSlot> PileLayout::pulled(std::vector<PileSlot> slots, double travel, bool up,
                                         const PileMetrics& metrics) {
  for (auto& slot : slots) {
    // The distance from the bar to the slot's far edge: its top when the pile opens up, its bottom
    // when it opens down.
    const double d = up ? -slot.frame.minY() : slot.frame.maxY() - metrics.notif.height;
    // Only the part beyond the travel is pushed back. A far edge at 231 with a travel of 100 moves
    // 131 toward the bar; slots already within the pull stay put.
    const double s = std::max(0.0, d - travel);
    moveBy(slot, 0, up ? s : -s);
    if (isFarPiece(slot)) {
      slot.opacity = std::clamp(1 - s / metrics.gesture.pullFadeOver, 0.0, 1.0);
    }
  }
  return slots;
}

PileLayout PileLayout::blend(const PileLayout& a, const PileLayout& b, double t) {
  // Written as a negation so that NaN also returns the first layout.
  if (!(t > 0)) return a;
  if (t >= 1) return b;
  const bool fromA = t < 0.5;
  // Whatever cannot be blended comes whole from the nearer layout; at exactly 0.5 that is b.
  const PileLayout& base = fromA ? a : b;
  const PileLayout& other = fromA ? b : a;
  // Only a few dozen slots: a scan finds a pair as fast as a table would.
  auto find = [](const PileLayout& layout, const std::string& id) -> const PileSlot* {
    for (const auto& slot : layout.slots) {
      if (slot.id == id) return &slot;
    }
    return nullptr;
  };
  PileLayout result;
  result.capsule = base.capsule;
  result.maxScroll = base.maxScroll;
  result.side = base.side;
  result.reach = mix(a.reach, b.reach, t);
  result.slots.reserve(base.slots.size() + other.slots.size());
  for (const auto& slot : base.slots) {
    PileSlot made = slot;
    if (const PileSlot* paired = find(other, slot.id)) {
      // Puts the pair back in a-to-b order, since t always runs that way whichever layout is the
      // base.
      const PileSlot& A = fromA ? slot : *paired;
      const PileSlot& B = fromA ? *paired : slot;
      const ui::Rect frame{mix(A.frame.x, B.frame.x, t), mix(A.frame.y, B.frame.y, t),
                           mix(A.frame.width, B.frame.width, t),
                           mix(A.frame.height, B.frame.height, t)};
      // Targets keep the base slot's sizes and their offsets within it; they follow the blended
      // origin but do not stretch with the frame.
      for (auto& target : made.targets) {
        target.rect = target.rect.offset(frame.x - slot.frame.x, frame.y - slot.frame.y);
      }
      made.frame = frame;
      made.radius = mix(A.radius, B.radius, t);
      made.opacity = mix(A.opacity, B.opacity, t);
    } else {
      // Multiplying keeps a slot's own transparency while it fades: a's slots go out with 1 - t,
      // b's come in with t.
      made.opacity *= fromA ? (1 - t) : t;
    }
    result.slots.push_back(std::move(made));
  }
  for (const auto& slot : other.slots) {
    if (find(base, slot.id)) continue;
    PileSlot made = slot;
    made.opacity *= fromA ? t : (1 - t);
    result.slots.push_back(std::move(made));
  }
  // The second group was appended at the end, so drawing order has to be restored. Paired slots
  // carry the base's z, and the stable sort keeps equal ones in the order they were added.
  std::stable_sort(result.slots.begin(), result.slots.end(),
                   [](const PileSlot& x, const PileSlot& y) { return x.z < y.z; });
  return result;
}

PileLayout PileLayout::shifted(double d) const {
  if (d == 0) return *this;
  PileLayout moved = *this;
  // Positive d leads away from the bar, which is toward smaller y when the pile opens up. The
  // capsule does not move.
  const double dy = side == NotifPlacement::Side::up ? -d : d;
  for (auto& slot : moved.slots) moveBy(slot, 0, dy);
  return moved;
}

}  // namespace tavilune::kit

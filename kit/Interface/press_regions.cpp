/*
 * Turns a pile layout into the rectangles that catch presses. The open pile goes through pieces,
 * two merges of overlapping pieces, a sort from top to bottom and closeGaps; the closed bar is a
 * single region. All of that works from the zone's top-left corner with y down; onScreen then
 * flips to screen coordinates with y up, and cutting removes a hole there. Order matters to the
 * end, since region returns the first rectangle holding a point.
 */
#include "kit/Interface/press_regions.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "base/overloaded.h"

namespace tavilune::kit::PressRegions {

namespace {

// The bar's id both closed and open; closeGaps finds the bar by it.
constexpr const char* kCapsule = "capsule";
// Overlaps this thin or thinner are rounding, not pieces on top of each other.
constexpr double kOverlapSlack = 0.01;

bool overlap(const ui::Rect& a, const ui::Rect& b) {
  const double width = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
  const double height = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
  return width > kOverlapSlack && height > kOverlapSlack;
}

// The smallest rectangle around both, which may also cover ground that neither had.
ui::Rect holding(const ui::Rect& a, const ui::Rect& b) {
  const double left = std::min(a.minX(), b.minX());
  const double top = std::min(a.minY(), b.minY());
  return {left, top, std::max(a.maxX(), b.maxX()) - left, std::max(a.maxY(), b.maxY()) - top};
}

double area(const ui::Rect& r) {
  return r.width * r.height;
}

// Slots at half opacity or less take no presses, even with a hit or targets.
bool touchable(const PileSlot& slot) {
  return slot.opacity > 0.5 && (slot.hit || !slot.targets.empty());
}

// Overlapping pieces, largest first, go into the first kept region they meet.
std::vector<PressRegion> firstMerge(std::vector<PressRegion> pieces) {
  // Largest first, so a merged region keeps the id and name of its largest piece. The stable sort
  // leaves equal areas in layout order.
  std::stable_sort(pieces.begin(), pieces.end(),
                   [](const auto& a, const auto& b) { return area(a.rect) > area(b.rect); });
  std::vector<PressRegion> kept;
  for (auto& piece : pieces) {
    auto into = std::find_if(kept.begin(), kept.end(),
                             [&](const auto& k) { return overlap(k.rect, piece.rect); });
    if (into == kept.end()) {
      kept.push_back(std::move(piece));
    } else {
      // Only the first region met grows. If the piece also touches another one, or the growth
      // reaches it, secondMerge joins them.
      into->rect = holding(into->rect, piece.rect);
    }
  }
  return kept;
}

// Regions grown by the first merge may now overlap one another.
void secondMerge(std::vector<PressRegion>& kept) {
  // Starts over after each merge, because a grown region can reach one already passed and the
  // erase shifts the indices. It ends because every merge removes a region.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < kept.size() && !merged; ++i) {
      for (std::size_t j = i + 1; j < kept.size(); ++j) {
        if (!overlap(kept[i].rect, kept[j].rect)) continue;
        kept[i].rect = holding(kept[i].rect, kept[j].rect);
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
        break;
      }
    }
  }
}

// Every test reads the regions as sorted; the changes go to `joined`.
std::vector<PressRegion> closeGaps(const std::vector<PressRegion>& sorted) {
  std::vector<PressRegion> joined = sorted;
  std::vector<PressRegion> bridges;
  for (std::size_t u = 0; u < sorted.size(); ++u) {
    for (std::size_t l = 0; l < sorted.size(); ++l) {
      if (u == l) continue;
      const ui::Rect& upper = sorted[u].rect;
      const ui::Rect& lower = sorted[l].rect;
      // Both orders of a pair are tried, but only the one with upper really above gives a positive
      // gap. Touching or overlapping regions need no closing.
      const double gap = lower.minY() - upper.maxY();
      const double spanLeft = std::max(upper.minX(), lower.minX());
      const double spanRight = std::min(upper.maxX(), lower.maxX());
      if (!(gap > 0 && gap <= joins && spanRight - spanLeft > 0)) continue;
      // The narrower region grows, so nothing beyond its width is covered. With upper at x 0 to
      // 320, y 0 to 44, and lower at x 10 to 310, y 50 to 90, a gap of 6 within joins makes lower
      // start at 44.
      if (upper.minX() <= lower.minX() && lower.maxX() <= upper.maxX()) {
        ui::Rect& grown = joined[l].rect;
        const double bottom = grown.maxY();
        // Another pair may have raised this region already; the minimum keeps the higher edge, as
        // the maximum below keeps the lower one.
        const double top = std::min(upper.maxY(), grown.minY());
        grown = {lower.x, top, lower.width, bottom - top};
      } else if (lower.minX() <= upper.minX() && upper.maxX() <= lower.maxX()) {
        ui::Rect& grown = joined[u].rect;
        const double bottom = std::max(grown.maxY(), lower.minY());
        grown = {upper.x, grown.y, upper.width, bottom - grown.y};
      } else {
        // Neither spans the other, so growing one would cover ground beside the gap. A separate
        // region fills just the shared width.
        bridges.push_back({"gap:" + sorted[u].id + ":" + sorted[l].id,
                           "gap",
                           {spanLeft, upper.maxY(), spanRight - spanLeft, gap}});
      }
    }
  }
  const auto bar =
      std::find_if(joined.begin(), joined.end(), [](const auto& r) { return r.id == kCapsule; });
  // Pieces above the bar sort before it; the rotation brings it to the front and keeps the others
  // in order, so region finds the bar first.
  if (bar != joined.end()) std::rotate(joined.begin(), bar, bar + 1);
  // Bridges go last, so a real piece wins wherever one overlaps a bridge.
  joined.insert(joined.end(), std::make_move_iterator(bridges.begin()),
                std::make_move_iterator(bridges.end()));
  return joined;
}

}  // namespace

// Names the kind of piece, not the single slot: several roles share "lid", and only places carry
// their number. The slot's id tells regions apart.
std::string name(const PileSlot& slot) {
  using Role = PileSlot::Role;
  return std::visit(
      base::overloaded{
          [&](const Role::Place&) { return "place" + std::to_string(slot.place); },
          [](const Role::Opened&) { return std::string("opened"); },
          [](const Role::Splitting&) { return std::string("splitting"); },
          [](const Role::Between&) { return std::string("pill"); },
          [](const Role::DeckName&) { return std::string("deckName"); },
          [](const Role::More&) { return std::string("more"); },
          [](const Role::LidCard&) { return std::string("lid"); },
          [](const Role::Forward& f) {
            return std::string(f.part == ForwardPart::head ? "forwardHead" : "forwardLand");
          },
          [](const Role::LidShapes&) { return std::string("lid"); },
          [](const Role::Landing&) { return std::string("land"); },
          [](const Role::Empty&) { return std::string("empty"); },
          [](const Role::Carried&) { return std::string("carried"); },
          [](const Role::Covered&) { return std::string("covered"); },
          [](const Role::Rim&) { return std::string("rim"); },
          [](const Role::Find&) { return std::string("find"); },
          [](const Role::Lid&) { return std::string("lid"); },
      },
      slot.role.value);
}

std::vector<PressRegion> closed(ui::Size size) {
  return {{kCapsule, "notif", {0, 0, size.width, size.height}}};
}

// The bar comes first, whatever the slots hold; open relies on that.
std::vector<PressRegion> pieces(const PileLayout& layout) {
  std::vector<PressRegion> made{{kCapsule, kCapsule, layout.capsule.frame}};
  for (const auto& slot : layout.slots) {
    if (!touchable(slot)) continue;
    // The negative inset grows the frame: an outset of 4 adds 4 on each side.
    made.push_back({slot.id, name(slot), slot.frame.inset(-slot.outset, -slot.outset)});
  }
  return made;
}

std::vector<PressRegion> open(const PileLayout& layout) {
  auto all = pieces(layout);
  // Taken out before the merges, so a piece lying over the bar neither grows it nor swallows its
  // id.
  PressRegion bar = std::move(all.front());
  all.erase(all.begin());
  auto kept = firstMerge(std::move(all));
  secondMerge(kept);
  kept.insert(kept.begin(), std::move(bar));
  std::stable_sort(kept.begin(), kept.end(),
                   [](const auto& a, const auto& b) { return a.rect.minY() < b.rect.minY(); });
  return closeGaps(kept);
}

std::vector<PressRegion> onScreen(const std::vector<PressRegion>& regions, ui::Rect zone) {
  std::vector<PressRegion> moved;
  moved.reserve(regions.size());
  // Layout y runs down from here. With a zone top of 84, a region from y -30 to -10 lands between
  // 94 and 114 on the screen.
  const double zoneTop = zone.maxY();
  for (const auto& r : regions) {
    // Edges round outwards to whole points, so no part of a piece is lost. Two pieces sharing a
    // fractional edge may then overlap by a point.
    const double left = std::floor(zone.minX() + r.rect.minX());
    const double right = std::ceil(zone.minX() + r.rect.maxX());
    const double bottom = std::floor(zoneTop - r.rect.maxY());
    const double top = std::ceil(zoneTop - r.rect.minY());
    moved.push_back({r.id, r.name, {left, bottom, right - left, top - bottom}});
  }
  return moved;
}

std::vector<PressRegion> cutting(const std::vector<PressRegion>& regions, ui::Rect hole) {
  std::vector<PressRegion> left;
  left.reserve(regions.size());
  for (const auto& region : regions) {
    const ui::Rect& r = region.rect;
    const ui::Rect i = r.intersection(hole);
    if (i.isEmpty()) {
      left.push_back(region);
      continue;
    }
    // Two full-width strips below and above the hole, then the parts left and right of it. For a
    // region 100 by 50 and a hole at x 20 to 60, y 10 to 30, they measure 100 by 10, 100 by 20, 20
    // by 20 and 40 by 20.
    const ui::Rect parts[] = {
        {r.minX(), r.minY(), r.width, i.minY() - r.minY()},
        {r.minX(), i.maxY(), r.width, r.maxY() - i.maxY()},
        {r.minX(), i.minY(), i.minX() - r.minX(), i.height},
        {i.maxX(), i.minY(), r.maxX() - i.maxX(), i.height},
    };
    for (std::size_t n = 0; n < std::size(parts); ++n) {
      if (parts[n].width > 0 && parts[n].height > 0) {
        // The number belongs to the side, so a strip keeps its id when others are empty. A region
        // wholly inside the hole leaves nothing.
        left.push_back({region.id + "#" + std::to_string(n), region.name, parts[n]});
      }
    }
  }
  return left;
}

std::optional<PressRegion> region(ui::Point point, const std::vector<PressRegion>& regions) {
  const auto found = std::find_if(regions.begin(), regions.end(),
                                  [&](const auto& r) { return r.rect.contains(point); });
  if (found == regions.end()) return std::nullopt;
  return *found;
}

}  // namespace tavilune::kit::PressRegions

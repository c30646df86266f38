#include "ui/picture_damage.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace tavilune::ui {

namespace {

// How far ahead a changed drawing is looked past for the next one both
// records share.
constexpr std::size_t kLookAhead = 32;
constexpr std::size_t kMostBoxes = 32;
// Past this share of the picture, drawing it all is cheaper.
constexpr double kMostShare = 0.6;

bool isEmpty(const PixelBox& b) { return b.x1 <= b.x0 || b.y1 <= b.y0; }

bool meets(const PixelBox& a, const PixelBox& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

bool holds(const PixelBox& outer, const PixelBox& inner) {
  return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

PixelBox joined(const PixelBox& a, const PixelBox& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The damage as boxes that may overlap, drawn again in one pass through
// all of them: joining them into their bounding box would reach blurs that
// none of them meets.
class Damage {
 public:
  Damage(int width, int height) : picture_{0, 0, width, height} {}

  void add(PixelBox box) {
    box = {std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, picture_.x1), std::min(box.y1, picture_.y1)};
    if (isEmpty(box) || std::any_of(boxes_.begin(), boxes_.end(), [&box](const PixelBox& b) { return holds(b, box); }))
      return;
    std::erase_if(boxes_, [&box](const PixelBox& b) { return holds(box, b); });
    boxes_.push_back(box);
    if (boxes_.size() > kMostBoxes) {
      PixelBox all = boxes_.front();
      for (const auto& b : boxes_) all = joined(all, b);
      boxes_ = {all};
    }
  }

  // Whether `box` meets the damage without lying inside one of its boxes.
  bool cuts(const PixelBox& box) const {
    const bool met = std::any_of(boxes_.begin(), boxes_.end(), [&box](const PixelBox& b) { return meets(b, box); });
    return met && std::none_of(boxes_.begin(), boxes_.end(), [&box](const PixelBox& b) { return holds(b, box); });
  }

  const std::vector<PixelBox>& boxes() const { return boxes_; }
  // The share of the picture they cover, each pixel once: slab by slab
  // between the boxes' left and right edges.
  double share() const {
    std::vector<int> xs;
    for (const auto& b : boxes_) xs.insert(xs.end(), {b.x0, b.x1});
    std::sort(xs.begin(), xs.end());
    double area = 0;
    std::vector<std::pair<int, int>> spans;
    for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
      if (xs[k] == xs[k + 1]) continue;
      spans.clear();
      for (const auto& b : boxes_)
        if (b.x0 <= xs[k] && xs[k + 1] <= b.x1) spans.emplace_back(b.y0, b.y1);
      std::sort(spans.begin(), spans.end());
      int covered = 0, reached = std::numeric_limits<int>::min();
      for (const auto& [top, bottom] : spans) {
        covered += std::max(0, bottom - std::max(top, reached));
        reached = std::max(reached, bottom);
      }
      area += double(xs[k + 1] - xs[k]) * covered;
    }
    return area / (double(picture_.x1) * picture_.y1);
  }

 private:
  PixelBox picture_;
  std::vector<PixelBox> boxes_;
};

}  // namespace

std::optional<std::vector<PixelBox>> pictureDamage(const DrawingRecord& before, const DrawingRecord& after, int width,
                                                   int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  Damage damage(width, height);
  const auto& old = before.items;
  const auto& now = after.items;
  auto same = [&](std::size_t i, std::size_t j) { return before.same(old[i], after, now[j]); };
  // Drawings both records hold in the same order paint the same pixels
  // wherever no other drawing touches: only the rest is damage.
  std::size_t i = 0, j = 0;
  while (i < old.size() && j < now.size()) {
    if (same(i, j)) {
      ++i, ++j;
      continue;
    }
    std::size_t skipOld = 0, skipNew = 0;
    for (std::size_t k = 1; k <= kLookAhead && !skipOld && !skipNew; ++k) {
      if (j + k < now.size() && same(i, j + k)) skipNew = k;
      else if (i + k < old.size() && same(i + k, j)) skipOld = k;
    }
    if (!skipOld && !skipNew) skipOld = skipNew = 1;  // one drawing changed in place
    for (; skipOld; --skipOld) damage.add(old[i++].box);
    for (; skipNew; --skipNew) damage.add(now[j++].box);
  }
  for (; i < old.size(); ++i) damage.add(old[i].box);
  for (; j < now.size(); ++j) damage.add(now[j].box);
  // A blur drawn under a clip that cuts it would blur only part of what it
  // holds: every blur the damage meets is drawn again whole.
  for (bool grew = !damage.boxes().empty(); grew;) {
    grew = false;
    for (const auto& item : now)
      if (item.whole && !isEmpty(item.box) && damage.cuts(item.box)) {
        damage.add(item.box);
        grew = true;
      }
  }
  if (damage.share() > kMostShare) return std::nullopt;
  return damage.boxes();
}

}  // namespace tavilune::ui

#include "kit/Destination/reading_order.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/Destination/standardized_rect.h"

namespace tavilune::kit {

namespace {

constexpr double kRowShare = 0.5;

// A coordinate that is not a number sorts after every other, so the sorts
// stay a total order whatever another application reports.
double sortKey(double value) {
  return std::isnan(value) ? std::numeric_limits<double>::infinity() : value;
}

bool framesShareARow(const ui::Rect& a, const ui::Rect& b) {
  const double overlap = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
  const double threshold = kRowShare * std::min(a.height, b.height);
  return threshold <= overlap;
}

}  // namespace

bool ReadingOrder::sharesARow(const ui::Rect& a, const ui::Rect& b) {
  return framesShareARow(standardized(a), standardized(b));
}

std::vector<std::vector<std::size_t>> ReadingOrder::rowPositions(
    const std::vector<ui::Rect>& frames, bool rightToLeft) {
  std::vector<ui::Rect> standard;
  standard.reserve(frames.size());
  for (const ui::Rect& frame : frames) standard.push_back(standardized(frame));

  std::vector<std::size_t> byTop(frames.size());
  for (std::size_t i = 0; i < byTop.size(); ++i) byTop[i] = i;
  std::stable_sort(byTop.begin(), byTop.end(), [&](std::size_t a, std::size_t b) {
    const double ya = sortKey(standard[a].minY());
    const double yb = sortKey(standard[b].minY());
    if (ya != yb) return ya < yb;
    return a < b;
  });

  // Each item is compared with the first of the last row only, so a tall
  // first item gathers items that do not overlap one another.
  std::vector<std::vector<std::size_t>> rows;
  for (const std::size_t at : byTop) {
    if (rows.empty() || !framesShareARow(standard[rows.back().front()], standard[at])) {
      rows.push_back({at});
    } else {
      rows.back().push_back(at);
    }
  }

  for (std::vector<std::size_t>& row : rows) {
    // Members keep the order they joined in when their left edges are equal.
    std::vector<std::pair<std::size_t, std::size_t>> joined;  // (place in row, position)
    joined.reserve(row.size());
    for (std::size_t i = 0; i < row.size(); ++i) joined.emplace_back(i, row[i]);
    std::stable_sort(joined.begin(), joined.end(), [&](const auto& a, const auto& b) {
      const double xa = sortKey(standard[a.second].minX());
      const double xb = sortKey(standard[b.second].minX());
      if (xa != xb) return (xa < xb) != rightToLeft;
      return a.first < b.first;
    });
    for (std::size_t i = 0; i < row.size(); ++i) row[i] = joined[i].second;
  }
  return rows;
}

}  // namespace tavilune::kit

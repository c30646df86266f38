// Items on the screen in the order a person reads them: rows from top to
// bottom, each from left to right (or right to left). Frames are in screen
// coordinates with y growing downward.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "ui/geometry.h"

namespace tavilune::kit {

struct ReadingOrder {
  // Whether two frames belong to one row: they overlap vertically by at
  // least half the smaller height.
  static bool sharesARow(const ui::Rect& a, const ui::Rect& b);

  // The positions of `frames` grouped into rows, top row first, each row in
  // reading order. Every position appears once; no row is empty.
  static std::vector<std::vector<std::size_t>> rowPositions(const std::vector<ui::Rect>& frames,
                                                            bool rightToLeft);

  template <typename Item, typename FrameOf>
  static std::vector<std::vector<Item>> rows(const std::vector<Item>& items, bool rightToLeft,
                                             FrameOf frame) {
    std::vector<std::vector<Item>> grouped;
    for (const std::vector<std::size_t>& row : rowPositions(framesOf(items, frame), rightToLeft)) {
      std::vector<Item>& out = grouped.emplace_back();
      out.reserve(row.size());
      for (const std::size_t at : row) out.push_back(items[at]);
    }
    return grouped;
  }

  template <typename Item, typename FrameOf>
  static std::vector<Item> sorted(const std::vector<Item>& items, bool rightToLeft, FrameOf frame) {
    std::vector<Item> out;
    out.reserve(items.size());
    for (const std::vector<std::size_t>& row : rowPositions(framesOf(items, frame), rightToLeft)) {
      for (const std::size_t at : row) out.push_back(items[at]);
    }
    return out;
  }

 private:
  template <typename Item, typename FrameOf>
  static std::vector<ui::Rect> framesOf(const std::vector<Item>& items, FrameOf& frame) {
    std::vector<ui::Rect> frames;
    frames.reserve(items.size());
    for (const Item& item : items) frames.push_back(frame(item));
    return frames;
  }
};

}  // namespace tavilune::kit

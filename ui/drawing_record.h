// What one picture drew, as a list of drawings each with the box of device
// pixels it may touch and the exact bytes of everything its pixels depend
// on, so two pictures can be compared drawing by drawing without painting.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/drawn_area.h"
#include "ui/image.h"

namespace tavilune::ui {

struct DrawingRecord {
  struct Item {
    std::size_t begin = 0, end = 0;  // its bytes
    std::size_t imagesBegin = 0, imagesEnd = 0;  // the images it paints
    std::size_t hash = 0;  // of its bytes, to tell most differences at once
    PixelBox box;          // clipped to the picture; empty when it shows nowhere
    // It blurs what it holds: drawn under a clip that cuts through it, it
    // would blur less than all of it, so it is drawn whole or not at all.
    bool whole = false;
  };
  std::string bytes;
  std::vector<Item> items;
  // Kept alive so that an image's identity is not taken by another.
  std::vector<Image> images;

  std::string_view bytesOf(const Item& item) const {
    return std::string_view(bytes).substr(item.begin, item.end - item.begin);
  }
  // Whether an item of this record draws what an item of `other` draws.
  bool same(const Item& mine, const DrawingRecord& other, const Item& theirs) const;
};

}  // namespace tavilune::ui

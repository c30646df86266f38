// A picture's pixels on pages the system has not handed out yet. Drawing
// faults each such page in where it first reaches it, and twice where it
// reads a pixel before writing it (blending over it maps the shared page of
// zeros, and the write then copies it and flushes every core's view of the
// page): a window's first frame spent a quarter of its time there. Before
// drawing reaches rows of such a picture, their pages are asked for at once,
// writable, in one call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ui/drawn_area.h"

namespace tavilune::ui {

class FreshPages {
 public:
  // Over `height` rows `stride` bytes apart from `data`; a picture whose
  // pages may already be held (`fresh` false) asks for nothing.
  FreshPages(std::uint8_t* data, int stride, int height, bool fresh);

  // Device pixels `box` are about to be drawn: the pages under its rows not
  // asked for yet are, those between its rows only where the box is nearly
  // as wide as a row, so hardly a page it does not reach is held. A row
  // asked for by a narrower box before is not asked for again.
  void ready(const PixelBox& box);

 private:
  std::uint8_t* data_;
  std::size_t stride_;
  int height_;
  // Rows whose pages were asked for; empty for a picture not fresh.
  std::vector<bool> asked_;
};

}  // namespace tavilune::ui

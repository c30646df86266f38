#include "ui/fresh_pages.h"

#include <sys/mman.h>

#include <algorithm>

namespace tavilune::ui {

namespace {

constexpr std::uintptr_t kPage = 4096;

}  // namespace

FreshPages::FreshPages(std::uint8_t* data, int stride, int height, bool fresh)
    : data_(data), stride_(static_cast<std::size_t>(std::max(stride, 0))), height_(std::max(height, 0)) {
  if (fresh && data_ && stride_ > 0) asked_.assign(static_cast<std::size_t>(height_), false);
}

void FreshPages::ready(const PixelBox& box) {
  if (asked_.empty()) return;
  const int y0 = std::clamp(box.y0, 0, height_), y1 = std::clamp(box.y1, 0, height_);
  const long rowPixels = static_cast<long>(stride_ / 4);  // pixels are 4 bytes
  const auto x0 = static_cast<std::size_t>(std::clamp<long>(box.x0, 0, rowPixels));
  const auto x1 = static_cast<std::size_t>(std::clamp<long>(box.x1, 0, rowPixels));
  if (x1 <= x0) return;
  // Where a row's box ends two pages or more before the next row's begins,
  // each row's pages are asked for alone, so none between them is held.
  const bool rowByRow = stride_ - 4 * (x1 - x0) >= 2 * kPage;
  const auto ask = [this, x0, x1](int from, int to) {
    const auto first = reinterpret_cast<std::uintptr_t>(data_ + stride_ * static_cast<std::size_t>(from) + 4 * x0);
    const auto last = reinterpret_cast<std::uintptr_t>(data_ + stride_ * static_cast<std::size_t>(to - 1) + 4 * x1);
    const std::uintptr_t start = first & ~(kPage - 1), end = (last + kPage - 1) & ~(kPage - 1);
    // A system without the call faults the pages in as before.
    ::madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
  };
  for (int y = y0; y < y1;) {
    if (asked_[static_cast<std::size_t>(y)]) {
      ++y;
      continue;
    }
    int end = y;
    while (end < y1 && !asked_[static_cast<std::size_t>(end)]) asked_[static_cast<std::size_t>(end++)] = true;
    if (rowByRow) {
      for (int row = y; row < end; ++row) ask(row, row + 1);
    } else {
      ask(y, end);
    }
    y = end;
  }
}

}  // namespace tavilune::ui

#include "ui/blur.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tavilune::ui {

namespace {

// Widths of three boxes whose succession approximates a Gaussian of `sigma`.
std::vector<int> boxWidths(double sigma) {
  const double ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
  int low = static_cast<int>(std::floor(ideal));
  if (low % 2 == 0) --low;
  const int high = low + 2;
  const double m = std::round((12 * sigma * sigma - 3.0 * low * low - 4.0 * 3 * low - 3 * 3) /
                              (-4.0 * low - 4));
  std::vector<int> out;
  for (int i = 0; i < 3; ++i) out.push_back(i < m ? low : high);
  return out;
}

// One box pass along a line of `n` samples with stride `step`, transparent
// beyond the ends.
void boxLine(const std::uint8_t* in, std::uint8_t* out, int n, int step, int radius) {
  const int window = 2 * radius + 1;
  for (int c = 0; c < 4; ++c) {
    int sum = 0;
    for (int i = -radius; i <= radius; ++i)
      if (i >= 0 && i < n) sum += in[i * step + c];
    for (int i = 0; i < n; ++i) {
      out[i * step + c] = static_cast<std::uint8_t>((sum + window / 2) / window);
      const int add = i + radius + 1;
      const int drop = i - radius;
      if (add < n) sum += in[add * step + c];
      if (drop >= 0) sum -= in[drop * step + c];
    }
  }
}

}  // namespace

double blurSigma(double radius) { return radius; }

void blurImageSurface(cairo_surface_t* surface, double sigmaPixels) {
  if (sigmaPixels < 0.25) return;
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::uint8_t* data = cairo_image_surface_get_data(surface);
  if (!data || width <= 0 || height <= 0) return;
  std::vector<std::uint8_t> tmp(static_cast<size_t>(std::max(width, height)) * 4);
  std::vector<std::uint8_t> line(tmp.size());
  for (int box : boxWidths(sigmaPixels)) {
    const int radius = (box - 1) / 2;
    if (radius <= 0) continue;
    for (int y = 0; y < height; ++y) {
      std::uint8_t* row = data + static_cast<size_t>(y) * stride;
      std::copy(row, row + width * 4, line.begin());
      boxLine(line.data(), tmp.data(), width, 4, radius);
      std::copy(tmp.begin(), tmp.begin() + width * 4, row);
    }
    for (int x = 0; x < width; ++x) {
      for (int y = 0; y < height; ++y)
        std::copy_n(data + static_cast<size_t>(y) * stride + x * 4, 4, line.begin() + y * 4);
      boxLine(line.data(), tmp.data(), height, 4, radius);
      for (int y = 0; y < height; ++y)
        std::copy_n(tmp.begin() + y * 4, 4, data + static_cast<size_t>(y) * stride + x * 4);
    }
  }
  cairo_surface_mark_dirty(surface);
}

}  // namespace tavilune::ui

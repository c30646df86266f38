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

// Dividing a box's sum by its window as a multiply and a shift.
struct Divider {
  explicit Divider(int window) : half(static_cast<std::uint64_t>(window / 2)),
                                 scale((std::uint64_t{1} << 32) / static_cast<std::uint64_t>(window)) {}
  std::uint8_t operator()(std::uint32_t sum) const {
    return static_cast<std::uint8_t>(((sum + half) * scale) >> 32);
  }
  std::uint64_t half;
  std::uint64_t scale;
};

// One box pass along a row of `n` pixels of `C` channels, transparent beyond
// the ends; the channels move together.
template <int C>
void boxRow(const std::uint8_t* in, std::uint8_t* out, int n, int radius, const Divider& divide) {
  std::uint32_t sum[C] = {};
  for (int i = 0; i <= radius && i < n; ++i)
    for (int c = 0; c < C; ++c) sum[c] += in[i * C + c];
  for (int i = 0; i < n; ++i) {
    for (int c = 0; c < C; ++c) out[i * C + c] = divide(sum[c]);
    const int add = i + radius + 1;
    const int drop = i - radius;
    if (add < n)
      for (int c = 0; c < C; ++c) sum[c] += in[add * C + c];
    if (drop >= 0)
      for (int c = 0; c < C; ++c) sum[c] -= in[drop * C + c];
  }
}

}  // namespace

double blurSigma(double radius) { return radius; }

int blurShrinking(double sigmaPixels) {
  int factor = 1;
  while (sigmaPixels / factor > 4 && factor < 16) factor *= 2;
  return factor;
}

void boxBlur(cairo_surface_t* surface, double sigmaPixels) {
  if (sigmaPixels < 0.25) return;
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::uint8_t* data = cairo_image_surface_get_data(surface);
  if (!data || width <= 0 || height <= 0) return;
  // A coverage picture (A8) has one channel a pixel; a colour picture four.
  const int channels = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_A8 ? 1 : 4;
  const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(channels);
  std::vector<std::uint8_t> line(rowBytes), out(rowBytes * static_cast<size_t>(height));
  std::vector<std::uint32_t> sums(rowBytes);
  auto rowAt = [&](int y) { return data + static_cast<size_t>(y) * stride; };
  for (int box : boxWidths(sigmaPixels)) {
    const int radius = (box - 1) / 2;
    if (radius <= 0) continue;
    const Divider divide(2 * radius + 1);
    // Along each row.
    for (int y = 0; y < height; ++y) {
      std::copy(rowAt(y), rowAt(y) + rowBytes, line.begin());
      if (channels == 1)
        boxRow<1>(line.data(), rowAt(y), width, radius, divide);
      else
        boxRow<4>(line.data(), rowAt(y), width, radius, divide);
    }
    // Down the columns, all at once, row by row.
    std::fill(sums.begin(), sums.end(), 0);
    for (int y = 0; y <= radius && y < height; ++y) {
      const std::uint8_t* r = rowAt(y);
      for (size_t i = 0; i < rowBytes; ++i) sums[i] += r[i];
    }
    for (int y = 0; y < height; ++y) {
      std::uint8_t* o = out.data() + static_cast<size_t>(y) * rowBytes;
      for (size_t i = 0; i < rowBytes; ++i) o[i] = divide(sums[i]);
      if (y + radius + 1 < height) {
        const std::uint8_t* add = rowAt(y + radius + 1);
        for (size_t i = 0; i < rowBytes; ++i) sums[i] += add[i];
      }
      if (y - radius >= 0) {
        const std::uint8_t* drop = rowAt(y - radius);
        for (size_t i = 0; i < rowBytes; ++i) sums[i] -= drop[i];
      }
    }
    for (int y = 0; y < height; ++y) std::copy_n(out.data() + static_cast<size_t>(y) * rowBytes, rowBytes, rowAt(y));
  }
  cairo_surface_mark_dirty(surface);
}

}  // namespace tavilune::ui

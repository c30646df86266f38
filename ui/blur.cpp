#include "ui/blur.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ui/picture_pool.h"

namespace tavilune::ui {

namespace {

// Widths of three boxes whose succession approximates a Gaussian of `sigma`.
std::array<int, 3> boxWidths(double sigma) {
  const double ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
  int low = static_cast<int>(std::floor(ideal));
  if (low % 2 == 0) --low;
  const int high = low + 2;
  const double m = std::round((12 * sigma * sigma - 3.0 * low * low - 4.0 * 3 * low - 3 * 3) /
                              (-4.0 * low - 4));
  std::array<int, 3> out{};
  for (int i = 0; i < 3; ++i) out[static_cast<size_t>(i)] = i < m ? low : high;
  return out;
}

// Dividing a box's sum by its window as a multiply and a shift.
struct Divider {
  explicit Divider(int window) : half(static_cast<std::uint32_t>(window / 2)),
                                 scale(static_cast<std::uint32_t>((std::uint64_t{1} << 32) / static_cast<std::uint64_t>(window))) {}
  // The high half of a 32 × 32-bit product, which vectorizes.
  std::uint8_t operator()(std::uint32_t sum) const {
    return static_cast<std::uint8_t>((static_cast<std::uint64_t>(sum + half) * scale) >> 32);
  }
  std::uint32_t half;
  std::uint32_t scale;
};

// One box pass along a row of `n` pixels of `C` channels, transparent beyond
// the ends; the channels move together. Sums come from running totals
// (`totals` has room for n + 1 pixels), so away from the ends each output is
// one subtraction and one division, independent of its neighbours.
template <int C>
void boxRow(const std::uint8_t* in, std::uint8_t* out, int n, int radius, const Divider& divide,
            std::uint32_t* totals) {
  for (int c = 0; c < C; ++c) totals[c] = 0;
  for (int j = 0; j < n * C; ++j) totals[j + C] = totals[j] + in[j];
  // Output i sums pixels from i - radius to i + radius, cut at the ends.
  auto edge = [&](int i) {
    const int from = std::max(0, i - radius), to = std::min(n, i + radius + 1);
    for (int c = 0; c < C; ++c) out[i * C + c] = divide(totals[to * C + c] - totals[from * C + c]);
  };
  const int inner0 = std::min(n, radius), inner1 = std::max(inner0, n - radius);
  for (int i = 0; i < inner0; ++i) edge(i);
  const std::uint32_t* __restrict t = totals;
  std::uint8_t* __restrict o = out;
  const int ahead = (radius + 1) * C, behind = radius * C;
  for (int j = inner0 * C; j < inner1 * C; ++j) o[j] = divide(t[j + ahead] - t[j - behind]);
  for (int i = inner1; i < n; ++i) edge(i);
}

}  // namespace

double blurSigma(double radius) { return radius; }

int blurSpread(double sigmaPixels) {
  if (sigmaPixels < 0.25) return 0;
  int spread = 0;
  for (int box : boxWidths(sigmaPixels)) spread += std::max(0, (box - 1) / 2);
  return spread;
}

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
  // All scratch comes from the pool, like the picture itself.
  PicturePool& pool = PicturePool::shared();
  const PicturePool::Bytes lineBytes = pool.bytes(rowBytes);
  const PicturePool::Bytes outBytes = pool.bytes(rowBytes * static_cast<size_t>(height));
  const PicturePool::Bytes sumBytes = pool.bytes(rowBytes * sizeof(std::uint32_t));
  const PicturePool::Bytes totalBytes = pool.bytes((rowBytes + static_cast<size_t>(channels)) * sizeof(std::uint32_t));
  if (!lineBytes.data() || !outBytes.data() || !sumBytes.data() || !totalBytes.data()) return;
  std::uint8_t* const line = lineBytes.data();
  std::uint8_t* const out = outBytes.data();
  auto* const sums = reinterpret_cast<std::uint32_t*>(sumBytes.data());
  auto* const totals = reinterpret_cast<std::uint32_t*>(totalBytes.data());
  auto rowAt = [&](int y) { return data + static_cast<size_t>(y) * stride; };
  for (int box : boxWidths(sigmaPixels)) {
    const int radius = (box - 1) / 2;
    if (radius <= 0) continue;
    const Divider divide(2 * radius + 1);
    // Along each row. A shape's straight sides make runs of equal rows,
    // which blur alike: such a row takes the one above's result.
    for (int y = 0; y < height; ++y) {
      if (y > 0 && std::equal(line, line + rowBytes, rowAt(y))) {
        std::copy_n(rowAt(y - 1), rowBytes, rowAt(y));
        continue;
      }
      std::copy_n(rowAt(y), rowBytes, line);
      if (channels == 1)
        boxRow<1>(line, rowAt(y), width, radius, divide, totals);
      else
        boxRow<4>(line, rowAt(y), width, radius, divide, totals);
    }
    // Down the columns, all at once, row by row.
    std::fill_n(sums, rowBytes, 0);
    for (int y = 0; y <= radius && y < height; ++y) {
      const std::uint8_t* r = rowAt(y);
      for (size_t i = 0; i < rowBytes; ++i) sums[i] += r[i];
    }
    for (int y = 0; y < height; ++y) {
      std::uint8_t* o = out + static_cast<size_t>(y) * rowBytes;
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
    for (int y = 0; y < height; ++y) std::copy_n(out + static_cast<size_t>(y) * rowBytes, rowBytes, rowAt(y));
  }
  cairo_surface_mark_dirty(surface);
}

cairo_surface_t* upscaledCoverage(cairo_surface_t* small, int factor) {
  cairo_surface_flush(small);
  const int sw = cairo_image_surface_get_width(small), sh = cairo_image_surface_get_height(small);
  const int inStride = cairo_image_surface_get_stride(small);
  const std::uint8_t* in = cairo_image_surface_get_data(small);
  const int width = sw * factor, height = sh * factor;
  cairo_surface_t* out = PicturePool::shared().surface(CAIRO_FORMAT_A8, width, height);
  const int outStride = cairo_image_surface_get_stride(out);
  std::uint8_t* px = cairo_image_surface_get_data(out);
  if (!in || !px) return out;
  // Output pixel i samples the small picture at (i + ½) / factor − ½: its two
  // neighbours and the weight of the second, in 1/256ths, the same for every
  // row and every column.
  struct Tap {
    int first;
    std::uint32_t weight;
  };
  auto taps = [factor](int n) {
    std::vector<Tap> t(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      const double s = (i + 0.5) / factor - 0.5;
      const double first = std::floor(s);
      t[static_cast<size_t>(i)] = {static_cast<int>(first), static_cast<std::uint32_t>(std::lround((s - first) * 256))};
    }
    return t;
  };
  const std::vector<Tap> across = taps(width), down = taps(height);
  // Each small row widened once, then rows blended; 16-bit sums throughout.
  const PicturePool::Bytes wide = PicturePool::shared().bytes(static_cast<size_t>(sh + 2) * static_cast<size_t>(width));
  if (!wide.data()) return out;
  std::fill_n(wide.data(), wide.size(), 0);
  auto wideRow = [&](int y) { return wide.data() + static_cast<size_t>(y + 1) * static_cast<size_t>(width); };
  for (int y = 0; y < sh; ++y) {
    const std::uint8_t* row = in + static_cast<size_t>(y) * inStride;
    std::uint8_t* w = wideRow(y);
    for (int x = 0; x < width; ++x) {
      const Tap t = across[static_cast<size_t>(x)];
      const std::uint32_t a = t.first >= 0 ? row[t.first] : 0;
      const std::uint32_t b = t.first + 1 < sw ? row[t.first + 1] : 0;
      w[x] = static_cast<std::uint8_t>((a * (256 - t.weight) + b * t.weight + 128) >> 8);
    }
  }
  for (int y = 0; y < height; ++y) {
    const Tap t = down[static_cast<size_t>(y)];
    const std::uint8_t* __restrict a = wideRow(t.first);
    const std::uint8_t* __restrict b = wideRow(t.first + 1);
    const auto wb = static_cast<std::uint16_t>(t.weight), wa = static_cast<std::uint16_t>(256 - t.weight);
    std::uint8_t* __restrict o = px + static_cast<size_t>(y) * outStride;
    for (int x = 0; x < width; ++x)
      o[x] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(a[x] * wa + b[x] * wb + 128) >> 8);
  }
  cairo_surface_mark_dirty(out);
  return out;
}

}  // namespace tavilune::ui

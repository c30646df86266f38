/*
 * Turns a colour still into an enlarged grey picture by bilinear blending in integer arithmetic.
 * The still is checked first, then the factor is chosen, the pixels go to grey, and their mean
 * decides on inversion. Source places and weights are worked out once per axis, and each output
 * row is blended downwards first, then across.
 */
#include "app/Services/PictureReader/recognition_picture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavilune::app {

namespace {

// The recogniser reads text best at this many pixels a point or more.
constexpr double pixelsPerPointForText = 3;

// Luminance of each premultiplied pixel over the opaque screen.
std::vector<uint8_t> greyOf(const platform::ScreenStill& still) {
  const std::size_t count = static_cast<std::size_t>(still.width) * static_cast<std::size_t>(still.height);
  std::vector<uint8_t> grey(count);
  const uint8_t* bgra = still.pixels.data();
  for (std::size_t i = 0; i < count; ++i, bgra += 4) {
    // The weights add up to 256, so the shift divides by their sum and 128 rounds: white stays
    // 255.
    grey[i] = static_cast<uint8_t>((29u * bgra[0] + 150u * bgra[1] + 77u * bgra[2] + 128u) >> 8);
  }
  return grey;
}

// For each output place along one axis: the two source places it lies
// between and the weight of the second, in 1/256ths.
struct Tap {
  int32_t first;
  int32_t second;
  uint32_t weight;
};

// Pixel centres are lined up, hence the two halves. With source 2 and factor 2, output 1 lies at
// 0.25 and gets places 0 and 1 with weight 64. Output 0 lies at -0.25, where clamping makes both
// places 0, so the edge pixel is repeated.
std::vector<Tap> tapsFor(int32_t source, int factor) {
  std::vector<Tap> taps(static_cast<std::size_t>(source) * static_cast<std::size_t>(factor));
  for (std::size_t out = 0; out < taps.size(); ++out) {
    const double at = (static_cast<double>(out) + 0.5) / factor - 0.5;
    const double floor = std::floor(at);
    const int32_t first = std::clamp(static_cast<int32_t>(floor), 0, source - 1);
    const int32_t second = std::clamp(static_cast<int32_t>(floor) + 1, 0, source - 1);
    taps[out] = {first, second, static_cast<uint32_t>(std::lround((at - floor) * 256))};
  }
  return taps;
}

}  // namespace

int RecognitionPicture::factor(double scale) {
  // Written as a negation so that a NaN scale also takes this path.
  if (!(scale > 0)) return static_cast<int>(pixelsPerPointForText);
  // The small subtraction keeps a quotient a hair above a whole number from being rounded up to
  // the next factor. Scale 2 gives 1.5 and so 2.
  return std::max(1, static_cast<int>(std::ceil(pixelsPerPointForText / scale - 1e-9)));
}

int RecognitionPicture::factor(double scale, int32_t width, int32_t height) {
  const int wanted = factor(scale);
  const double pixels = static_cast<double>(std::max(1, width)) * static_cast<double>(std::max(1, height));
  // The factor applies to both axes, so the bound goes through a square root: a 3840 × 2160 still
  // leaves room for 2, even where scale 1 wants 3.
  const int within = static_cast<int>(std::floor(std::sqrt(static_cast<double>(mostEnlargedPixels) / pixels)));
  return std::clamp(within, 1, wanted);
}

platform::GreyPicture RecognitionPicture::of(const platform::ScreenStill& still) {
  platform::GreyPicture out;
  const std::size_t expected =
      static_cast<std::size_t>(std::max(0, still.width)) * static_cast<std::size_t>(std::max(0, still.height)) * 4;
  // An empty still, or one with fewer bytes than its size calls for, gives a default picture;
  // greyOf relies on this, as it reads four bytes per pixel unchecked.
  if (still.width <= 0 || still.height <= 0 || still.pixels.size() < expected) return out;
  const int k = factor(still.scale, still.width, still.height);
  const std::vector<uint8_t> grey = greyOf(still);
  uint64_t sum = 0;
  for (const uint8_t value : grey) sum += value;
  // Light text on a dark ground reads better turned round.
  const bool invert = sum < static_cast<uint64_t>(grey.size()) * 128;

  out.width = still.width * k;
  out.height = still.height * k;
  // The density grows with the enlargement: scale 2 with factor 2 gives 288. Scales below 1 count
  // as 1.
  out.pixelsPerInch = static_cast<int>(std::lround(72 * std::max(1.0, still.scale) * k));
  out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  const std::vector<Tap> across = tapsFor(still.width, k);
  const std::vector<Tap> down = tapsFor(still.height, k);
  const std::size_t w = static_cast<std::size_t>(still.width);
  // Rows between two source rows, blended once per source row pair.
  std::vector<uint32_t> blended(w);
  for (std::size_t y = 0; y < down.size(); ++y) {
    const uint8_t* top = grey.data() + static_cast<std::size_t>(down[y].first) * w;
    const uint8_t* bottom = grey.data() + static_cast<std::size_t>(down[y].second) * w;
    const uint32_t wy = down[y].weight;
    // Left unshifted to keep precision, at most 255 * 256, so the pass across still fits in 32
    // bits and its shift by 16 removes both weights at once.
    for (std::size_t x = 0; x < w; ++x) blended[x] = top[x] * (256 - wy) + bottom[x] * wy;
    uint8_t* row = out.pixels.data() + y * static_cast<std::size_t>(out.width);
    for (std::size_t x = 0; x < across.size(); ++x) {
      const Tap& tap = across[x];
      const uint32_t value =
          (blended[static_cast<std::size_t>(tap.first)] * (256 - tap.weight) +
           blended[static_cast<std::size_t>(tap.second)] * tap.weight + (1u << 15)) >> 16;
      row[x] = static_cast<uint8_t>(invert ? 255 - value : value);
    }
  }
  return out;
}

}  // namespace tavilune::app

// Decoding image data into small pictures: the first image of the data, its
// orientation applied, scaled down to fit a square.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/image.h"

namespace tavilune::platform {

class ImageSource {
 public:
  // Images that declare more pixels than this are never decoded: a small
  // file can declare dimensions whose pixels would take gigabytes.
  static constexpr uint64_t maxDecodedPixels = 64'000'000;

  virtual ~ImageSource() = default;

  // The first image of `data`, turned as its orientation says, at most
  // `maxPixelSize` pixels on its longer side (never enlarged), drawn at one
  // point per pixel; none when the data is no image this source reads, or
  // declares more than `maxDecodedPixels` pixels.
  virtual std::optional<Image> thumbnail(std::span<const uint8_t> data,
                                         int32_t maxPixelSize) const = 0;
};

}  // namespace tavilune::platform

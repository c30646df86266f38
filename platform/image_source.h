// Decoding image data into small pictures: the first image of the data, its
// orientation applied, scaled down to fit a square.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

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
  // point per pixel. Only the format `typeIdentifier` declares is read, never
  // a vector format; none when the data is not a picture of that type, or its
  // header declares more than `maxDecodedPixels` pixels (read before any
  // decoding). Safe from any thread.
  virtual std::optional<Image> thumbnail(std::span<const uint8_t> data,
                                         std::string_view typeIdentifier,
                                         int32_t maxPixelSize) const = 0;
};

}  // namespace tavilune::platform

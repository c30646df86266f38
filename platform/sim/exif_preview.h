// The preview a camera embeds in a JPEG: a small JPEG in the thumbnail
// directory of the EXIF block, decoded in a fraction of the photo's time.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace tavilune::platform::sim {

struct ExifPreview {
  std::span<const uint8_t> jpeg;  // within the photo's bytes
  uint16_t orientation = 1;       // the photo's, which its preview shares
};

// The preview of the first EXIF block of `photo`, when it has one whose
// bytes lie inside the block and start as a JPEG does; every offset is
// checked, so a damaged block gives none.
std::optional<ExifPreview> exifPreview(std::span<const uint8_t> photo);

}  // namespace tavilune::platform::sim

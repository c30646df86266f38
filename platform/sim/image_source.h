// Image data decoded for real, by GdkPixbuf: the simulated desktop reads the
// same formats a person copies pictures in (PNG, JPEG, GIF, TIFF, BMP, …).
#pragma once

#include "platform/image_source.h"

namespace tavilune::platform::sim {

class ImageSource final : public platform::ImageSource {
 public:
  std::optional<Image> thumbnail(std::span<const uint8_t> data, std::string_view typeIdentifier,
                                 int32_t maxPixelSize) const override;
};

}  // namespace tavilune::platform::sim

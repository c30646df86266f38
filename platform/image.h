// A small picture: RGBA pixels, row by row, and whether it is a template
// (drawn in the menu bar's own colour, only its alpha counting).
#pragma once

#include <cstdint>
#include <vector>

namespace tavilune::platform {

struct Image {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<std::uint8_t> rgba{};  // width × height × 4 bytes
  bool isTemplate = false;

  friend bool operator==(const Image&, const Image&) = default;
};

}  // namespace tavilune::platform

// A small picture: RGBA pixels, row by row, whether it is a template (drawn in
// the menu bar's own colour, only its alpha counting), the size it is drawn at
// in points, and a name saying what it shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavilune::platform {

struct Image {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<std::uint8_t> rgba{};  // width × height × 4 bytes, not premultiplied
  bool isTemplate = false;
  double pointWidth = 0;
  double pointHeight = 0;
  // What the picture shows, as the platform names it ("icon of file …");
  // empty for a picture decoded from data.
  std::string name{};

  friend bool operator==(const Image&, const Image&) = default;
};

}  // namespace tavilune::platform

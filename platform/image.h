// A picture the platform hands out: its pixels, the size it is drawn at in
// points, and a name saying what it shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavilune::platform {

// Pixels in rows from the top, four bytes each: red, green, blue and alpha,
// not premultiplied.
struct Bitmap {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> rgba;
  friend bool operator==(const Bitmap&, const Bitmap&) = default;
};

struct Image {
  Bitmap bitmap;
  double pointWidth = 0;
  double pointHeight = 0;
  // What the picture shows, as the platform names it ("icon of file …");
  // empty for a picture decoded from data.
  std::string name;
  friend bool operator==(const Image&, const Image&) = default;
};

}  // namespace tavilune::platform

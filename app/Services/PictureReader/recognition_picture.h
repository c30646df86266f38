// A screen still made ready for text recognition: enlarged smoothly to at
// least 3 pixels a point (twice from a 2× display, three times from a 1×
// one), in grey, turned to dark text on light ground when it is mostly dark.
// Enlarging stops at a whole 8K display's pixels: a larger still is read
// as it is, so what recognition holds and reads stays bounded.
#pragma once

#include <cstdint>

#include "platform/screen_stills.h"
#include "platform/text_recognition.h"

namespace tavilune::app {

struct RecognitionPicture {
  // The most pixels a still is enlarged to.
  static constexpr int64_t mostEnlargedPixels = int64_t{7680} * 4320;

  // How many times larger the prepared picture of a still at `scale` is.
  static int factor(double scale);
  // The same for a still of `width` × `height` pixels, within the bound.
  static int factor(double scale, int32_t width, int32_t height);
  static platform::GreyPicture of(const platform::ScreenStill& still);
};

}  // namespace tavilune::app

// A screen still made ready for text recognition: enlarged smoothly to at
// least 3 pixels a point (twice from a 2× display, three times from a 1×
// one), in grey, turned to dark text on light ground when it is mostly dark.
#pragma once

#include "platform/screen_stills.h"
#include "platform/text_recognition.h"

namespace tavilune::app {

struct RecognitionPicture {
  // How many times larger the prepared picture is than the still.
  static int factor(double scale);
  static platform::GreyPicture of(const platform::ScreenStill& still);
};

}  // namespace tavilune::app

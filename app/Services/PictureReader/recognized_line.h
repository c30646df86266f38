// A line of text found in a picture, and the finding of lines as the picture
// reader sees it.
#pragma once

#include <string>
#include <vector>

#include "platform/screen_stills.h"
#include "platform/task.h"
#include "ui/geometry.h"

namespace tavilune::app {

struct RecognizedLine {
  std::string text;  // trimmed, never empty
  // Unit coordinates of the picture: 0 to 1 both ways, from its top-left, y down.
  ui::Rect box{};
  friend bool operator==(const RecognizedLine&, const RecognizedLine&) = default;
};

class TextRecognizing {
 public:
  virtual ~TextRecognizing() = default;
  // Takes the picture: it is let go off the main thread, with whatever was
  // made of it, before the task answers.
  virtual platform::Task<std::vector<RecognizedLine>> lines(platform::ScreenStill picture) = 0;
};

}  // namespace tavilune::app

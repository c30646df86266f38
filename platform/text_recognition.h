// Text recognition of a grey picture: the lines of text it shows, each with
// its box. One engine, made on first use and kept; it is not to be shared
// between threads, so its owner calls it from one serial queue.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace tavilune::platform {

// One byte a pixel, row after row, dark text on a light ground.
struct GreyPicture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels{};
  int pixelsPerInch = 72;
};

struct RecognizedText {
  std::string text;  // as the engine reads it, untrimmed
  // Pixels of the picture, from its top-left corner.
  Rect box{};
};

class TextRecognition {
 public:
  TextRecognition();
  ~TextRecognition();
  TextRecognition(const TextRecognition&) = delete;
  TextRecognition& operator=(const TextRecognition&) = delete;

  // The picture's lines in the engine's order; none when the engine cannot
  // be made or the picture is empty.
  std::vector<RecognizedText> lines(const GreyPicture& picture);

 private:
  struct Engine;
  std::unique_ptr<Engine> engine_;
  bool failed_ = false;
};

}  // namespace tavilune::platform

// Text recognition of a grey picture: the lines of text it shows, each with
// its box. One engine, loaded from its module and made on first use, then
// kept; it is not to be shared between threads, so its owner calls it from
// one serial queue.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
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

// Why a picture could not be read at all.
struct RecognitionError {
  std::string reason;
  friend bool operator==(const RecognitionError&, const RecognitionError&) = default;
};

class TextEngine;

class TextRecognition {
 public:
  // Over the engine module beside the executable, else where the build
  // made it.
  TextRecognition();
  // Over the engine module at `module`.
  explicit TextRecognition(std::filesystem::path module);
  ~TextRecognition();
  TextRecognition(const TextRecognition&) = delete;
  TextRecognition& operator=(const TextRecognition&) = delete;

  using Lines = std::variant<std::vector<RecognizedText>, RecognitionError>;
  // The picture's lines in the engine's order, none when the picture is
  // empty; the error when the module cannot be loaded or the engine made,
  // which is not tried again.
  Lines lines(const GreyPicture& picture);

  // Where the module is sought, in order.
  static std::vector<std::filesystem::path> modulePlaces();

 private:
  std::optional<RecognitionError> start();

  std::vector<std::filesystem::path> places_;
  std::unique_ptr<TextEngine> engine_;
  std::optional<RecognitionError> failed_;
};

}  // namespace tavilune::platform

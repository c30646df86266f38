// The text recognition engine, in a module of its own (`tavilune_text_engine`)
// that `TextRecognition` loads on the first recognition: the engine and the
// libraries it pulls in are mapped only in a process that reads a picture.
#pragma once

#include <vector>

#include "platform/text_recognition.h"

namespace tavilune::platform {

class TextEngine {
 public:
  virtual ~TextEngine() = default;
  // The picture's lines in the engine's order; none when it reads none.
  virtual std::vector<RecognizedText> lines(const GreyPicture& picture) = 0;
};

// The name the module's one entry point is found by.
inline constexpr const char* kTextEngineEntry = "tavilune_make_text_engine";
// The entry point: a new engine, or none when it cannot be made (its model
// missing).
using MakeTextEngine = TextEngine* (*)();

}  // namespace tavilune::platform

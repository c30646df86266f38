// Finds the lines of text in a still off the main thread: the still made
// ready for recognition, read by the one recognition engine on its own
// serial queue, each non-blank line answered trimmed with its box in unit
// coordinates from the top left.
#pragma once

#include <memory>
#include <vector>

#include "app/Services/PictureReader/recognized_line.h"
#include "platform/executor.h"
#include "platform/text_recognition.h"

namespace tavilune::app {

class TextRecognizer final : public TextRecognizing {
 public:
  static constexpr const char* queueName = "com.tavilune.text-recognition";

  explicit TextRecognizer(platform::Executor& executor);

  platform::Task<std::vector<RecognizedLine>> lines(platform::ScreenStill picture) override;

  // The engine's lines of a prepared picture as answered lines.
  static std::vector<RecognizedLine> answered(const std::vector<platform::RecognizedText>& found,
                                              int width, int height);

 private:
  platform::Executor& executor_;
  // Made once and only ever used on the recognition queue; shared so that
  // work under way keeps it.
  std::shared_ptr<platform::TextRecognition> engine_;
};

}  // namespace tavilune::app

#include "app/Services/PictureReader/text_recognizer.h"

#include <string>

#include "app/Services/PictureReader/recognition_picture.h"
#include "core/item/unicode_text.h"

namespace tavilune::app {

TextRecognizer::TextRecognizer(platform::Executor& executor)
    : executor_(executor), engine_(std::make_shared<platform::TextRecognition>()) {}

std::vector<RecognizedLine> TextRecognizer::answered(const std::vector<platform::RecognizedText>& found,
                                                     int width, int height) {
  std::vector<RecognizedLine> out;
  if (width <= 0 || height <= 0) return out;
  for (const platform::RecognizedText& line : found) {
    const std::string_view text = core::trim_white_space(line.text);
    if (text.empty()) continue;
    out.push_back({std::string(text),
                   {line.box.x / width, line.box.y / height, line.box.width / width,
                    line.box.height / height}});
  }
  return out;
}

platform::Task<std::vector<RecognizedLine>> TextRecognizer::lines(platform::ScreenStill picture) {
  platform::Executor& executor = executor_;
  const std::shared_ptr<platform::TextRecognition> engine = engine_;
  auto toRecognition = platform::hopTo(executor.serialQueue(queueName));
  co_await toRecognition;
  std::vector<RecognizedLine> out;
  {
    // Both pictures are freed here, on the recognition queue: the frame
    // that lives on into the main thread keeps neither.
    const platform::ScreenStill still = std::move(picture);
    const platform::GreyPicture prepared = RecognitionPicture::of(still);
    // An engine that cannot be loaded reads nothing, as a picture with no text.
    const platform::TextRecognition::Lines found = engine->lines(prepared);
    if (const auto* lines = std::get_if<std::vector<platform::RecognizedText>>(&found))
      out = answered(*lines, prepared.width, prepared.height);
  }
  auto toMain = platform::hopTo(executor.main());
  co_await toMain;
  co_return out;
}

}  // namespace tavilune::app

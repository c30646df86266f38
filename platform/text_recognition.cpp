// Over Tesseract's neural engine with its English model, the page split into
// blocks and lines by the engine's own layout analysis.
#include "platform/text_recognition.h"

#include <omp.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

namespace tavilune::platform {

struct TextRecognition::Engine {
  tesseract::TessBaseAPI api;
};

TextRecognition::TextRecognition() = default;
TextRecognition::~TextRecognition() {
  if (engine_) engine_->api.End();
}

std::vector<RecognizedText> TextRecognition::lines(const GreyPicture& picture) {
  std::vector<RecognizedText> out;
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() < static_cast<std::size_t>(picture.width) * picture.height) {
    return out;
  }
  if (!engine_ && !failed_) {
    auto engine = std::make_unique<Engine>();
    // Its chatter about the page goes nowhere.
    engine->api.SetVariable("debug_file", "/dev/null");
    if (engine->api.Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY) == 0) {
      engine->api.SetPageSegMode(tesseract::PSM_AUTO);
      // Pictures come dark on light already: trying each line inverted as
      // well would only double the work on lines it reads poorly.
      engine->api.SetVariable("tessedit_do_invert", "0");
      engine_ = std::move(engine);
    } else {
      failed_ = true;
    }
  }
  if (!engine_) return out;
  // One recognition at a time runs on the caller's thread: the engine's
  // own worker threads only fight the rest of the machine for cores, many
  // times slower on a busy one. The engine names its own team sizes, which
  // outrank a thread count, so no region of the process runs as a team.
  omp_set_max_active_levels(0);
  tesseract::TessBaseAPI& api = engine_->api;
  api.SetImage(picture.pixels.data(), picture.width, picture.height, 1, picture.width);
  api.SetSourceResolution(picture.pixelsPerInch);
  if (api.Recognize(nullptr) != 0) {
    api.Clear();
    return out;
  }
  std::unique_ptr<tesseract::ResultIterator> line(api.GetIterator());
  const tesseract::PageIteratorLevel level = tesseract::RIL_TEXTLINE;
  if (line) {
    do {
      std::unique_ptr<char[]> text(line->GetUTF8Text(level));
      int left = 0, top = 0, right = 0, bottom = 0;
      if (!text || !line->BoundingBox(level, &left, &top, &right, &bottom)) continue;
      out.push_back({text.get(), {static_cast<double>(left), static_cast<double>(top),
                                  static_cast<double>(right - left),
                                  static_cast<double>(bottom - top)}});
    } while (line->Next(level));
  }
  api.Clear();
  return out;
}

}  // namespace tavilune::platform

// Over Tesseract's neural engine with its English model, the page split into
// blocks and lines by the engine's own layout analysis. Built as the module
// `TextRecognition` loads, never linked into the application.
#include <omp.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <memory>

#include "platform/text_engine.h"

namespace tavilune::platform {
namespace {

class TesseractEngine final : public TextEngine {
 public:
  ~TesseractEngine() override { api_.End(); }

  bool start() {
    // Its chatter about the page goes nowhere.
    api_.SetVariable("debug_file", "/dev/null");
    if (api_.Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY) != 0) return false;
    api_.SetPageSegMode(tesseract::PSM_AUTO);
    // Pictures come dark on light already: trying each line inverted as
    // well would only double the work on lines it reads poorly.
    api_.SetVariable("tessedit_do_invert", "0");
    return true;
  }

  std::vector<RecognizedText> lines(const GreyPicture& picture) override {
    std::vector<RecognizedText> out;
    // One recognition at a time runs on the caller's thread: the engine's
    // own worker threads only fight the rest of the machine for cores, many
    // times slower on a busy one. The engine names its own team sizes, which
    // outrank a thread count, so no region of the process runs as a team.
    omp_set_max_active_levels(0);
    api_.SetImage(picture.pixels.data(), picture.width, picture.height, 1, picture.width);
    api_.SetSourceResolution(picture.pixelsPerInch);
    if (api_.Recognize(nullptr) != 0) {
      api_.Clear();
      return out;
    }
    std::unique_ptr<tesseract::ResultIterator> line(api_.GetIterator());
    const tesseract::PageIteratorLevel level = tesseract::RIL_TEXTLINE;
    if (line) {
      do {
        std::unique_ptr<char[]> text(line->GetUTF8Text(level));
        int left = 0, top = 0, right = 0, bottom = 0;
        if (!text || !line->BoundingBox(level, &left, &top, &right, &bottom)) continue;
        out.push_back({text.get(), {static_cast<double>(left), static_cast<double>(top),
                                    static_cast<double>(right - left), static_cast<double>(bottom - top)}});
      } while (line->Next(level));
    }
    api_.Clear();
    return out;
  }

 private:
  tesseract::TessBaseAPI api_;
};

}  // namespace
}  // namespace tavilune::platform

extern "C" __attribute__((visibility("default"))) tavilune::platform::TextEngine* tavilune_make_text_engine() {
  auto engine = std::make_unique<tavilune::platform::TesseractEngine>();
  return engine->start() ? engine.release() : nullptr;
}

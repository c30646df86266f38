// The engine's module is opened on the first recognition and never closed:
// its libraries (Tesseract, OpenMP's runtime and what they pull in) start
// threads and keep state that must not be unmapped under them.
#include "platform/text_recognition.h"

#include "platform/build_module.h"
#include "platform/text_engine.h"

namespace tavilune::platform {
namespace {

constexpr const char* kModuleName = "tavilune_text_engine.so";

}  // namespace

std::vector<std::filesystem::path> TextRecognition::modulePlaces() {
  return BuildModule::placesOf(kModuleName, TAVILUNE_TEXT_ENGINE_BUILT);
}

TextRecognition::TextRecognition() : places_(modulePlaces()) {}
TextRecognition::TextRecognition(std::filesystem::path module) : places_{std::move(module)} {}
TextRecognition::~TextRecognition() = default;

std::optional<RecognitionError> TextRecognition::start() {
  const auto found = BuildModule::entry(places_, kTextEngineEntry);
  if (const auto* missing = std::get_if<BuildModule::Missing>(&found))
    return RecognitionError{"the recognition engine's module " + missing->reason};
  engine_.reset(reinterpret_cast<MakeTextEngine>(std::get<void*>(found))());
  if (!engine_) return RecognitionError{"the recognition engine cannot start (its English model missing?)"};
  return std::nullopt;
}

TextRecognition::Lines TextRecognition::lines(const GreyPicture& picture) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() < static_cast<std::size_t>(picture.width) * picture.height) {
    return std::vector<RecognizedText>{};
  }
  if (!engine_ && !failed_) failed_ = start();
  if (failed_) return *failed_;
  return engine_->lines(picture);
}

}  // namespace tavilune::platform

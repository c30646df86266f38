// The engine's module is opened on the first recognition and never closed:
// its libraries (Tesseract, OpenMP's runtime and what they pull in) start
// threads and keep state that must not be unmapped under them.
#include "platform/text_recognition.h"

#include <dlfcn.h>

#include "platform/text_engine.h"

namespace tavilune::platform {
namespace {

constexpr const char* kModuleName = "tavilune_text_engine.so";

}  // namespace

std::vector<std::filesystem::path> TextRecognition::modulePlaces() {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) out.push_back(executable.parent_path() / kModuleName);
  out.emplace_back(TAVILUNE_TEXT_ENGINE_BUILT);
  return out;
}

TextRecognition::TextRecognition() : places_(modulePlaces()) {}
TextRecognition::TextRecognition(std::filesystem::path module) : places_{std::move(module)} {}
TextRecognition::~TextRecognition() = default;

std::optional<RecognitionError> TextRecognition::start() {
  void* module = nullptr;
  std::string tried;
  for (const std::filesystem::path& place : places_) {
    std::error_code ec;
    if (!std::filesystem::exists(place, ec)) {
      tried += (tried.empty() ? "" : "; ") + place.string() + ": not there";
      continue;
    }
    module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module) break;
    const char* why = dlerror();
    tried += (tried.empty() ? "" : "; ") + place.string() + ": " + (why ? why : "cannot be loaded");
  }
  if (!module) return RecognitionError{"the recognition engine's module cannot be loaded (" + tried + ")"};
  const auto make = reinterpret_cast<MakeTextEngine>(dlsym(module, kTextEngineEntry));
  if (!make) return RecognitionError{"the recognition engine's module has no " + std::string(kTextEngineEntry)};
  engine_.reset(make());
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

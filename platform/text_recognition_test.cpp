// Recognition whose engine module is missing, is no module, or lacks the
// engine's entry point answers an error naming why, on every picture; the
// module the build makes is found and reads one.
#include "platform/text_recognition.h"

#include <dlfcn.h>
#include <gnu/libc-version.h>
#include <gtest/gtest.h>

namespace tavilune::platform {
namespace text_recognition_test {
namespace {

// A light picture with one dark bar: something for an engine to look at.
GreyPicture aPicture() {
  GreyPicture picture{.width = 64, .height = 32, .pixels = std::vector<uint8_t>(64 * 32, 250)};
  for (int x = 8; x < 56; ++x)
    for (int y = 12; y < 20; ++y) picture.pixels[static_cast<std::size_t>(y * 64 + x)] = 10;
  return picture;
}

struct BrokenModule {
  const char* name;
  std::filesystem::path module;
  std::string said;
};

class TextRecognitionWithoutItsEngine : public ::testing::TestWithParam<BrokenModule> {};

TEST_P(TextRecognitionWithoutItsEngine, AnswersWhyOnEveryPicture) {
  TextRecognition recognition(GetParam().module);
  for (int attempt = 0; attempt < 2; ++attempt) {
    const TextRecognition::Lines found = recognition.lines(aPicture());
    const auto* error = std::get_if<RecognitionError>(&found);
    ASSERT_NE(error, nullptr) << "attempt " << attempt;
    EXPECT_NE(error->reason.find(GetParam().said), std::string::npos) << error->reason;
  }
}

// A file that is no shared object at all, on every Linux system.
const std::filesystem::path kNotAModule = "/proc/self/status";

// A shared object that is no engine's: the C library's own file.
std::filesystem::path theCLibrary() {
  Dl_info info{};
  dladdr(reinterpret_cast<void*>(&gnu_get_libc_version), &info);
  return info.dli_fname ? info.dli_fname : "";
}

INSTANTIATE_TEST_SUITE_P(
    Modules, TextRecognitionWithoutItsEngine,
    ::testing::Values(
        BrokenModule{"missing", "/nonexistent/tavilune_text_engine.so", "/nonexistent/tavilune_text_engine.so: not there"},
        BrokenModule{"noModule", kNotAModule, "cannot be loaded"},
        BrokenModule{"noEntryPoint", theCLibrary(), "has no tavilune_make_text_engine"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextRecognition, AnEmptyPictureIsNoTextWithoutLoadingTheEngine) {
  TextRecognition recognition("/nonexistent/tavilune_text_engine.so");
  const TextRecognition::Lines found = recognition.lines({});
  ASSERT_TRUE(std::holds_alternative<std::vector<RecognizedText>>(found));
  EXPECT_TRUE(std::get<std::vector<RecognizedText>>(found).empty());
}

TEST(TextRecognition, TheBuiltModuleIsFoundAndReadsAPicture) {
  TextRecognition recognition;
  EXPECT_TRUE(std::holds_alternative<std::vector<RecognizedText>>(recognition.lines(aPicture())));
}

}  // namespace
}  // namespace text_recognition_test
}  // namespace tavilune::platform

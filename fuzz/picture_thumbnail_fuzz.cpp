// Any bytes copied as a picture of any declared type give a thumbnail that
// fits its square, or none; never a crash, and never more memory than the
// limit below (libFuzzer reports a larger allocation or resident size as a
// failure). The first byte chooses the declared type, the rest is the data.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/check.h"
#include "platform/sim/image_source.h"

namespace {

constexpr const char* kDeclaredTypes[] = {
    "public.png",       "public.jpeg", "com.compuserve.gif", "com.microsoft.bmp",
    "public.tiff",      "public.heic", "public.svg-image",   "com.adobe.pdf",
    "public.data",
};
constexpr int32_t kSide = 120;

// The largest picture a header may declare (64 M pixels) decodes to 256 MB;
// twice that is the most one decoding may take.
std::vector<std::string> gMemoryLimits = {"-malloc_limit_mb=600", "-rss_limit_mb=1200"};
std::vector<char*> gArguments;

}  // namespace

// Runs before libFuzzer reads its flags: the memory limits come first, so a
// limit given on the command line still wins.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  gArguments.assign(*argv, *argv + 1);
  for (std::string& limit : gMemoryLimits) gArguments.push_back(limit.data());
  gArguments.insert(gArguments.end(), *argv + 1, *argv + *argc);
  gArguments.push_back(nullptr);
  *argc = static_cast<int>(gArguments.size() - 1);
  *argv = gArguments.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char* type = kDeclaredTypes[data[0] % std::size(kDeclaredTypes)];
  const std::span<const std::uint8_t> picture(data + 1, size - 1);
  const std::optional<tavilune::platform::Image> thumbnail =
      tavilune::platform::sim::ImageSource().thumbnail(picture, type, kSide);
  if (!thumbnail) return 0;
  TAVILUNE_CHECK(thumbnail->width >= 1 && thumbnail->width <= kSide);
  TAVILUNE_CHECK(thumbnail->height >= 1 && thumbnail->height <= kSide);
  TAVILUNE_CHECK(thumbnail->rgba.size() ==
                 static_cast<std::size_t>(thumbnail->width) * thumbnail->height * 4);
  return 0;
}

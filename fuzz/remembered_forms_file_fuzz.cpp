// Any bytes found as the remembered-forms file are read without a crash, and
// what reads is a list of forms that writes out, every text well-formed, and
// reads back as itself.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/check.h"
#include "kit/Destination/remembered_forms_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tavilune::kit::RememberedFormsFile;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto read = RememberedFormsFile::decode(bytes);
  if (!read) return 0;
  TAVILUNE_CHECK(read->version == RememberedFormsFile::currentVersion);
  const auto written = read->encoded();
  TAVILUNE_CHECK(written.has_value());
  const auto again = RememberedFormsFile::decode(*written);
  TAVILUNE_CHECK(again.has_value() && *again == *read);
  TAVILUNE_CHECK(again->encoded() == written);
  return 0;
}

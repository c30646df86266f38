// Any bytes stored as the settings record are read without a crash; what is
// read is a record that writes out and reads back as itself, and its excluded
// applications stay within their bounds, however many and long they were.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Services/settings_store_app_settings.h"
#include "base/check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavilune::app;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const SettingsDecoding read = decodeSettings(bytes);
  if (read.unreadable) {
    TAVILUNE_CHECK(read.settings == AppSettings::defaults());
    return 0;
  }
  const auto& excluded = read.settings.excludedApplications;
  TAVILUNE_CHECK(excluded.size() <= AppSettings::mostExcludedApplications);
  for (const std::string& identifier : excluded)
    TAVILUNE_CHECK(identifier.size() <= AppSettings::longestApplicationIdentifier);
  const auto written = encodeSettings(read.settings);
  TAVILUNE_CHECK(written.has_value());
  const SettingsDecoding again = decodeSettings(*written);
  TAVILUNE_CHECK(!again.unreadable && !again.repaired);
  TAVILUNE_CHECK(again.settings == read.settings);
  return 0;
}

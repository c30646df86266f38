// File addresses read from and written as pasteboard bytes.
#include "kit/Paste/file_url.h"

#include <gtest/gtest.h>

namespace tavilune::kit {
namespace {

// Views the text's bytes without copying them, which is enough because path returns its own
// string.
std::optional<std::string> pathOf(std::string_view text) {
  return FileURL::path({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

TEST(FileURL, Paths) {
  // "localhost" counts as no host, while another host is refused. The last two rows fail in
  // decoding: one escape is cut short, the other has no hex digits.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"file:///tmp/a.txt", "/tmp/a.txt"},
      {"  file:///tmp/a%20b.txt\n", "/tmp/a b.txt"},
      {"FILE://localhost/x", "/x"},
      {"file://server/x", std::nullopt},
      {"https://a.b/c", std::nullopt},
      {"/tmp/a.txt", std::nullopt},
      {"file:///bad%2", std::nullopt},
      {"file:///bad%zz", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(pathOf(text), expected) << text;
}

TEST(FileURL, AnAddressReadsBackAsItsPath) {
  // The space, the percent sign and the accented letters must each be escaped to survive the round
  // trip.
  const std::string path = "/Users/ada/Résumé 100%.pdf";
  const auto address = FileURL::address(path);
  EXPECT_EQ(pathOf(address), path);
  EXPECT_TRUE(FileURL::isFileReference("/.file/id=6571367.2"));
  EXPECT_EQ(FileURL::lastPathComponent("/a/b/"), "b");
}

}  // namespace
}  // namespace tavilune::kit

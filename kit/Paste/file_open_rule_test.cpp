// Which paths may be opened for the file checks.
#include "kit/Paste/file_open_rule.h"

#include <gtest/gtest.h>

namespace tavilune::kit {
namespace {

TEST(FileOpenRule, CanonicalPaths) {
  // "/tmpfile" shows that the prefix must end at a whole piece. A "." or ".." refuses the path
  // instead of being worked out, even where the result would be harmless to compute.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"/tmp/a.txt", "/private/tmp/a.txt"},
      {"/tmp", "/private/tmp"},
      {"/tmpfile", "/tmpfile"},
      {"/var/folders/x/T/a", "/private/var/folders/x/T/a"},
      {"//Users///ada/a.txt", "/Users/ada/a.txt"},
      {"/private/tmp/../etc/passwd", std::nullopt},
      {"/private/tmp/./a", std::nullopt},
      {"relative/a", std::nullopt},
      {"/", "/"},
  };
  for (const auto& [path, expected] : cases) {
    EXPECT_EQ(FileOpenRule::canonical(path), expected) << path;
  }
}

TEST(FileOpenRule, PermitsOnlyInsideAQuietFolderOnItsVolume) {
  // The root is listed to show that it permits nothing. The last folder is in its short form with
  // a trailing slash, so it matches only after canonical has rewritten it.
  const std::vector<std::string> quiet = {"/", "/private/tmp", "/var/folders/zz/T/"};
  auto sameVolume = [](const std::string&) { return true; };
  auto otherVolume = [](const std::string&) { return false; };
  using Permit = FileOpenRule::Permit;
  EXPECT_EQ(FileOpenRule::permit("/tmp/a", quiet, sameVolume), Permit{"/private/tmp/a"});
  EXPECT_EQ(FileOpenRule::permit("/var/folders/zz/T/b", quiet, sameVolume),
            Permit{"/private/var/folders/zz/T/b"});
  EXPECT_FALSE(FileOpenRule::permit("/private/tmp", quiet, sameVolume));  // the folder itself
  EXPECT_FALSE(FileOpenRule::permit("/Users/ada/a", quiet, sameVolume));
  // The ".." refuses the path before a folder is considered.
  EXPECT_FALSE(FileOpenRule::permit("/private/tmp/../a", quiet, sameVolume));
  // Same path as the first permitted one, so only the volume answer can refuse it.
  EXPECT_FALSE(FileOpenRule::permit("/tmp/a", quiet, otherVolume));
  std::string asked;
  // The callback is given the folder in canonical form, not the file.
  FileOpenRule::permit("/tmp/x/y", quiet, [&](const std::string& folder) {
    asked = folder;
    return true;
  });
  EXPECT_EQ(asked, "/private/tmp");
}

}  // namespace
}  // namespace tavilune::kit

#include "kit/Destination/mark_writing.h"

#include <gtest/gtest.h>

namespace tavilune::kit {
namespace {

TEST(MarkWriting, KeepsTheFirstClustersAndNeverCutsOneInTwo) {
  struct Case {
    std::string text;
    std::string kept;
  };
  const std::string flag = "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7";  // one cluster, eight bytes
  std::string flags;
  for (std::size_t i = 0; i < MarkWriting::clusters + 5; ++i) flags += flag;
  std::string firstFlags;
  for (std::size_t i = 0; i < MarkWriting::clusters; ++i) firstFlags += flag;
  // Three clusters of a letter and its marks, the last running past the bytes read.
  std::string marks;
  for (std::size_t i = 0; i < MarkWriting::headBytes / 4; ++i) marks += "\xCC\x81";
  const std::string heavy = "a" + marks + "b" + marks + "c" + marks;
  const std::vector<Case> cases = {
      {"", ""},
      {"short text", "short text"},
      {flags, firstFlags},
      {std::string(MarkWriting::headBytes * 3, 'a'), std::string(MarkWriting::clusters, 'a')},
  };
  for (const Case& c : cases) EXPECT_EQ(MarkWriting::of(c.text), c.kept);
  EXPECT_EQ(MarkWriting::of(heavy), "a" + marks);
}

}  // namespace
}  // namespace tavilune::kit

// The verdicts on a copy's files before a hand-over and after a write.
#include "kit/Paste/file_hand_over.h"

#include <gtest/gtest.h>

namespace tavilune::kit {
namespace {

constexpr auto R = FileReach::reachable;
constexpr auto G = FileReach::gone;
constexpr auto P = FileReach::protected_;
constexpr auto U = FileReach::unknown;

// Checks both functions on the same answers, so each row shows where before and verdict part ways.
TEST(FileHandOver, Verdicts) {
  using namespace FileHandOver;  // in the test, so a batch with other tests meets none of its names
  struct Case {
    std::vector<FileReach> answers;
    bool leftAsItIs;
    Verdict before;
    Verdict verdict;
  };
  // In {G, P} the gone file hides the protected one, and the 2 counts the whole copy. The two {R,
  // P} rows differ only in leftAsItIs, which turns Protected{1, 2} into Deliver.
  const Case cases[] = {
      {{}, false, verdicts::Deliver{}, verdicts::Deliver{}},
      {{G, P}, false, verdicts::Gone{1, 2}, verdicts::Gone{1, 2}},
      {{R, P}, false, verdicts::Deliver{}, verdicts::Protected{1, 2}},
      {{R, P}, true, verdicts::Deliver{}, verdicts::Deliver{}},
      {{G, R}, true, verdicts::Gone{1, 2}, verdicts::Gone{1, 2}},
      {{U, U, U}, false, verdicts::Deliver{}, verdicts::Deliver{}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(before(c.answers), c.before);
    EXPECT_EQ(verdict(c.answers, c.leftAsItIs), c.verdict);
  }
}

TEST(FileHandOver, ReadBack) {
  using namespace FileHandOver;
  // readBack only compares the mark for equality, so the items and the call just have to use the
  // same string.
  const std::string mark = "com.tavilune.own-write";
  const std::vector<std::string> file = {"public.file-url", mark};
  const std::vector<std::string> marker = {mark};
  const std::vector<std::string> theirs = {"public.utf8-plain-text"};
  struct Case {
    int files;
    std::vector<std::vector<std::string>> found;
    ReadBack expected;
  };
  // In the first row the third item holds only the mark, which is fine because two files need only
  // the first two items. The second row has both addresses but no mark. The third has enough
  // items, but the second lacks an address; the fourth has too few items. In the last row, no
  // items means no mark, so the mark check answers before the count does.
  const Case cases[] = {
      {2, {file, file, marker}, ReadBack::landed},
      {2, {{"public.file-url"}, {"public.file-url"}}, ReadBack::someoneElses},
      {2, {file, marker}, ReadBack::fileTakenOff},
      {2, {file}, ReadBack::fileTakenOff},
      {0, {theirs}, ReadBack::landed},
      {1, {}, ReadBack::someoneElses},
  };
  for (const auto& c : cases) {
    const std::vector<std::vector<std::string>>& found = c.found;
    EXPECT_EQ(readBack(c.files, found, mark), c.expected);
  }

  using Views = std::vector<std::vector<std::vector<std::string>>>;
  // The first view alone would be landed; one view without the address is enough to change the
  // answer.
  EXPECT_EQ(readBack(1, Views{{file}, {marker}}, mark), ReadBack::fileTakenOff);
  // The first view alone gives fileTakenOff, and the unmarked second view overrides it.
  EXPECT_EQ(readBack(1, Views{{marker}, {theirs}}, mark), ReadBack::someoneElses);
  // The type is spelled out because a bare {} would fit both overloads.
  EXPECT_EQ(readBack(1, std::vector<std::vector<std::vector<std::string>>>{}, mark),
            ReadBack::landed);
}

TEST(FileHandOver, WhatGoesBesideAFile) {
  using namespace FileHandOver;
  EXPECT_TRUE(goesBesideTheFile("public.rtf", false));
  EXPECT_FALSE(goesBesideTheFile("public.rtf", true));
  // The address type is refused even when other types are welcome, since it is the file itself.
  EXPECT_FALSE(goesBesideTheFile("public.file-url", false));
  EXPECT_TRUE(isNameType("public.utf16-plain-text"));
  EXPECT_FALSE(isNameType("public.html"));
}

}  // namespace
}  // namespace tavilune::kit

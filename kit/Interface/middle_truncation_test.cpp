/*
 * Checks the cut with width tests simple enough to work out by hand, mostly a count of grapheme
 * clusters, so a room of 5 means four characters and the ellipsis. The first tests pin the
 * resulting text for both modes, for clusters of several code points and for a width equal to the
 * room. The later ones count calls to the width test and compare guided cuts with unguided ones,
 * since a guide may change the cost but not the result.
 */
#include "kit/Interface/middle_truncation.h"

#include <gtest/gtest.h>

#include "ui/fake_text_measurer.h"

namespace tavilune::kit {
namespace middle_truncation_test {
namespace {

using Mode = MiddleTruncation::Mode;
// Three bytes but one cluster, so it takes one place in a room counted by `clusters`.
const std::string E = "\xE2\x80\xA6";

// Fits when the candidate has at most `room` grapheme clusters.
std::function<bool(const std::string&)> clusters(size_t room) {
  // `room` is captured by value because the returned test outlives this call.
  return [room](const std::string& s) { return ui::graphemeCount(s) <= room; };
}

// In "middle: neither fits" the ellipsis and the ten kept letters need 11 places and the tail
// alone 10, but the room is 4, so the tail itself is cut at its end to "ghi" and the ellipsis. In
// "middle: short text" the 11 letters are no more than the tail and one, so the cut falls at the
// end as in end mode.
TEST(MiddleTruncation, Table) {
  const struct {
    const char* name;
    std::string text;
    Mode mode;
    size_t tail;
    // A row may refuse everything, even the ellipsis; the cut then still returns the ellipsis, as
    // it has nothing shorter to offer.
    std::function<bool(const std::string&)> fits;
    std::string expected;
  } cases[] = {
      {"fits: unchanged, trailing spaces kept", "abc  ", Mode::end, 0, clusters(5), "abc  "},
      {"empty fits", "", Mode::end, 0, clusters(0), ""},
      {"empty rejected", "", Mode::end, 0, [](const std::string&) { return false; }, E},
      {"end: nothing fits", "abcdef", Mode::end, 0, [](const std::string&) { return false; }, E},
      {"end: only the ellipsis fits", "abcdef", Mode::end, 0, clusters(1), E},
      {"end: one character that does not fit", "a", Mode::end, 0, clusters(0), E},
      {"end: longest head", "abcdefgh", Mode::end, 0, clusters(5), "abcd" + E},
      {"end: trims a space before the ellipsis", "word more", Mode::end, 0, clusters(6), "word" + E},
      {"end: head of spaces only", "   abcdef", Mode::end, 0, clusters(3), E},
      {"end: line break trimmed", "ab\ncdef", Mode::end, 0, clusters(4), "ab" + E},
      {"middle: short text cut at the end", "abcdefghijk", Mode::middle, 10, clusters(6), "abcde" + E},
      {"middle: tail alone fits", "abcdefghijklmnop", Mode::middle, 10, clusters(10), "ghijklmnop"},
      {"middle: neither fits", "abcdefghijklmnop", Mode::middle, 10, clusters(4), "ghi" + E},
      {"middle: head, ellipsis, tail", "abcdefghijklmnopqrstuvwxyz", Mode::middle, 10, clusters(15),
       "abcd" + E + "qrstuvwxyz"},
      {"middle keeps a space ending the head", "abc defghijklmnopqrstuvwxyz", Mode::middle, 10, clusters(15),
       "abc " + E + "qrstuvwxyz"},
  };
  for (const auto& c : cases) EXPECT_EQ(MiddleTruncation::cut(c.text, c.mode, c.tail, c.fits), c.expected) << c.name;
}

TEST(MiddleTruncation, CutsBetweenClustersOnly) {
  const std::string flag = "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7";
  const std::string thumb = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";
  const std::string accent = "e\xCC\x81";
  // Seven clusters: the flag, the thumb, the accented letter, the CR-LF pair and three letters. A
  // cut by bytes or code points could split any of the first four.
  const std::string text = flag + thumb + accent + "\r\n" + "xyz";
  EXPECT_EQ(MiddleTruncation::cut(text, Mode::end, 0, clusters(4)), flag + thumb + accent + E);
  EXPECT_EQ(MiddleTruncation::cut(text, Mode::end, 0, clusters(5)), flag + thumb + accent + E);  // CR-LF trimmed whole
  // One cluster of head, the ellipsis and the two kept letters fill the room of 4.
  EXPECT_EQ(MiddleTruncation::cut(text, Mode::middle, 2, clusters(4)), flag + E + "yz");
}

TEST(MiddleTruncation, RoundedWidthEqualToTheRoomFits) {
  ui::FakeTextMeasurer m(0.5);  // 5 points per cluster at 10 pt
  auto fits = [&m](double room) {
    return [&m, room](const std::string& s) {
      return s.empty() ? room >= 0 : std::ceil(m.advance(ui::TextRun{s, 10})) <= room;
    };
  };
  // Four letters and the ellipsis measure 5 × 5 = 25, exactly the room, so the comparison has to
  // accept equality.
  EXPECT_EQ(MiddleTruncation::cut("abcdefgh", Mode::end, 0, fits(25)), "abcd" + E);
  EXPECT_EQ(MiddleTruncation::cut("abcde", Mode::end, 0, fits(25)), "abcde");
}

TEST(MiddleTruncation, CallsTheTestLogarithmically) {
  int calls = 0;
  const std::string text(1024, 'a');
  MiddleTruncation::cut(text, Mode::end, 0, [&calls](const std::string& s) {
    ++calls;
    // Counts bytes, so the longest accepted candidate is 296 letters and the three-byte ellipsis,
    // 299 in all.
    return s.size() < 300;
  });
  // Two calls for the whole text and the ellipsis alone, then ten halvings of the 1024 possible
  // head lengths, 0 to 1023.
  EXPECT_LE(calls, 2 + 10);
}

// A guide of `perCluster` points a cluster and the ellipsis, for a room of `room` clusters.
MiddleTruncation::Guide evenGuide(const std::string& text, double perCluster, size_t room) {
  // At 1 point per cluster the guessed width equals what `clusters` counts; other values put the
  // guess off on purpose.
  return {std::vector<double>(ui::graphemeCount(text), perCluster), perCluster, static_cast<double>(room)};
}

// The rows cover each way a cut can end: head and tail, tail alone, cut tail, trimmed space and
// bare ellipsis.
TEST(MiddleTruncation, AGuideChangesOnlyHowOftenTheTextIsMeasured) {
  const std::string long26 = "abcdefghijklmnopqrstuvwxyz";
  const struct {
    std::string text;
    Mode mode;
    size_t tail;
    size_t room;
  } cases[] = {
      {long26, Mode::middle, 10, 15}, {long26, Mode::middle, 10, 11}, {long26, Mode::middle, 10, 25},
      {long26, Mode::middle, 10, 4},  {long26, Mode::middle, 10, 0},  {long26, Mode::end, 0, 5},
      {long26, Mode::end, 0, 1},      {long26, Mode::end, 0, 25},     {"abc defghijklmnopqrstuvwxyz", Mode::middle, 10, 15},
      {"word more words", Mode::end, 0, 6}, {"   abcdef", Mode::end, 0, 3}, {"abcdefghijk", Mode::middle, 10, 6},
      {"abcdefghijklmnop", Mode::middle, 10, 10},
  };
  for (const auto& c : cases) {
    const std::string unguided = MiddleTruncation::cut(c.text, c.mode, c.tail, clusters(c.room));
    // Right, too generous, too mean, and wildly wrong guesses all end at the same cut.
    for (const double perCluster : {1.0, 0.5, 2.0, 0.0, 100.0})
      EXPECT_EQ(MiddleTruncation::cut(c.text, c.mode, c.tail, clusters(c.room), evenGuide(c.text, perCluster, c.room)),
                unguided)
          << c.text << " in " << c.room << ", guessed at " << perCluster;
  }
  // A guide for another text is left alone.
  EXPECT_EQ(MiddleTruncation::cut(long26, Mode::end, 0, clusters(5), evenGuide("abc", 1, 5)), "abcd" + E);
}

// In end mode the guess is 299 letters and the ellipsis; in middle mode it is 289 letters, the
// ellipsis and the 10 kept ones. Both make 300, and one letter more is refused, which settles the
// cut.
TEST(MiddleTruncation, ARightGuideIsConfirmedWithTwoMeasures) {
  const std::string text(1024, 'a');
  for (const Mode mode : {Mode::end, Mode::middle}) {
    int calls = 0;
    const std::string cut = MiddleTruncation::cut(
        text, mode, 10,
        [&calls](const std::string& s) {
          ++calls;
          return ui::graphemeCount(s) <= 300;
        },
        evenGuide(text, 1, 300));
    EXPECT_EQ(ui::graphemeCount(cut), 300u);
    EXPECT_EQ(calls, 3);  // the whole text, the guess and the cluster after it
  }
}

}  // namespace
}  // namespace middle_truncation_test
}  // namespace tavilune::kit

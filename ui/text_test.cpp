#include "ui/text.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "ui/fake_text_measurer.h"
#include "ui/pango_text.h"
#include "ui/pango_text_measurer.h"

namespace tavilune::ui {
namespace text_test {
namespace {

TEST(Graphemes, ClustersNotCodePoints) {
  // e + combining acute, a thumbs-up with a skin tone, a flag, CR LF.
  const std::vector<std::string> expected = {"e\xCC\x81", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD",
                                             "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7", "\r\n", "x"};
  std::string all;
  for (const auto& g : expected) all += g;
  EXPECT_EQ(graphemes(all), expected);
  EXPECT_EQ(graphemeCount(""), 0u);
}

TEST(Graphemes, EndsReadFromBothSidesAgreeWithTheWholeSplit) {
  // Flags pair their regional indicators from the start; read backwards from
  // the end of an odd run the pairs must still fall as they do forwards.
  const std::string flag = "\xF0\x9F\x87\xAB";  // one regional indicator
  std::string text = "e\xCC\x81" + flag + flag + flag + "ab\r\n";
  for (int i = 0; i < 40; ++i) text += i % 3 == 0 ? flag : "x\xCC\x81";
  text += flag + flag + flag + "z";
  const std::vector<std::size_t> all = graphemeBounds(text);
  const std::size_t n = all.size() - 1;
  for (const std::size_t k : {std::size_t{0}, std::size_t{1}, std::size_t{5}, n, n + 3}) {
    const GraphemeEnds ends = graphemeEnds(text, k, k);
    const std::size_t m = std::min(k, n);
    EXPECT_EQ(ends.headEnds, std::vector<std::size_t>(all.begin() + 1, all.begin() + 1 + static_cast<std::ptrdiff_t>(m))) << k;
    EXPECT_EQ(ends.tailStarts, std::vector<std::size_t>(all.end() - 1 - static_cast<std::ptrdiff_t>(m), all.end() - 1)) << k;
  }
  EXPECT_TRUE(graphemeEnds("", 3, 3).headEnds.empty());
}

TEST(Graphemes, AsciiBoundsAndCountsAgreeWithTheBreakRules) {
  // CR LF is the one pair of ASCII characters that stays together.
  for (const std::string text : {"plain words", "a\r\nb", "\r\n", "\n\r", "tab\there\r", "x\x7f\x01y"}) {
    std::vector<std::size_t> expected{0};
    for (const auto& g : graphemes(text)) expected.push_back(expected.back() + g.size());
    EXPECT_EQ(graphemeBounds(text), expected) << text;
    EXPECT_EQ(graphemeCount(text), expected.size() - 1) << text;
  }
}

TEST(FakeTextMeasurer, FixedAdvancePlusTrackingPerCluster) {
  FakeTextMeasurer m(0.5);
  EXPECT_DOUBLE_EQ(m.advance(TextRun{"abc", 10}), 15);
  EXPECT_DOUBLE_EQ(m.advance(TextRun{"abc", 10, FontWeight::Regular, false, 1}), 18);
  const WrappedText w = m.wrap(AttributedText(TextRun{"abcdef", 10}), 16, std::nullopt);
  ASSERT_EQ(w.lines.size(), 2u);
  EXPECT_EQ(w.lines[0].text, "abc");
  EXPECT_DOUBLE_EQ(w.height, 25);
}

// The font's own advance of a text, read through Cairo's FreeType path
// (not Pango), with Inter at `size` points.
double fontAdvance(const char* text, double size) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Inter:style=Regular"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
  cairo_matrix_t matrix, identity;
  cairo_matrix_init_scale(&matrix, size, size);
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_scaled_font_t* font = cairo_scaled_font_create(face, &matrix, &identity, options);
  cairo_text_extents_t extents;
  cairo_scaled_font_text_extents(font, text, &extents);
  cairo_scaled_font_destroy(font);
  cairo_font_options_destroy(options);
  cairo_font_face_destroy(face);
  FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return extents.x_advance;
}

TEST(PangoTextMeasurer, AgreesWithTheFontsOwnAdvances) {
  PangoTextMeasurer m;
  // Single letters: no kerning pair can differ between the two paths.
  for (const char* text : {"T", "a", "W", "8", "@"}) {
    EXPECT_NEAR(m.advance(TextRun{text, 13}), fontAdvance(text, 13), 0.002) << text;
    EXPECT_NEAR(m.advance(TextRun{text, 26}), fontAdvance(text, 26), 0.004) << text;
  }
  // Pairs are kerned: "Ta" is narrower than its letters.
  EXPECT_LT(m.advance(TextRun{"Ta", 13}), fontAdvance("T", 13) + fontAdvance("a", 13) - 0.1);
}

TEST(PangoTextMeasurer, TrackingFollowsEveryClusterTheLastIncluded) {
  PangoTextMeasurer m;
  const double plain = m.advance(TextRun{"e\xCC\x81x", 13});
  const double tracked = m.advance(TextRun{"e\xCC\x81x", 13, FontWeight::Regular, false, 0.5});
  EXPECT_NEAR(tracked - plain, 1.0, 1e-9);  // two clusters, half a point each
}

TEST(PangoTextMeasurer, WeightsAndTabularDigitsChangeAdvances) {
  PangoTextMeasurer m;
  const double regular = m.advance(TextRun{"Hamburg", 13});
  const double bold = m.advance(TextRun{"Hamburg", 13, FontWeight::Bold});
  EXPECT_GT(bold, regular);
  const double ones = m.advance(TextRun{"1111", 13, FontWeight::Regular, true});
  const double eights = m.advance(TextRun{"8888", 13, FontWeight::Regular, true});
  EXPECT_NEAR(ones, eights, 1e-6);
  EXPECT_LT(m.advance(TextRun{"1111", 13}), m.advance(TextRun{"8888", 13}));
  const LineMetrics lm = m.lineMetrics(13, FontWeight::Regular);
  EXPECT_GT(lm.lineHeight, 13);
}

TEST(PangoTextMeasurer, SymbolsFallBackToDejaVu) {
  PangoTextMeasurer m;
  EXPECT_GT(m.advance(TextRun{"\xE2\x8C\x98", 13}), 5);  // ⌘
}

// The width Pango gives a fresh layout of the run, as drawing makes it.
double drawnAdvance(const TextRun& run) {
  PangoContext* context = newTextContext();
  TextRun plain = run;
  plain.tracking = 0;
  PangoLayout* layout = newTextLayout(context, AttributedText(plain), RGBA::black(1));
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  g_object_unref(context);
  return static_cast<double>(logical.width) / PANGO_SCALE + run.tracking * static_cast<double>(graphemeCount(run.text));
}

TEST(PangoTextMeasurer, KeptMeasuresAnswerAsPangoWithinTheirBound) {
  PangoTextMeasurer small(4);
  std::vector<TextRun> runs;
  for (const char* text : {"Flow is on", "3 of 7", "1234", "⌘V pastes", "Report.pdf", "Ta"})
    for (const FontWeight weight : {FontWeight::Regular, FontWeight::Semibold})
      runs.push_back(TextRun{text, 13, weight, weight == FontWeight::Semibold, 0.04});
  for (int pass = 0; pass < 2; ++pass) {
    for (const TextRun& run : runs) EXPECT_NEAR(small.advance(run), drawnAdvance(run), 1e-9) << run.text;
    EXPECT_LE(small.advancesKept(), 4u);
  }
  // Kept advances leave tracking out: the same text with another tracking is measured right.
  EXPECT_NEAR(small.advance(TextRun{"Ta", 13, FontWeight::Regular, false, 1}),
              small.advance(TextRun{"Ta", 13}) + 2, 1e-9);

  const PangoTextMeasurer fresh;
  const AttributedText words(TextRun{"The quick brown fox jumps over the lazy dog", 13});
  for (const double width : {60.0, 90.0, 60.0, 200.0, 120.0, 90.0, 300.0}) {
    const WrappedText kept = small.wrap(words, width, 2), made = fresh.wrap(words, width, 2);
    ASSERT_EQ(kept.lines.size(), made.lines.size());
    for (size_t i = 0; i < kept.lines.size(); ++i) EXPECT_EQ(kept.lines[i].text, made.lines[i].text);
    EXPECT_EQ(kept.height, made.height);
    EXPECT_LE(small.wrapsKept(), 4u);
  }
}

TEST(PangoTextMeasurer, ClusterAdvancesSplitOneShapingByCluster) {
  PangoTextMeasurer m;
  // A combining accent, a flag and a symbol from the fallback font stay one cluster each.
  const std::string text = "Tae\xCC\x81 \xF0\x9F\x87\xAB\xF0\x9F\x87\xB7 \xE2\x8C\x98V 1024";
  for (const double tracking : {0.0, -0.5}) {
    const TextRun run{text, 13, FontWeight::Semibold, true, tracking};
    const std::vector<double> widths = m.clusterAdvances(run);
    ASSERT_EQ(widths.size(), graphemeCount(text));
    double sum = 0;
    for (const double w : widths) sum += w;
    // One shaping: the parts add up to the whole, kerning included.
    EXPECT_NEAR(sum, m.advance(run), 1e-6) << tracking;
    EXPECT_NEAR(sum, drawnAdvance(run), 1e-6) << tracking;
    // The kerned pair shares the kerning between its letters.
    EXPECT_LT(widths[0] + widths[1], m.advance(TextRun{"T", 13, FontWeight::Semibold, true, tracking}) +
                                         m.advance(TextRun{"a", 13, FontWeight::Semibold, true, tracking}));
  }
  EXPECT_TRUE(m.clusterAdvances(TextRun{"", 13}).empty());
}

// A fresh layout of the text wrapped at no width, as Pango breaks it whole.
WrappedText wrappedWholeAtNoWidth(const AttributedText& text) {
  PangoContext* context = newTextContext();
  PangoLayout* layout = newTextLayout(context, text, RGBA::black(1));
  pango_layout_set_width(layout, 0);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  WrappedText out;
  const char* all = pango_layout_get_text(layout);
  PangoLayoutIter* it = pango_layout_get_iter(layout);
  do {
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
    PangoRectangle logical;
    pango_layout_line_get_extents(line, nullptr, &logical);
    out.lines.push_back({std::string(all + line->start_index, static_cast<size_t>(line->length)),
                         static_cast<double>(logical.width) / PANGO_SCALE});
  } while (pango_layout_iter_next_line(it));
  pango_layout_iter_free(it);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  out.height = static_cast<double>(logical.height) / PANGO_SCALE;
  g_object_unref(layout);
  g_object_unref(context);
  return out;
}

// A wrap at no width (a stack's least size) is made of its words' wraps,
// each kept, and is exactly what Pango makes of the whole text: the same
// lines, widths and height. Text whose breaks may reach across a space is
// wrapped whole.
TEST(PangoTextMeasurer, AWrapAtNoWidthIsItsWordsWrappedOneAfterAnother) {
  std::string pairs;  // every letter and digit on each side of a space
  for (const char a : std::string("aeflrtyAFLTVWY017"))
    for (const char b : std::string("aeflrtyAFLTVWY017")) pairs += std::string("o") + a + " " + b + "o ";
  struct Case {
    AttributedText text;
    std::size_t pieces;
  };
  const std::vector<Case> cases = {
      {TextRun{"Open Tavilune at login", 13}, 4},
      {TextRun{"The key is filled when \xE2\x8C\x98V will paste your next item, hollow otherwise.", 13}, 12},
      {TextRun{"At the bottom of the screen, above the Dock.\nDrag the bar to carry it anywhere.", 13, FontWeight::Semibold}, 15},
      {TextRun{"One sentence and one answer: \xE2\x8C\xA5\xE2\x8C\x98\xE2\x86\xA9, or a click.", 11, FontWeight::Bold, true}, 7},
      {TextRun{"WAVE AVA To 1,234.56 at 7:30 \xE2\x80\x9Cquoted\xE2\x80\x9D don\xE2\x80\x99t a \xE2\x80\x94 b", 20}, 7},
      {TextRun{"will fill office ffl", 13}, 4},
      {TextRun{pairs, 13}, 2 * 17 * 17},  // the last space goes with the last word
      // Wrapped whole: an emoji, right to left, tracking, two fonts, an
      // empty paragraph, a last line feed, a mark kerned with its space, a
      // letter outside the plain ones, double spaces.
      {TextRun{"emoji \xF0\x9F\x98\x80 here", 13}, 0},
      {TextRun{"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D hi there", 13}, 0},
      {TextRun{"tracked text here", 13, FontWeight::Regular, false, 0.4}, 0},
      {std::vector<TextRun>{TextRun{"Press ", 13}, TextRun{"\xE2\x8C\x98V to paste", 11, FontWeight::Bold}}, 0},
      {TextRun{"a\n\nb c", 13}, 0},
      {TextRun{"a b\n", 13}, 0},
      {TextRun{"a,b. c", 13}, 0},
      {TextRun{"na\xC3\xAFve caf\xC3\xA9 here", 13}, 0},
      {TextRun{"oneword", 13}, 0},
  };
  for (const Case& c : cases) {
    const PangoTextMeasurer m;
    const std::vector<AttributedText> pieces = m.wrapPieces(c.text, 0, std::nullopt);
    EXPECT_EQ(pieces.size(), c.pieces) << c.text.plain();
    const WrappedText fast = m.wrap(c.text, 0, std::nullopt), whole = wrappedWholeAtNoWidth(c.text);
    // Each piece is kept once, and the whole.
    std::vector<std::string> distinct;
    for (const AttributedText& piece : pieces) distinct.push_back(piece.plain());
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_EQ(m.wrapsKept(), distinct.size() + 1) << c.text.plain();
    EXPECT_EQ(fast.height, whole.height) << c.text.plain();
    ASSERT_EQ(fast.lines.size(), whole.lines.size()) << c.text.plain();
    for (size_t i = 0; i < whole.lines.size(); ++i) {
      EXPECT_EQ(fast.lines[i].text, whole.lines[i].text) << c.text.plain() << " line " << i;
      EXPECT_EQ(fast.lines[i].width, whole.lines[i].width) << c.text.plain() << " line " << i;
    }
    // With any width or a line limit, no pieces.
    EXPECT_TRUE(m.wrapPieces(c.text, 1, std::nullopt).empty());
    EXPECT_TRUE(m.wrapPieces(c.text, 0, 2).empty());
  }
}

TEST(TextMeasurer, ClusterAdvancesMeasureEachClusterAlone) {
  FakeTextMeasurer m(0.5);
  EXPECT_EQ(m.clusterAdvances(TextRun{"ae\xCC\x81", 10, FontWeight::Regular, false, 1}), (std::vector<double>{6, 6}));
}

}  // namespace
}  // namespace text_test
}  // namespace tavilune::ui

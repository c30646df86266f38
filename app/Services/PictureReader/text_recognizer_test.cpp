/*
 * Draws windows of known text with the still composer, passes the resulting stills through the
 * real recognizer on a simulated desktop, and compares the words and boxes with what was drawn.
 * The same drawing is also held against golden pictures, which separates a change in drawing from
 * a change in reading. The remaining tests call the static steps directly with small values:
 * turning engine lines into answers, and preparing a still by enlarging, greying and inverting it.
 */
#include "app/Services/PictureReader/text_recognizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/Services/PictureReader/recognition_picture.h"
#include "platform/sim/desktop.h"
#include "platform/testing/task_answer.h"
#include "ui/screen_still_composer.h"
#include "ui/testing/golden.h"

namespace tavilune::app {
namespace text_recognizer_test {
namespace {

using Composer = ui::ScreenStillComposer;

const ui::testing::Goldens goldens("app/Services/PictureReader/goldens");

// Ten lines a person might capture from a statement: words, digits, an
// e-mail address, a link and amounts.
const std::vector<std::string> statement = {
    "Invoice 2024-0117 for Harbour Supplies",
    "Contact billing@harbour-supplies.com",
    "Pay online at https://pay.example.com/inv/117",
    "Subtotal 1,284.50",
    "Shipping and handling 42.00",
    "Tax at 8% 106.12",
    "Total due 1,432.62",
    "Due on 14 March 2025",
    "Reference 88-441-905-2",
    "Questions? Call 555-0142 weekdays",
};

// A simulated screen with one window of other lines, drawn as the still
// service draws it.
struct Fixture {
  Composer::Window window;
  double scale = 2;

  platform::StillRequest request() const {
    // The display starts at 0, 0, so the window's global frame serves as the source as it stands.
    // The still then shows exactly the window, which lets unit boxes be scaled back by the
    // window's size.
    return {.display = 1,
            .source = {window.frame.x, window.frame.y, window.frame.width, window.frame.height},
            .width = static_cast<int32_t>(window.frame.width * scale),
            .height = static_cast<int32_t>(window.frame.height * scale)};
  }
  platform::ShareableDisplay display() const {
    return {.id = 1, .frame = {0, 0, 1440, 900}, .scale = scale};
  }
};

Fixture linesFixture(const std::vector<std::string>& lines, double size, double spacing, bool dark,
                     double scale = 2) {
  // The height leaves 20 points above the first line and 20 below the last: ten lines spaced by 24
  // give 280.
  Fixture fixture{.window = {.pid = 1001, .frame = {80, 120, 560, 40 + spacing * lines.size()}, .dark = dark},
                  .scale = scale};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Text frames count from the window's corner, not the screen's.
    fixture.window.texts.push_back({.frame = {24, 20 + spacing * i, 500, spacing}, .text = lines[i], .size = size});
  }
  return fixture;
}

// A table of two columns, each row's cells drawn apart.
Fixture tableFixture(bool dark) {
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"Item", "Price"}, {"Green tea", "4.50"}, {"Oat biscuits", "3.25"}, {"Honey jar", "11.90"}};
  Fixture fixture{.window = {.pid = 1001, .frame = {80, 120, 400, 40 + 26.0 * rows.size()}, .dark = dark}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double y = 20 + 26.0 * i;
    // Both cells share the same y and leave a gap between them, and the table test expects them
    // back as one line.
    fixture.window.texts.push_back({.frame = {24, y, 200, 26}, .text = rows[i].first});
    fixture.window.texts.push_back({.frame = {260, y, 120, 26}, .text = rows[i].second});
  }
  return fixture;
}

const std::vector<std::string> note = {
    "Meeting notes for Tuesday",
    "Ship the spring catalogue by 12 April",
    "Ask Dana about order 7731",
    "Budget stays at 2,500 a month",
};

// Gives the canvas itself, for the golden comparison and for measuring ink. It builds the same
// composer as recognized does, so both see the same drawing.
std::unique_ptr<ui::CairoCanvas> drawn(const Fixture& fixture) {
  platform::sim::Screens screens;
  const Composer composer(screens, nullptr, 4242, [&] { return std::vector<Composer::Window>{fixture.window}; });
  return composer.draw(fixture.display(), fixture.request());
}

// Composes the still and reads it with a recognizer of its own, so no state passes between
// fixtures. A read that doesn't finish is reported here and comes back as an empty list, which
// lets the caller's comparison fail without a crash.
std::vector<RecognizedLine> recognized(const Fixture& fixture) {
  platform::sim::Screens screens;
  const Composer composer(screens, nullptr, 4242, [&] { return std::vector<Composer::Window>{fixture.window}; });
  const platform::ScreenStill still = composer.compose(fixture.display(), fixture.request());
  platform::sim::Desktop desktop;
  TextRecognizer recognizer(desktop.executor());
  platform::testing::TaskAnswer<std::vector<RecognizedLine>> answer(desktop.executor(), recognizer.lines(still));
  desktop.runUntilIdle();
  EXPECT_TRUE(answer.answer());
  return answer.answer().value_or(std::vector<RecognizedLine>{});
}

// Splits at white space, so the number of spaces the engine puts between words doesn't matter.
std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

// Joins the words of all lines in order, so a comparison tests the words and their order but not
// where lines break.
std::vector<std::string> wordsOfLines(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    for (std::string& word : words(line)) out.push_back(std::move(word));
  }
  return out;
}

std::vector<std::string> textsOf(const std::vector<RecognizedLine>& lines) {
  std::vector<std::string> out;
  for (const RecognizedLine& line : lines) out.push_back(line.text);
  return out;
}

// The points round the ink of the text drawn in row `band` of the window:
// the pixels unlike the window's ground.
ui::Rect inkOf(const ui::CairoCanvas& canvas, const ui::Rect& band, double scale) {
  cairo_surface_flush(canvas.surface());
  const unsigned char* data = cairo_image_surface_get_data(canvas.surface());
  const int stride = cairo_image_surface_get_stride(canvas.surface());
  const unsigned char* ground = data;  // the window's top-left corner is plain ground
  // The starting values lie outside any canvas, so the first ink pixel replaces all four. A band
  // without ink would give a negative width and height.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  for (int y = static_cast<int>(band.minY() * scale); y < static_cast<int>(band.maxY() * scale); ++y) {
    for (int x = static_cast<int>(band.minX() * scale); x < static_cast<int>(band.maxX() * scale); ++x) {
      const unsigned char* pixel = data + y * stride + x * 4;
      // One colour byte is compared with the ground, in either direction, so the same test works
      // for dark text on light and light on dark. Differences under 60 are passed over, which
      // leaves out the faintest edges of the glyphs.
      if (std::abs(pixel[1] - ground[1]) < 60) continue;
      left = std::min(left, x);
      // Right and bottom lie one past the last ink pixel: a single pixel at x = 10 gives 10 to 11,
      // half a point wide at 2x.
      right = std::max(right, x + 1);
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
    }
  }
  return {left / scale, top / scale, (right - left) / scale, (bottom - top) / scale};
}

// Checks the drawing first and the words after. Line counts and boxes are left to the test of ten
// lines.
void expectReadsEveryWord(const Fixture& fixture, const std::vector<std::string>& lines, const char* golden) {
  SCOPED_TRACE(golden);
  const auto canvas = drawn(fixture);
  goldens.expect(*canvas, golden);
  const std::vector<RecognizedLine> found = recognized(fixture);
  EXPECT_EQ(wordsOfLines(textsOf(found)), wordsOfLines(lines));
}

TEST(TextRecognizerTest, ReadsEveryWordOfTenLinesLightAndDark) {
  for (const bool dark : {false, true}) {
    const Fixture fixture = linesFixture(statement, 13, 24, dark);
    SCOPED_TRACE(dark ? "dark" : "light");
    const auto canvas = drawn(fixture);
    goldens.expect(*canvas, dark ? "statement-13pt-dark" : "statement-13pt-light");
    const std::vector<RecognizedLine> found = recognized(fixture);
    // This has to stop the test, since the loop below indexes the found lines by the number of
    // drawn ones.
    ASSERT_EQ(textsOf(found).size(), statement.size()) << ::testing::PrintToString(textsOf(found));
    for (std::size_t i = 0; i < statement.size(); ++i) {
      SCOPED_TRACE(statement[i]);
      EXPECT_EQ(words(found[i].text), words(statement[i]));
      // Each box lies within 2 points of the ink drawn for its line.
      const ui::Rect& w = fixture.window.frame;
      // The band repeats the layout of linesFixture, 20 points down and 24 per line, so it must
      // change along with the spacing passed above.
      const ui::Rect ink = inkOf(*canvas, {0, 20 + 24.0 * i, w.width, 24}, fixture.scale);
      const ui::Rect& box = found[i].box;
      // The unit box times the window's size gives points from the window's corner, the same
      // measure inkOf returns for a canvas that shows just the window.
      const ui::Rect read{box.x * w.width, box.y * w.height, box.width * w.width, box.height * w.height};
      EXPECT_NEAR(read.minX(), ink.minX(), 2);
      EXPECT_NEAR(read.maxX(), ink.maxX(), 2);
      EXPECT_NEAR(read.minY(), ink.minY(), 2);
      EXPECT_NEAR(read.maxY(), ink.maxY(), 2);
    }
  }
}

// At the fixture's default 2x, 11-point text is drawn 22 pixels high in nominal size.
TEST(TextRecognizerTest, ReadsElevenPointTextFromAHighResolutionDisplay) {
  expectReadsEveryWord(linesFixture(statement, 11, 20, false), statement, "statement-11pt-light");
}

TEST(TextRecognizerTest, ReadsATableAndANoteLightAndDark) {
  // The cells of a row are expected in one line, left to right.
  const std::vector<std::string> table = {"Item Price", "Green tea 4.50", "Oat biscuits 3.25", "Honey jar 11.90"};
  expectReadsEveryWord(tableFixture(false), table, "table-light");
  expectReadsEveryWord(tableFixture(true), table, "table-dark");
  expectReadsEveryWord(linesFixture(note, 13, 22, false), note, "note-light");
  expectReadsEveryWord(linesFixture(note, 13, 22, true), note, "note-dark");
}

TEST(TextRecognizerTest, AnswersOnlyNonBlankLinesTrimmedInUnitCoordinates) {
  // Boxes are divided by the picture's 400 by 100: {100, 50, 200, 25} becomes {0.25, 0.5, 0.5,
  // 0.25}. The blank and the empty line are dropped, and the order of the others is kept.
  const std::vector<RecognizedLine> lines = TextRecognizer::answered(
      {{"  \n", {0, 0, 10, 10}}, {"  padded  \n", {100, 50, 200, 25}}, {"", {0, 0, 1, 1}}, {"next", {0, 75, 400, 25}}},
      400, 100);
  EXPECT_EQ(lines, (std::vector<RecognizedLine>{{"padded", {0.25, 0.5, 0.5, 0.25}}, {"next", {0, 0.75, 1, 0.25}}}));
  // A picture of no size answers nothing, as its boxes could not be divided by zero.
  EXPECT_TRUE(TextRecognizer::answered({{"text", {0, 0, 1, 1}}}, 0, 0).empty());
}

TEST(TextRecognizerTest, PreparesTheStillLargerGreyAndDarkOnLight) {
  EXPECT_EQ(RecognitionPicture::factor(2), 2);
  EXPECT_EQ(RecognitionPicture::factor(1), 3);
  EXPECT_EQ(RecognitionPicture::factor(3), 1);
  // One row of grey pixels at a given scale.
  auto stillOf = [](std::vector<uint8_t> greys, double scale) {
    platform::ScreenStill still{.width = static_cast<int32_t>(greys.size()), .height = 1, .scale = scale};
    for (const uint8_t grey : greys) still.pixels.insert(still.pixels.end(), {grey, grey, grey, 255});
    return still;
  };
  // Scale 2 is enlarged twice, so 3 by 1 pixels become 6 by 2. The 288 pixels per inch agree with
  // 72 points per inch × scale 2 × factor 2.
  const platform::GreyPicture light = RecognitionPicture::of(stillOf({255, 255, 0}, 2));
  EXPECT_EQ(light.width, 6);
  EXPECT_EQ(light.height, 2);
  EXPECT_EQ(light.pixelsPerInch, 288);
  EXPECT_EQ(light.pixels.front(), 255);
  EXPECT_EQ(light.pixels[5], 0);
  // Columns 2 and 3 come from the second white pixel, and column 3 borders on the black one, so
  // smooth enlarging mixes the two while plain repetition would leave 255.
  EXPECT_GT(light.pixels[3], 0) << "enlarged smoothly";
  EXPECT_LT(light.pixels[3], 255);
  // Two of the three pixels are black, so the picture is inverted and its black start turns white.
  // At scale 1 the factor is 3, giving 9 columns and 72 × 1 × 3 = 216 pixels per inch.
  const platform::GreyPicture dark = RecognitionPicture::of(stillOf({0, 0, 255}, 1));
  EXPECT_EQ(dark.width, 9);
  EXPECT_EQ(dark.pixelsPerInch, 216);
  EXPECT_EQ(dark.pixels.front(), 255) << "a mostly dark still is turned round";
  EXPECT_EQ(dark.pixels[8], 0);
  EXPECT_EQ(RecognitionPicture::of(platform::ScreenStill{.width = 4, .height = 4}).width, 0)
      << "a still without its pixels gives nothing to read";
}

TEST(TextRecognizerTest, EnlargingStopsAtAWhole8KDisplaysPixels) {
  struct Case {
    const char* name;
    double scale;
    int32_t width;
    int32_t height;
    int factor;
  };
  // A quarter of an 8K display enlarged twice has 3,840 × 2,160 × 4 = 33,177,600 pixels, exactly
  // as many as the whole display, and is still allowed. Three times would give 74,649,600, so the
  // factor drops from 3 to 2 and not straight to 1.
  const Case cases[] = {
      {"a line at 2x", 2, 1120, 64, 2},
      {"a whole 8K display at 1x is read as it is", 1, 7680, 4320, 1},
      {"a quarter of it at 1x, twice", 1, 3840, 2160, 2},
      {"a 7,600 by 4,280 point window at 2x", 2, 15200, 8560, 1},
      {"a still of 10,000 by 10,000", 1, 10000, 10000, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int k = RecognitionPicture::factor(c.scale, c.width, c.height);
    EXPECT_EQ(k, c.factor);
    // A factor of 1 is exempt because a still can exceed the limit before it is enlarged, as
    // 10,000 by 10,000 does. Such a still is read at its own size, not refused.
    EXPECT_TRUE(k == 1 || int64_t{c.width} * c.height * k * k <= RecognitionPicture::mostEnlargedPixels);
  }
}

}  // namespace
}  // namespace text_recognizer_test
}  // namespace tavilune::app

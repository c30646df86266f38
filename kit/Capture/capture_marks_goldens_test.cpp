// Reviewed pictures of the capture marks at 2×, light and dark, over a
// plainly drawn window of text lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/Capture/capture_marks_view.h"
#include "ui/testing/golden.h"

namespace tavilune::kit {
namespace capture_marks_goldens_test {
namespace {

using ui::ColorScheme;

const ui::testing::Goldens kGoldens("kit/Capture/goldens");

// A line of text and where it stands, in the sheet's coordinates; the marks take their frames from
// it.
struct Line {
  std::string text;
  ui::Rect frame;
};

// The other application's window: its ground and its lines of text.
ui::Node plainWindow(const ui::Rect& window, const std::vector<Line>& lines, ColorScheme scheme) {
  // The window's colours are fixed here and not taken from the form's palette, so a change to the
  // palette alters only the marks in these pictures.
  const bool dark = scheme == ColorScheme::Dark;
  const ui::RGBA ground = dark ? ui::RGBA(36, 37, 40, 1) : ui::RGBA(246, 246, 247, 1);
  const ui::RGBA ink = dark ? ui::RGBA(225, 225, 228, 1) : ui::RGBA(40, 40, 44, 1);
  // The ground is the first layer, so the lines are drawn over it.
  std::vector<ui::Node> layers{ui::Fill(ui::Shape::roundedRectangle(10), ground)
                                   .frame(window.width, window.height)
                                   .offset(window.x, window.y)};
  for (const Line& line : lines) {
    layers.push_back(ui::Text(ui::TextRun(line.text, 13, ui::FontWeight::Regular, false, 0, ink), 1)
                         .frame(line.frame.width, line.frame.height, ui::Alignment::leading())
                         .offset(line.frame.x, line.frame.y));
  }
  // Aligned to the top left, so each offset counts from the sheet's own corner.
  return ui::ZStack(std::move(layers), ui::Alignment::topLeading());
}

void expectSheet(const std::string& name, const ui::Rect& window, const std::vector<Line>& lines,
                 const CaptureMarksView& marks, ui::Size size) {
  // Every sheet is compared twice, under its name with "-light" and with "-dark".
  for (const ColorScheme s : {ColorScheme::Light, ColorScheme::Dark}) {
    ui::Environment env;
    env.colorScheme = s;
    // The marks come after the window, so they lie over its text as they do on the overlay.
    const ui::Node picture = ui::ZStack({plainWindow(window, lines, s), ui::view(marks)}, ui::Alignment::topLeading())
                                 .frame(size.width, size.height, ui::Alignment::topLeading());
    kGoldens.expect(picture, env, size, name + (s == ColorScheme::Dark ? "-dark" : "-light"));
  }
}

std::vector<Line> statement(int count, double left = 120) {
  const char* texts[] = {"Invoice 2024-118", "Total 1,284.50 EUR", "Due 14 March", "ada@example.com",
                         "IBAN PT50 0002 0123", "Ref. 7781-A"};
  std::vector<Line> lines;
  for (int i = 0; i < count; ++i) lines.push_back({texts[i % 6], {left, 60.0 + 30 * i, 150, 16}});
  return lines;
}

// Marks a run of lines: the id follows the line's index, the number its place in the run. With
// first 1 and count 3 the ids are v1 to v3 and the numbers 1 to 3. A run past the last line stops
// there.
std::vector<CaptureMark> marksOver(const std::vector<Line>& lines, std::size_t first, std::size_t count) {
  std::vector<CaptureMark> marks;
  for (std::size_t i = first; i < first + count && i < lines.size(); ++i) {
    marks.push_back({.id = "v" + std::to_string(i), .frame = lines[i].frame,
                     .number = static_cast<int>(i - first) + 1});
  }
  return marks;
}

TEST(CaptureMarksGolden, ThreeMarksWithTheirCapsTheLassoAndTheCorners) {
  const ui::Rect window{60, 30, 360, 220};
  const std::vector<Line> lines = statement(6);
  const CaptureMarksView marks{.marks = marksOver(lines, 1, 3),
                               .lasso = RectangleLasso{.area = window,
                                                       .rectangle = ui::Rect{100, 82, 200, 100},
                                                       .corner = ui::Point{300, 182}},
                               .reading = window};
  expectSheet("capture-marks-three", window, lines, marks, {480, 290});
}

TEST(CaptureMarksGolden, FortyOneMarksShowNoCaps) {
  const ui::Rect window{20, 10, 560, 440};
  std::vector<Line> lines;
  for (int i = 0; i < 41; ++i) {
    // Four columns, 130 points apart. The last cell, index 40, stands alone in the eleventh row at
    // y 410 and ends at 426, still inside the window, which reaches to 450.
    lines.push_back({"Cell " + std::to_string(i + 1), {40.0 + 130 * (i % 4), 30.0 + 38 * (i / 4), 80, 16}});
  }
  const CaptureMarksView marks{.marks = marksOver(lines, 0, 41), .reading = window};
  expectSheet("capture-marks-forty-one", window, lines, marks, {600, 460});
}

TEST(CaptureMarksGolden, AHeldRectangleHasNoCorner) {
  const ui::Rect window{60, 30, 360, 220};
  const std::vector<Line> lines = statement(6);
  // The lasso's corner is left unset and no marks are given, so the picture shows the rectangle
  // and the reading corners alone.
  const CaptureMarksView marks{
      .lasso = RectangleLasso{.area = window, .rectangle = ui::Rect{100, 112, 220, 70}},
      .reading = window};
  expectSheet("capture-marks-held", window, lines, marks, {480, 290});
}

TEST(CaptureMarksGolden, AMarkNearTheLeftEdgeHasItsCapCutOff) {
  const ui::Rect window{0, 30, 300, 160};
  // The values begin at x 20. A cap spans from 40 to 18 points left of its value, here x -20 to 2,
  // so almost all of it falls outside the sheet.
  const std::vector<Line> lines = statement(4, 20);
  const CaptureMarksView marks{.marks = marksOver(lines, 1, 1), .reading = window};
  expectSheet("capture-marks-left-edge", window, lines, marks, {340, 220});
}

}  // namespace
}  // namespace capture_marks_goldens_test
}  // namespace tavilune::kit

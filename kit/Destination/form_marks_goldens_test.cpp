// Reviewed pictures of the marks at 2×, light and dark, over a plainly drawn
// form: labels and field boxes on a window's ground.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/Destination/form_marks_view.h"
#include "ui/testing/golden.h"

namespace tavilune::kit {
namespace {

using ui::ColorScheme;

// Both tests of fields and tests of window corners compare against pictures in this one folder, so
// sheet names must differ between tests.
const ui::testing::Goldens kGoldens("kit/Destination/goldens");

// A field of the pretended form. Its frame shares one origin with the marks' frames, so a mark
// built from the same rectangle covers the box exactly.
struct Field {
  std::string label;
  ui::Rect frame;
  std::string text = "";  // what the field already holds
};

// The other application's window: its ground, and each field's label, box and text.
ui::Node plainForm(const ui::Rect& window, const std::vector<Field>& fields, ColorScheme scheme) {
  // The form's colours are fixed here and not taken from the marks' tokens, so a change to the
  // tokens leaves the ground and boxes as they were.
  const bool dark = scheme == ColorScheme::Dark;
  const ui::RGBA ground = dark ? ui::RGBA(36, 37, 40, 1) : ui::RGBA(246, 246, 247, 1);
  const ui::RGBA box = dark ? ui::RGBA(28, 29, 31, 1) : ui::RGBA(255, 255, 255, 1);
  const ui::RGBA edge = dark ? ui::RGBA(80, 82, 88, 1) : ui::RGBA(190, 192, 198, 1);
  const ui::RGBA ink = dark ? ui::RGBA(225, 225, 228, 1) : ui::RGBA(40, 40, 44, 1);
  // The window's ground goes in first because later layers are drawn over earlier ones.
  std::vector<ui::Node> layers{ui::Fill(ui::Shape::roundedRectangle(10), ground)
                                   .frame(window.width, window.height)
                                   .offset(window.x, window.y)};
  for (const Field& f : fields) {
    // The label's column is 110 wide and starts 120 left of the box: for a box at 150 it runs from
    // 30 to 140, leaving a gap of 10.
    layers.push_back(ui::Text(ui::TextRun(f.label, 13, ui::FontWeight::Regular, false, 0, ink), 1)
                         .frame(110, f.frame.height, ui::Alignment::leading())
                         .offset(f.frame.x - 120, f.frame.y));
    layers.push_back(ui::ZStack({ui::Fill(ui::Shape::roundedRectangle(5), box),
                                 ui::StrokeBorder(ui::Shape::roundedRectangle(5), edge, ui::StrokeStyle::ofWidth(1))})
                         .frame(f.frame.width, f.frame.height)
                         .offset(f.frame.x, f.frame.y));
    // Text a field already holds is inset by 8 on both sides: in a box 300 wide at 150 it starts
    // at 158 and is 284 wide.
    if (!f.text.empty())
      layers.push_back(ui::Text(ui::TextRun(f.text, 13, ui::FontWeight::Regular, false, 0, ink), 1)
                           .frame(f.frame.width - 16, f.frame.height, ui::Alignment::leading())
                           .offset(f.frame.x + 8, f.frame.y));
  }
  // Offsets are measured from the top left corner, so the layers must be aligned there; centring
  // would shift layers of different sizes by different amounts.
  return ui::ZStack(std::move(layers), ui::Alignment::topLeading());
}

ui::Environment scheme(ColorScheme s) {
  ui::Environment env;
  env.colorScheme = s;
  return env;
}

const char* suffix(ColorScheme s) { return s == ColorScheme::Dark ? "-dark" : "-light"; }

// Draws one sheet in both schemes. The name gets the scheme's suffix, so "form-marks-fields" needs
// the pictures "form-marks-fields-light" and "form-marks-fields-dark".
void expectSheet(const std::string& name, const ui::Rect& window, const std::vector<Field>& fields,
                 const FormMarksView& marks, ui::Size size) {
  for (const ColorScheme s : {ColorScheme::Light, ColorScheme::Dark}) {
    // The marks lie over the form with the same top left origin. The outer frame repeats that
    // alignment, so a window smaller than the picture is not centred in it.
    const ui::Node picture =
        ui::ZStack({plainForm(window, fields, s), ui::view(marks)}, ui::Alignment::topLeading()).frame(size.width, size.height, ui::Alignment::topLeading());
    kGoldens.expect(picture, scheme(s), size, name + suffix(s));
  }
}

// Rows start 58 apart: row 3 has its top at 60 + 174 = 234. At a height of 26 this leaves 32 free
// above the next field, where its cap or tag is drawn.
ui::Rect row(int i, double height = 26) { return {150, 60 + 58.0 * i, 300, height}; }

// Sets what all the marks here need; writing, pairing and pointing keep their defaults until a
// test changes them.
FormMark mark(std::string id, ui::Rect frame, FormMark::Legend legend, FormMark::State state) {
  return FormMark{.id = std::move(id), .frame = frame, .legend = legend, .state = std::move(state)};
}

TEST(FormMarksGolden, PlannedFilledAndSentFields) {
  // The last three fields hold text of their own, since the marks over them are in states that
  // write nothing inside and the form must show through.
  const std::vector<Field> fields{{"Name", row(0)},  {"Amount", row(1)}, {"E-mail", row(2)},
                                  {"Phone", row(3), "+1 555 0100"}, {"City", row(4), "Lisbon"},
                                  {"Code", row(5), "1000-01"}};
  FormMark planned = mark("f1", row(0), FormMark::Number{1}, FormMark::Planned{});
  planned.writing = "Ada Lovelace";
  FormMark reshaped = mark("f2", row(1), FormMark::Number{2}, FormMark::Planned{});
  reshaped.writing = "1234.50";
  reshaped.was = "1 234,50 €";
  // Being pointed at and having a pairing together bring out the tag in place of the cap alone.
  FormMark paired = mark("f3", row(2), FormMark::Number{3}, FormMark::Planned{});
  paired.writing = "ada@example.com";
  paired.isPointed = true;
  paired.pairing = FormMark::Pairing::label("E-mail");
  const FormMark filling = mark("f4", row(3), FormMark::Number{4}, FormMark::Filling{});
  const FormMark checked = mark("f5", row(4), FormMark::Number{5}, FormMark::Checked{});
  FormMark sent = mark("f6", row(5), FormMark::Kind{ItemKind::text}, FormMark::Sent{"It reads 1000-1."});
  sent.isPointed = true;
  expectSheet("form-marks-fields", {10, 10, 520, 400}, fields,
              FormMarksView({planned, reshaped, paired, filling, checked, sent}, std::nullopt, std::nullopt),
              {540, 420});
}

TEST(FormMarksGolden, FieldsLeftWithTheirReasons) {
  const std::vector<Field> fields{{"Street", row(0)}, {"Password", row(1)}, {"Country", row(2)},
                                  {"Notes", row(3)}, {"Address", row(4, 64)}};
  const FormMark notReached =
      mark("f1", row(0), FormMark::Number{1}, FormMark::NotReached{"The window moved."});
  // This reason is not written inside the field, unlike those of the three other unfilled states
  // on this sheet.
  const FormMark forYou = mark("f2", row(1), FormMark::Number{2}, FormMark::ForYou{"A password field."});
  const FormMark stillToCopy =
      mark("f3", row(2), FormMark::Kind{ItemKind::text}, FormMark::StillToCopy{"Copy it next."});
  const FormMark notPutBack =
      mark("f4", row(3), FormMark::Number{4}, FormMark::NotPutBack{"Its text changed since."});
  // The writing keeps the size used for a field 28 high, 13 with an inset of 9. A height of 64
  // then holds (64 - 9) / 16.9 = 3.25, so three lines, as many as the text has.
  FormMark multiline = mark("f5", row(4, 64), FormMark::Number{5}, FormMark::Planned{});
  multiline.multiline = true;
  multiline.writing = "12 Rua Augusta\n1100-053 Lisbon\nPortugal";
  expectSheet("form-marks-reasons", {10, 10, 520, 370}, fields,
              FormMarksView({notReached, forYou, stillToCopy, notPutBack, multiline}, std::nullopt, std::nullopt),
              {540, 390});
}

TEST(FormMarksGolden, TheLassoOverThreeFields) {
  const std::vector<Field> fields{{"First", row(0)}, {"Last", row(1)}, {"Title", row(2)}, {"Team", row(3)}};
  std::vector<FormMark> picked;
  for (int i = 0; i < 3; ++i)
    picked.push_back(mark("f" + std::to_string(i + 1), row(i), FormMark::Number{i + 1}, FormMark::Picked{}));
  // The fourth field starts at 234, below the lasso's lower edge at 210. It is the unpicked one,
  // with neither a legend nor any writing.
  picked.push_back(mark("f4", row(3), FormMark::NoLegend{}, FormMark::Planned{}));
  // The corner is the rectangle's lower right: 120 + 360 = 480 and 40 + 170 = 210.
  const RectangleLasso lasso{.area = {10, 10, 520, 280}, .rectangle = ui::Rect{120, 40, 360, 170},
                             .corner = ui::Point{480, 210}};
  expectSheet("form-marks-lasso", {10, 10, 520, 280}, fields, FormMarksView(picked, lasso, ui::Rect{10, 10, 520, 280}),
              {540, 300});
}

TEST(FormMarksGolden, TheReadingCornersAroundAWindow) {
  const std::vector<Field> fields{{"Name", row(0)}, {"E-mail", row(1)}};
  // With no marks and no lasso, the corners are all that is drawn over the form. They get the same
  // rectangle as the window.
  expectSheet("form-marks-corners", {14, 30, 512, 170}, fields, FormMarksView({}, std::nullopt, ui::Rect{14, 30, 512, 170}),
              {540, 230});
}

}  // namespace
}  // namespace tavilune::kit

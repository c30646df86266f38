/*
 * Checks which mark a kind cap chooses and how glyphs and sheets are drawn. Nodes are laid out
 * with a fake measurer and recorded, and the tests then look for text, images, and strokes or
 * fills of a known token colour. Since a cap offers no names for its parts, colour is what tells
 * the mark from the rest. Two golden tests compare whole rows of caps and glyphs with stored
 * pictures.
 */
#include "kit/Interface/kind_cap_view.h"

#include <gtest/gtest.h>

#include "kit/Interface/glyphs.h"
#include "ui/testing/golden.h"
#include "kit/Interface/tokens.h"
#include "ui/accessibility.h"
#include "ui/fake_text_measurer.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"

namespace tavilune::kit {
namespace kind_cap_view_test {
namespace {

const ui::testing::Goldens kGoldens("kit/Interface/goldens");

using Op = ui::RecordingCanvas::Op;
using ui::ColorScheme;

const PileMetrics::Cap& capMetrics() { return PileMetrics::standard().cap; }

// The size is the space offered to the layout. It does not change the size of a cap, so callers
// pass the same number to both.
ui::RecordingCanvas record(const ui::Node& node, double size, ColorScheme s = ColorScheme::Light) {
  ui::FakeTextMeasurer m;
  ui::Environment e;
  e.colorScheme = s;
  ui::RecordingCanvas c;
  ui::draw(ui::layout(node, e, {size, size}, m), c);
  return c;
}

// Drawn in code, so no image file is needed. At 40 by 30 it is wider in proportion than the cap's
// face, which makes the cap crop it.
ui::Image picture() {
  return ui::Image::drawn({40, 30}, [](ui::Canvas& c) {
    c.fill(ui::Path::rect({0, 0, 40, 30}), ui::LinearGradient{{{RGBA(40, 120, 220, 1), 0}, {RGBA(250, 200, 90, 1), 1}}}, ui::FillRule::NonZero);
    c.fill(ui::Path::ellipse({24, 5, 8, 8}), RGBA(255, 250, 220, 1), ui::FillRule::NonZero);
  }, false);
}

// The line widths of the strokes in the foreground colour of the mark.
std::vector<double> markLines(const ui::RecordingCanvas& c, RGBA sign) {
  // Widths come back in drawing order, and the exact colour match leaves out strokes in other
  // colours, such as the outlines of a sheet.
  std::vector<double> out;
  for (const auto& s : c.entries(Op::Stroke))
    if (s.color == sign) out.push_back(s.stroke.width);
  return out;
}

TEST(KindCapView, FaceAndMarkByCase) {
  const Tokens& t = Tokens::light();
  // The first two cases stand on either side of the size limit for sheets, 20 and 19.5. A sheet
  // has no strokes in the sign colour, so its list is empty. Where an icon shows, the list holds
  // its width, which also fixes the number of strokes at one.
  const struct {
    const char* name;
    KindCapView cap;
    bool sheet;    // the label PDF shows
    bool image;    // the picture is drawn
    std::vector<double> lines;  // strokes in the sign colour
  } cases[] = {
      {"file at the place size shows its sheet", KindCapView(ItemKind::file, 20, {}, "PDF", false, capMetrics()), true, false, {}},
      {"file just below shows the icon", KindCapView(ItemKind::file, 19.5, {}, "PDF", false, capMetrics()), false, false, {1.4}},
      {"file at 28 shows its sheet", KindCapView(ItemKind::file, 28, {}, "PDF", false, capMetrics()), true, false, {}},
      {"image without a picture shows its icon", KindCapView(ItemKind::image, 22, {}, {}, false, capMetrics()), false, false, {1.45}},
      {"image with a picture", KindCapView(ItemKind::image, 22, picture(), {}, false, capMetrics()), false, true, {}},
      {"text at 28", KindCapView(ItemKind::text, 28, {}, {}, false, capMetrics()), false, false, {1.65}},
  };
  for (const auto& c : cases) {
    const auto rec = record(ui::view(c.cap), c.cap.size);
    bool pdf = false;
    // Looks through all the text entries, since a cap without a sheet may have none.
    for (const auto& e : rec.entries(Op::Text)) pdf = pdf || e.text == "PDF";
    EXPECT_EQ(pdf, c.sheet) << c.name;
    EXPECT_EQ(rec.entries(Op::Image).size(), c.image ? 1u : 0u) << c.name;
    EXPECT_EQ(markLines(rec, t.cap.sign), c.lines) << c.name;
  }
}

TEST(KindCapView, IconMeasuresBySize) {
  EXPECT_EQ(KindCapView::iconMeasures(20), std::make_pair(12.0, 1.4));
  EXPECT_EQ(KindCapView::iconMeasures(22), std::make_pair(13.0, 1.45));
  EXPECT_EQ(KindCapView::iconMeasures(28), std::make_pair(17.0, 1.65));
  // 24.9 gives the same pair as 22, so the measures go up in steps and do not grow evenly with the
  // cap.
  EXPECT_EQ(KindCapView::iconMeasures(24.9), std::make_pair(13.0, 1.45));
}

TEST(KindCapView, BlankShowsThePlaceholderUnlessItHasASign) {
  const Tokens& t = Tokens::light();
  const auto blank = record(ui::view(KindCapView(ItemKind::blank, 28, {}, {}, false, capMetrics())), 28);
  // One fill means the bare placeholder; a real cap would add at least a skirt and a face. It also
  // guards the indexing that follows.
  ASSERT_EQ(blank.entries(Op::Fill).size(), 1u);
  // std::get throws if the fill is not a plain colour, and that fails the test as well.
  EXPECT_EQ(std::get<RGBA>(blank.entries(Op::Fill)[0].paint), t.glass.depthTint.withAlpha(0.03));
  EXPECT_EQ(blank.entries(Op::Stroke)[0].color, t.slotLine);
  EXPECT_EQ(blank.entries(Op::Stroke)[0].stroke.width, 1);
  KindCapView signed_(ItemKind::blank, 28, {}, {}, false, capMetrics());
  // The constructor takes no sign, so it is set afterwards. The same blank kind then goes through
  // the ordinary cap.
  signed_.sign = Glyphs::check();
  // The braces make a list of one width, not a vector of that length.
  EXPECT_EQ(markLines(record(ui::view(signed_), 28), t.cap.sign), std::vector<double>{capMetrics().lidSignLine});
}

TEST(KindCapView, LidCapUsesTheLidColoursAndItsSignSize) {
  const Tokens& t = Tokens::dark();
  // Drawn in the dark scheme, so the colours checked must come from the dark tokens and, within
  // them, from the lid's set.
  const auto rec = record(ui::view(KindCapView::lidCap(Glyphs::autoSign(), 20, capMetrics())), 20, ColorScheme::Dark);
  bool skirt = false;
  // A fill may hold a gradient instead of a colour, so the type is tested before the comparison.
  for (const auto& f : rec.entries(Op::Fill))
    if (const auto* c = std::get_if<RGBA>(&f.paint); c && *c == t.lidCap.skirt) skirt = true;
  EXPECT_TRUE(skirt);
  const auto strokes = rec.entries(Op::Stroke);
  const auto sign = std::find_if(strokes.begin(), strokes.end(), [&](const auto& s) { return s.color == t.lidCap.sign; });
  // Must come before the iterator is used, as an unmatched search gives the end.
  ASSERT_NE(sign, strokes.end());
  EXPECT_EQ(sign->stroke.width, 1.4);
  // The sign is 20 × 0.56 = 11.2 across in a box of 16. Its path spans 10.8 of those units, so
  // about 7.56 is expected. The tolerance leaves room for how the bounds are measured.
  EXPECT_NEAR(sign->bounds.width, 20 * 0.56 * (13.4 - 2.6) / 16, 0.3);  // the glyph scaled to 56 %
}

TEST(GlyphView, CapsJoinsAndLineWidth) {
  for (double size : {16.0, 32.0}) {
    const auto round = record(ui::view(GlyphView(Glyphs::check(), size, 1.5)), size).entries(Op::Stroke);
    ASSERT_EQ(round.size(), 1u);
    EXPECT_EQ(round[0].stroke.cap, ui::LineCap::Round);
    EXPECT_EQ(round[0].stroke.join, ui::LineJoin::Round);
    EXPECT_EQ(round[0].stroke.width, 1.5);  // not scaled with the size
    // The text glyph is not marked round, so it takes the other branch: butt ends and mitered
    // corners, where the limit of 6 does count.
    const auto butt = record(ui::view(GlyphView(Glyphs::text(), size, 1.5)), size).entries(Op::Stroke);
    EXPECT_EQ(butt[0].stroke.cap, ui::LineCap::Butt);
    EXPECT_EQ(butt[0].stroke.join, ui::LineJoin::Miter);
    EXPECT_EQ(butt[0].stroke.miterLimit, 6);
  }
}

TEST(FileSheet, NoTextWithoutALabel) {
  // Absent and empty are separate cases in the sheet's test of its label. The presence check has
  // to come first there, because reading an absent label is undefined.
  for (std::optional<std::string> label : {std::optional<std::string>{}, std::optional<std::string>{""}})
    EXPECT_TRUE(record(ui::view(FileSheet{label}).frame(11, 14.08), 22).entries(Op::Text).empty());
  // The frame is 11 wide, half of the design width, so the label is set at 3.3. The height of
  // 14.08 has no effect on the scale.
  EXPECT_EQ(record(ui::view(FileSheet{"PDF"}).frame(11, 14.08), 22).entries(Op::Text).size(), 1u);
}

TEST(KindCapView, NoAccessibilityElement) {
  ui::FakeTextMeasurer m;
  // The extension is passed for each kind, but just the file cap draws it. At 22 that cap shows
  // its sheet with real text, and even this must not become an element.
  for (ItemKind k : kAllItemKinds)
    EXPECT_TRUE(ui::accessibilityTree(ui::layout(ui::view(KindCapView(k, 22, {}, "PDF", false, capMetrics())), {}, {22, 22}, m)).empty());
}

TEST(KindCapViewGolden, CapsOfEachFace) {
  for (auto s : {ColorScheme::Light, ColorScheme::Dark}) {
    // The row brings together the possible faces: icons at several sizes, a sheet, a picture, a
    // lid sign and the blank placeholder.
    std::vector<ui::Node> row{
        ui::view(KindCapView(ItemKind::text, 28, {}, {}, false, capMetrics())),
        ui::view(KindCapView(ItemKind::link, 22, {}, {}, false, capMetrics())),
        ui::view(KindCapView(ItemKind::file, 28, {}, "PDF", false, capMetrics())),
        ui::view(KindCapView(ItemKind::image, 28, picture(), {}, false, capMetrics())),
        ui::view(KindCapView(ItemKind::address, 20, {}, {}, false, capMetrics())),
        ui::view(KindCapView::lidCap(Glyphs::autoSign(), 28, capMetrics())),
        ui::view(KindCapView(ItemKind::blank, 28, {}, {}, false, capMetrics())),
    };
    ui::Environment e;
    e.colorScheme = s;
    const ui::Node back = ui::Fill(ui::Shape::rectangle(), s == ColorScheme::Dark ? RGBA(28, 28, 31, 1) : RGBA(236, 236, 240, 1));
    // Each scheme has its own picture, kindcaps-light or kindcaps-dark.
    kGoldens.expect(ui::ZStack({back, ui::HStack(row, 10)}), e, {280, 44},
                          std::string("kindcaps-") + (s == ColorScheme::Dark ? "dark" : "light"));
  }
}

TEST(GlyphViewGolden, GlyphsFromPathData) {
  std::vector<ui::Node> row;
  // Pointers go into the list because it cannot hold references, and this way the glyphs are not
  // copied.
  for (const Glyph* g : {&Glyphs::link(), &Glyphs::phone(), &Glyphs::address(), &Glyphs::redo(), &Glyphs::menuBarFilled()})
    row.push_back(ui::view(GlyphView(*g, 40, 2.5)));
  // One foreground colour on the root reaches all the glyphs, since they take theirs from the
  // environment. The white ground has a fill colour of its own and is not affected.
  const ui::Node root = ui::ZStack({ui::Fill(ui::Shape::rectangle(), RGBA::white(1)), ui::HStack(row, 12)})
                            .foregroundColor(RGBA(28, 27, 25, 1));
  kGoldens.expect(root, {}, {270, 56}, "glyphs");
}

}  // namespace
}  // namespace kind_cap_view_test
}  // namespace tavilune::kit

/*
 * Checks the icon catalogue as data and as drawn output. Some tests read the paths directly,
 * others replay an image's drawing into a recording canvas to inspect its strokes and fills, and
 * the menu bar glyph is rendered to real pixels. The pixel positions depend on size 17 at scale 2,
 * so changing either means choosing new ones.
 */
#include "kit/Interface/glyphs.h"

#include <gtest/gtest.h>

#include "ui/cairo_canvas.h"
#include "ui/recording_canvas.h"

namespace tavilune::kit {
namespace glyphs_test {
namespace {

TEST(Glyphs, CatalogueIsBuiltFromItsPathData) {
  for (const Glyph* g : {&Glyphs::text(), &Glyphs::email(), &Glyphs::link(), &Glyphs::phone(), &Glyphs::page(),
                         &Glyphs::table(), &Glyphs::redo(), &Glyphs::notKept(), &Glyphs::keyboard(),
                         &Glyphs::search(), &Glyphs::chevronRight(), &Glyphs::chevronUp(), &Glyphs::check(),
                         &Glyphs::xmark(), &Glyphs::autoSign(), &Glyphs::form(), &Glyphs::records(),
                         &Glyphs::capture(), &Glyphs::tab()}) {
    EXPECT_EQ(g->box, 16);
    EXPECT_FALSE(g->lines.isEmpty());
    const ui::Rect b = g->lines.bounds();
    // The widest outline in the list is the keyboard frame, from x 1 to 15, so the limits leave
    // 0.1 of leeway on each side.
    EXPECT_GE(b.minX(), 0.9);
    EXPECT_LE(b.maxX(), 15.1);
  }
  // Ellipsis is checked apart from the loop because it has only filled dots and no lines.
  EXPECT_TRUE(Glyphs::ellipsis().lines.isEmpty());
  EXPECT_TRUE(Glyphs::ellipsis().solid.has_value());
  EXPECT_TRUE(Glyphs::check().round);
  EXPECT_TRUE(Glyphs::tab().round);
  EXPECT_FALSE(Glyphs::tab().solid.has_value());
  EXPECT_FALSE(Glyphs::text().round);
  EXPECT_EQ(&Glyphs::check(), &Glyphs::check());  // shared, built once
  // kind returns a copy, so this compares contents, not addresses.
  EXPECT_EQ(Glyphs::kind(ItemKind::file), Glyphs::page());
  EXPECT_EQ(Glyphs::kind(ItemKind::image), Glyphs::picture());
}

TEST(Glyphs, BlankDrawsNothing) {
  const Glyph blank = Glyphs::kind(ItemKind::blank);
  EXPECT_TRUE(blank.lines.isEmpty());
  EXPECT_FALSE(blank.solid);
  ui::RecordingCanvas c;
  (*blank.image(16, 1.5, ui::RGBA::black(1)).drawing())(c);
  EXPECT_TRUE(c.entries(ui::RecordingCanvas::Op::Stroke).empty());
  EXPECT_TRUE(c.entries(ui::RecordingCanvas::Op::Fill).empty());
}

TEST(Glyph, ImageIsATemplateExactlyWithoutAColour) {
  EXPECT_TRUE(Glyphs::menuBarHollow().image(17, 1.6, std::nullopt).isTemplate());
  const ui::Image red = Glyphs::check().image(16, 2, ui::RGBA::unit(1, 0, 0, 1));
  EXPECT_FALSE(red.isTemplate());
  ui::RecordingCanvas c;
  (*red.drawing())(c);
  const auto strokes = c.entries(ui::RecordingCanvas::Op::Stroke);
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_EQ(strokes[0].color, ui::RGBA::unit(1, 0, 0, 1));
  EXPECT_DOUBLE_EQ(strokes[0].stroke.width, 2.0);  // at size 16 the box is the size
  // check is a round glyph, yet its image has butt caps: image() does not follow the round flag.
  EXPECT_EQ(strokes[0].stroke.cap, ui::LineCap::Butt);
  EXPECT_EQ(strokes[0].stroke.miterLimit, 6);
}

TEST(Glyph, MenuBarFilledLeavesTheVOpen) {
  ui::CairoCanvas c({17, 17}, 2);
  c.image(Glyphs::menuBarFilled().image(17, 1.6, std::nullopt), {0, 0, 17, 17}, ui::RGBA::black(1));
  // Pixel (17, 20) has its centre at 8.75, 10.25 points, or about 8.2, 9.6 in the box. That is
  // below the V's inner notch at y 8.37 and above its foot at 11.
  EXPECT_EQ(c.pixel(17, 20).alpha, 0);  // inside the V, at the key's middle
  EXPECT_EQ(c.pixel(6, 6).alpha, 1);    // the key's face
}

TEST(Glyph, StatusItemPictureForThePlatform) {
  const platform::Image image = Glyphs::menuBarFilled().image(17, 1.6, std::nullopt).platformImage(2);
  EXPECT_TRUE(image.isTemplate);
  // 17 points at scale 2 give 34 pixels a side.
  ASSERT_EQ(image.width, 34);
  ASSERT_EQ(image.height, 34);
  // Rows follow each other with four bytes a pixel and alpha last: pixel (6, 6) has its alpha at
  // (6 × 34 + 6) × 4 + 3 = 843.
  auto alpha = [&](int x, int y) { return image.rgba[(static_cast<size_t>(y) * 34 + x) * 4 + 3]; };
  EXPECT_EQ(alpha(17, 20), 0);    // the V's hole
  EXPECT_EQ(alpha(6, 6), 255);    // the key's face
  EXPECT_EQ(image.rgba[(6 * 34 + 6) * 4], 0);  // black, unmultiplied
}

}  // namespace
}  // namespace glyphs_test
}  // namespace tavilune::kit

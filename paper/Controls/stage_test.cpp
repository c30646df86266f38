/*
 * Checks the bar's pictures at several levels. The static functions for progress, face and beams
 * are compared with worked numbers, the kept backdrop is compared pixel by pixel with a fresh one,
 * and the themed sample is read back from recorded drawing and from its accessibility tree. Golden
 * pictures then cover the looks on a stage in both schemes.
 */
#include "paper/Controls/stage.h"

#include <gtest/gtest.h>

#include "paper/Theme/paper.h"
#include "paper/Theme/paper_root.h"
#include "ui/accessibility.h"
#include "ui/cairo_canvas.h"
#include "ui/fake_text_measurer.h"
#include "ui/kept_drawing.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"
#include "ui/testing/golden.h"
#include "ui/testing/picture_difference.h"

namespace tavilune::paper {
namespace stage_test {
namespace {

const ui::testing::Goldens kGoldens("paper/Controls/goldens");
using Op = ui::RecordingCanvas::Op;

TEST(NotifPicture, ProgressFill) {
  // A total of 0 counts as 1, so position 2 of 0 over 100 gives (2 − 1) · 100 / 1 = 100, while
  // position 1 gives 0 whatever the total.
  const struct {
    int position, total;
    double width, fill;
  } cases[] = {{2, 2, 420, 210}, {1, 5, 420, 0}, {3, 3, 300, 200}, {1, 0, 420, 0}, {2, 0, 100, 100}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(NotifPicture::progressWidth(c.position, c.total, c.width), c.fill) << c.position << "/" << c.total;
}

TEST(NotifGlass, FaceByLookAndReduceTransparency) {
  const auto solidDark = ui::LinearGradient{{{RGBA(30, 31, 34, 1), 0}, {RGBA(22, 23, 26, 1), 1}}, {0.5, 0}, {0.5, 1}};
  const auto solidLight = ui::LinearGradient{{{RGBA::white(1), 0}, {RGBA(243, 243, 245, 1), 1}}, {0.5, 0}, {0.5, 1}};
  const auto darkGlass = ui::LinearGradient{{{RGBA(26, 27, 30, 0.85), 0}, {RGBA(26, 27, 30, 0.85), 1}}, {0.5, 0}, {0.5, 1}};
  // In each row `dark` is the opposite of the look's own darkness, so a face that followed the
  // window instead of the look would fail.
  const struct {
    const char* name;
    std::optional<BarLook> look;
    bool dark, reduced;
    ui::LinearGradient fill;
  } cases[] = {
      {"dark", BarLook::dark, false, false, solidDark},
      {"light", BarLook::light, true, true, solidLight},
      {"dark glass", BarLook::darkGlass, false, false, darkGlass},
      {"dark glass, reduced", BarLook::darkGlass, false, true, solidDark},
      {"light glass, reduced", BarLook::lightGlass, true, true, solidLight},
  };
  for (const auto& c : cases) EXPECT_EQ(notifGlassFill(c.look, c.dark, c.reduced), c.fill) << c.name;
  // Without a look the window's darkness decides, whatever Reduce Transparency says.
  EXPECT_EQ(notifGlassFill(std::nullopt, false, true), notifGlassFill(std::nullopt, false, false));
  // The end point tells the two faces apart: the light one runs corner to corner, the dark one
  // straight down.
  EXPECT_EQ(notifGlassFill(std::nullopt, false, false).end, (ui::Point{1, 1}));
  EXPECT_EQ(notifGlassFill(std::nullopt, true, false).end, (ui::Point{0.5, 1}));
}

TEST(StageBackdrop, BeamsNeverNarrowerThan120) {
  // 0.3 of 620 is 186 and stays, while 0.3 of 380 is 114 and 0.34 of 340 is 115.6, so both become
  // 120.
  const struct {
    double xf, wf, width, beam;
  } cases[] = {{0.3, 0.3, 620, 186}, {0.3, 0.3, 380, 120}, {-0.1, 0.34, 340, 120}, {0.62, 0.34, 620, 210.8}};
  for (const auto& c : cases) {
    const auto b = StageBackdrop::beam(c.xf, c.wf, {c.width, 68});
    // The first two elements are the band's top corners, left then right, so their distance is the
    // beam's width. The divisor 1.36 below is 1 + 0.6², from a slant of 0.6 of the height; the
    // height itself cancels out.
    const auto& e = b.band.elements();
    EXPECT_NEAR(e[1].points[0].x - e[0].points[0].x, c.beam, 1e-9) << c.width;
    // The gradient runs across the band, perpendicular to its slanted sides.
    EXPECT_NEAR(b.to.x - b.from.x, c.beam / 1.36, 1e-9);
    EXPECT_NEAR(b.to.y, 0.6 * c.beam / 1.36, 1e-9);
  }
}

// The backdrop is painted from a picture kept between draws: one drawn
// after another stage's must still be its own scheme, edge and size.
TEST(StageBackdrop, KeptPictureFollowsSchemeRadiusAndSize) {
  // The defaults describe the stage drawn first, and each case departs from them in one field. The
  // braces fill fields in order, so a case repeats the defaults that come before the one it
  // changes.
  struct Look {
    ui::ColorScheme scheme = ui::ColorScheme::Light;
    double radius = 12, height = 68, width = 300;
  };
  const struct {
    const char* name;
    Look look;
  } cases[] = {{"dark", {ui::ColorScheme::Dark}},
               {"rounder", {ui::ColorScheme::Light, 20}},
               {"lower", {ui::ColorScheme::Light, 12, 60}},
               {"narrower", {ui::ColorScheme::Light, 12, 68, 280}}};
  const ui::FakeTextMeasurer m;
  auto drawStage = [&m](ui::CairoCanvas& c, const Look& look) {
    ui::Environment env;
    env.colorScheme = look.scheme;
    // The padding of 10 on each side matches the 20 added to the layout size, and the default
    // stage of 300 by 68 then fills the 320 by 88 canvas exactly.
    const ui::Node stage = PaperRoot(Stage(look.height, look.radius, ui::Alignment::center(), ui::Empty()).padding(10));
    ui::draw(ui::layout(stage, env, {look.width + 20, look.height + 20}, m), c);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from an empty store, the default stage leaves its picture behind. Clearing the
    // canvas wipes the pixels but not that store, so the second stage is drawn with the other's
    // picture still kept. The store is emptied again before `fresh`, which therefore has to paint
    // everything anew.
    ui::keptDrawings().clear();
    ui::CairoCanvas drawn({320, 88}, 2), fresh({320, 88}, 2);
    drawStage(drawn, Look{});
    drawn.clear();
    drawStage(drawn, c.look);
    ui::keptDrawings().clear();
    drawStage(fresh, c.look);
    // Both canvases ran the same drawing at the same scale, so not even a rounding difference is
    // allowed.
    EXPECT_EQ(ui::testing::largestDifference(drawn, fresh), 0);
  }
}

TEST(NotifPicture, WearingSetsTheThemeOfItsLookAndSpeaksOnce) {
  ui::FakeTextMeasurer m;
  // The environment is left at its defaults, so the white text below can only come from the theme
  // that the dark look sets. The flag starts false, so the test also fails if the sample text is
  // not drawn at all.
  ui::Environment light;
  const auto tree = ui::layout(NotifPicture::wearing(BarLook::darkGlass), light, {420, 44}, m);
  ui::RecordingCanvas c;
  ui::draw(tree, c);
  bool whiteText = false;
  for (const auto& t : c.entries(Op::Text))
    if (t.text == "maria.lopez1@example.com") whiteText = t.attributed.runs[0].color == RGBA::white(0.86);
  EXPECT_TRUE(whiteText);
  const auto elements = ui::accessibilityTree(tree);
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0].label, "The bar: ⌘V pastes maria.lopez1@example.com, item 2 of 2");
  EXPECT_TRUE(elements[0].children.empty());
  EXPECT_EQ(std::string("maria.lopez1@example.com").size(), 24u);
}

TEST(StageGolden, NotifPictureInEachLook) {
  std::vector<ui::Node> pictures;
  for (const auto look : BarLook::allCases)
    pictures.push_back(Stage(68, 12, ui::Alignment::center(), NotifPicture::wearing(look)));
  // This one has no look, so its face follows each scheme, and its text is too long for the row,
  // which shows the shortening. Its progress line is 2 · 420 / 7 = 120 long.
  pictures.push_back(Stage(68, 12, ui::Alignment::center(),
                           ui::view(NotifPicture{"a.very.long.address.that.does.not.fit@example.com", 3, 7, 420, std::nullopt})));
  for (const auto scheme : {ui::ColorScheme::Light, ui::ColorScheme::Dark}) {
    ui::Environment env;
    env.colorScheme = scheme;
    const ui::Node root = PaperRoot(ui::VStack(pictures, 10).padding(10).background(
        ui::Fill(ui::Shape::rectangle(), Paper(scheme).ground())));
    // Five stages of 68 with four gaps of 10 and the padding take 400 of the 410 points; each
    // further look adds 78, so the height has to grow with it.
    kGoldens.expect(root, env, {640, 410}, scheme == ui::ColorScheme::Dark ? "stage-dark" : "stage-light");
  }
  // Only Reduce Transparency differs from the defaults here, so the dark glass has to come out as
  // the solid dark face.
  ui::Environment reduced;
  reduced.reduceTransparency = true;
  kGoldens.expect(PaperRoot(Stage(68, 12, ui::Alignment::center(), NotifPicture::wearing(BarLook::darkGlass))), reduced,
                  {620, 68}, "stage-dark-glass-reduced");
}

}  // namespace
}  // namespace stage_test
}  // namespace tavilune::paper

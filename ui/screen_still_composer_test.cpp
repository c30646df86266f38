// A still of the simulated screen shows the other applications' windows and
// our panels where they stand, each left out when the still leaves its
// process out.
#include "ui/screen_still_composer.h"

#include <gtest/gtest.h>

#include "platform/sim/desktop.h"
#include "ui/path.h"
#include "ui/testing/golden.h"

namespace tavilune::ui {
namespace screen_still_composer_test {
namespace {

// Neither window below has this colour, so a red pixel in the first test can only have come from
// our panel.
const RGBA kRed = RGBA::unit(1, 0, 0, 1);

// The colour of the still's pixel at a point of the display, in the
// service's byte order.
RGBA pixelAt(const platform::ScreenStill& still, double x, double y) {
  // x and y count from the still's own corner, so in a still of part of the display they are not
  // display points. They are scaled before being cut to whole pixels: at scale 2 in a still 1000
  // wide, (320, 220) is column 640 of row 440, byte (440 × 1000 + 640) × 4. Rows are taken to
  // follow each other without padding, and the point must lie inside the still, as nothing checks
  // it.
  const std::size_t at =
      (static_cast<std::size_t>(y * still.scale) * still.width + static_cast<std::size_t>(x * still.scale)) * 4;
  // Blue comes first and alpha last. Only alpha is brought down to 0–1, since RGBA takes its
  // colours as 0–255.
  return RGBA(still.pixels[at + 2], still.pixels[at + 1], still.pixels[at], still.pixels[at + 3] / 255.0);
}

TEST(ScreenStillComposer, LeavesOutTheWindowsOfLeftOutProcesses) {
  platform::sim::Desktop desktop;
  const int32_t own = desktop.workspace().ownPid();
  ScreenPicture ours(desktop.windowServer());
  auto panel = desktop.windowServer().makePanel({});
  // 100 points wide, 50 high, 200 points below the main display's top edge.
  panel->setFrame({300, 900 - 250, 100, 50}, false);
  panel->orderFront();
  ours.show(*panel, [](Canvas& canvas, Size size) {
    canvas.fill(Path::rect({0, 0, size.width, size.height}), kRed, FillRule::NonZero);
  });
  // Listed front to back: the light window spans x 100–300 and the dark one x 0–200, so they
  // overlap between 100 and 200.
  const ScreenStillComposer composer(desktop.screens(), &ours, own, [] {
    return std::vector<ScreenStillComposer::Window>{
        {.pid = 1002, .frame = {100, 0, 200, 100}, .dark = false},
        {.pid = 1001, .frame = {0, 0, 200, 100}, .dark = true},
    };
  });
  const platform::ShareableDisplay display{.id = 1, .frame = {0, 0, 1440, 900}, .scale = 2};
  const platform::StillRequest everything{.display = 1, .source = {0, 0, 500, 300}, .width = 1000, .height = 600};

  const platform::ScreenStill all = composer.compose(display, everything);
  ASSERT_EQ(all.width, 1000);
  ASSERT_EQ(all.height, 600);
  // Panels are placed with y up: this one runs from 650 to 700, which is 200 to 250 below the top
  // of a display 900 high, so (320, 220) falls inside it.
  EXPECT_EQ(pixelAt(all, 320, 220), kRed) << "our panel";
  EXPECT_EQ(pixelAt(all, 50, 50), RGBA(30, 30, 32, 1)) << "the dark window behind";
  // Both windows cover this point, so it would be dark if the list were drawn in the order given.
  EXPECT_EQ(pixelAt(all, 150, 50), RGBA(255, 255, 255, 1)) << "the light window in front of it";

  platform::StillRequest withoutOurs = everything;
  // Our panels go by our own process id, in the same list as the other applications' windows.
  withoutOurs.excludedPids = {own, 1002};
  const platform::ScreenStill left = composer.compose(display, withoutOurs);
  // Only "not red" is asked, because the desktop picture shows here and this test does not fix its
  // colour.
  EXPECT_NE(pixelAt(left, 320, 220), kRed);
  EXPECT_EQ(pixelAt(left, 150, 50), RGBA(30, 30, 32, 1)) << "the window behind shows through";

  // A part of the display, in the display's own points.
  const platform::StillRequest part{.display = 1, .source = {300, 200, 100, 50}, .width = 200, .height = 100};
  // Point (10, 10) of this still is (310, 210) on the display, inside the panel. Were the source's
  // corner ignored, the dark window would be read instead.
  EXPECT_EQ(pixelAt(composer.compose(display, part), 10, 10), kRed);
}

// Drawn a band at a time into the still, a still holds the pixels of the
// whole drawing: windows, texts and a shadowed panel crossing the bands.
TEST(ScreenStillComposer, ComposesInBandsThePixelsOfTheWholeDrawing) {
  platform::sim::Desktop desktop;
  const int32_t own = desktop.workspace().ownPid();
  ScreenPicture ours(desktop.windowServer());
  auto panel = desktop.windowServer().makePanel({});
  panel->setFrame({140, 900 - 190, 120, 70}, false);
  // Slightly see-through, so each band must also hold the right pixels beneath the panel, part of
  // which lies over the window.
  panel->setAlpha(0.9);
  panel->orderFront();
  ours.show(*panel, [](Canvas& canvas, Size size) {
    // The shape stands 10 points inside the panel to leave its shadow room. A shadow reaches past
    // its shape, so a band may hold shadow cast by a shape that lies in another band.
    const Rect inside{10, 10, size.width - 20, size.height - 20};
    canvas.beginShadow({RGBA(0, 0, 0, 0.4), 8, {0, 4}, inside});
    canvas.fill(Path::roundedRect(inside, 6), RGBA(240, 240, 236, 1), FillRule::NonZero);
    canvas.endShadow();
  });
  const ScreenStillComposer composer(desktop.screens(), &ours, own, [] {
    return std::vector<ScreenStillComposer::Window>{
        {.pid = 1001,
         .frame = {60, 60, 180, 90},
         .texts = {{.frame = {10, 20, 150, 22}, .text = "grace@example.com", .box = true}},
         .title = "Mail",
         .front = true},
    };
  });
  const platform::ShareableDisplay display{.id = 1, .frame = {0, 0, 1440, 900}, .scale = 2};
  // A part of the display, at 2× and at 1.5×, the still a row taller than
  // the drawing at 1.5×.
  for (const platform::StillRequest& request :
       {platform::StillRequest{.display = 1, .source = {40, 30, 260, 170}, .width = 520, .height = 340},
        platform::StillRequest{.display = 1, .source = {40, 30, 260, 171}, .width = 390, .height = 258}}) {
    // 2 for the first request and 1.5 for the second. There 171 points make 256.5 rows while the
    // still asks for 258, so its last row lies past the drawing.
    const double scale = request.width / request.source.width;
    const platform::ScreenStill whole =
        ScreenStillComposer::still(*composer.draw(display, request), request.width, request.height, scale);
    // 13 and 64 leave a short last band (340 rows are five bands of 64 and one of 20), and 1000
    // takes the still in a single band.
    for (const int rows : {13, 64, 1000}) {
      const platform::ScreenStill banded = composer.compose(display, request, rows);
      EXPECT_EQ(banded.width, whole.width);
      EXPECT_EQ(banded.height, whole.height);
      // Byte for byte, with no tolerance: a seam one level off in one pixel fails.
      EXPECT_TRUE(banded.pixels == whole.pixels) << request.width << " wide, in bands of " << rows;
    }
  }
}

// A band's first and last rows hold the whole drawing's pixels where a
// rounded clip's outline crosses them.
TEST(ScreenStillComposer, ComposesInBandsTheEdgesOfAFillInsideARoundedClip) {
  platform::sim::Desktop desktop;
  ScreenPicture ours(desktop.windowServer());
  auto panel = desktop.windowServer().makePanel({});
  panel->setFrame({100, 900 - 100 - 110, 120, 110}, false);
  panel->orderFront();
  ours.show(*panel, [](Canvas& canvas, Size) {
    // At 2× the clip's edges fall between pixels (5.3 points is 10.6 pixels), so its outline
    // leaves partly covered pixels, where a band drawn on its own could round differently.
    canvas.clip(Path::roundedRect({5.3, 3.1, 100, 100}, 8), FillRule::NonZero);
    canvas.fill(Path::roundedRect({30.1792, 52, 41.642, 22}, 6), RGBA(10, 122, 255, 1), FillRule::NonZero);
  });
  const ScreenStillComposer composer(desktop.screens(), &ours, desktop.workspace().ownPid(), [] {
    return std::vector<ScreenStillComposer::Window>{};
  });
  const platform::ShareableDisplay display{.id = 1, .frame = {0, 0, 1440, 900}, .scale = 2};
  // The source is exactly the panel's place on the display, so the still's rows are the panel's
  // own at 2×.
  const platform::StillRequest request{.display = 1, .source = {100, 100, 120, 110}, .width = 240, .height = 220};
  const platform::ScreenStill whole = ScreenStillComposer::still(*composer.draw(display, request), 240, 220, 2);
  // With one row a band, each row is both first and last. The fill starts at row 104, so bands of
  // 5 cut right after its first row.
  for (const int rows : {1, 5, 23}) {
    EXPECT_TRUE(composer.compose(display, request, rows).pixels == whole.pixels) << "in bands of " << rows;
  }
}

TEST(ScreenStillComposer, TakesTheApplicationsWindowsFrontToBackWithTheirTextsInTheirOwnPoints) {
  using Shown = platform::sim::TextApps::Shown;
  // Boxes stand in global points here, like the window frames.
  const std::vector<Shown> backToFront = {
      {.app = "Notes", .pid = 1001, .title = "Notes", .frame = {0, 0, 300, 200}, .boxes = {}},
      {.app = "Shop",
       .pid = 1002,
       .dark = true,
       .title = "Shop",
       .frame = {200, 150, 600, 300},
       .boxes = {{.frame = {224, 174, 120, 24}, .text = "Password"},
                 {.frame = {356, 174, 360, 24}, .text = "hé1", .isField = true, .secure = true, .field = "Password"},
                 {.frame = {356, 210, 360, 24}, .text = "Ada", .isField = true, .field = "Name"}}},
  };
  const std::vector<ScreenStillComposer::Window> windows = ScreenStillComposer::windowsOf(backToFront);
  ASSERT_EQ(windows.size(), 2U);
  EXPECT_EQ(windows[0].pid, 1002) << "the front window first";
  EXPECT_TRUE(windows[0].dark);
  // Asserted, not expected, so that the loop below cannot read past the end.
  ASSERT_EQ(windows[0].texts.size(), 3U);
  // Each frame is the box's less the window's corner: 356 − 200 = 156 and 174 − 150 = 24. "hé1" is
  // four bytes in UTF-8 but gives three dots, one a character.
  const struct {
    const char* text;
    Rect frame;
    bool box;
  } expected[] = {
      {"Password", {24, 24, 120, 24}, false},
      {"\u2022\u2022\u2022", {156, 24, 360, 24}, true},
      {"Ada", {156, 60, 360, 24}, true},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(windows[0].texts[i].text, expected[i].text);
    EXPECT_EQ(windows[0].texts[i].frame, expected[i].frame);
    EXPECT_EQ(windows[0].texts[i].box, expected[i].box);
  }
}

TEST(ScreenStillComposer, DrawsTheWindowsFromAnOriginAndLeavesOutTheProcessesAsked) {
  const std::vector<ScreenStillComposer::Window> windows = {
      {.pid = 1002, .frame = {100, 50, 100, 50}, .dark = true},
      {.pid = 1001, .frame = {80, 40, 100, 50}, .dark = false},
  };
  const auto colourAt = [&](const std::vector<int32_t>& leftOut, double x, double y) {
    CairoCanvas canvas({200, 100}, 1);
    ScreenStillComposer::drawWindows(canvas, windows, {50, 20}, leftOut);
    const platform::ScreenStill still = ScreenStillComposer::still(canvas, 200, 100, 1);
    return pixelAt(still, x, y);
  };
  // In the canvas' own points: the front window's corner stands at (50, 30).
  EXPECT_EQ(colourAt({}, 60, 40), RGBA(30, 30, 32, 1)) << "the front window over the one behind";
  // The window behind starts at (80 − 50, 40 − 20) = (30, 20). This point is left of x 50, so it
  // is clear of the front window's title bar too.
  EXPECT_EQ(colourAt({}, 35, 25), RGBA(255, 255, 255, 1)) << "the window behind where it shows";
  EXPECT_EQ(colourAt({1002}, 60, 40), RGBA(255, 255, 255, 1)) << "a left-out window is not drawn";
}

// A form window in front of a dark one, each under its title bar: the front
// one's buttons coloured and its name in bold, the focused field ringed, a
// password's characters as dots.
TEST(ScreenStillComposerGolden, AFormWindowInFrontOfAnotherUnderTheirTitleBars) {
  using Shown = platform::sim::TextApps::Shown;
  const std::vector<Shown> backToFront = {
      {.app = "Notes", .pid = 1001, .dark = true, .title = "Notes", .frame = {20, 40, 300, 120}, .boxes = {}},
      {.app = "Shop",
       .pid = 1002,
       .title = "Checkout",
       .front = true,
       .frame = {120, 80, 420, 120},
       .boxes = {{.frame = {144, 104, 100, 20}, .text = "Name"},
                 {.frame = {256, 100, 260, 24}, .text = "Ada Lovelace", .isField = true, .focused = true,
                  .field = "Name"},
                 {.frame = {144, 140, 100, 20}, .text = "Password"},
                 {.frame = {256, 136, 260, 24}, .text = "hunter2", .isField = true, .secure = true,
                  .field = "Password"}}},
  };
  CairoCanvas canvas({560, 220}, 2);
  // drawWindows paints the windows alone, so the ground they stand on is filled first.
  canvas.fill(Path::rect({0, 0, 560, 220}), RGBA(120, 140, 170, 1), FillRule::NonZero);
  ScreenStillComposer::drawWindows(canvas, ScreenStillComposer::windowsOf(backToFront), {0, 0});
  ui::testing::Goldens("ui/goldens").expect(canvas, "form-window-in-front");
}

}  // namespace
}  // namespace screen_still_composer_test
}  // namespace tavilune::ui

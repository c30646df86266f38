/*
 * Checks the theme from its colour values up to painted pixels: the palette in both schemes, then
 * how a root puts a theme into the environment, then the window background and the system colours.
 * The test of an open screen runs on a simulated desktop and reads pixels back, so the screen's
 * ground and the window's own are compared as drawn.
 */
#include "paper/Theme/paper.h"

#include <gtest/gtest.h>

#include "paper/Theme/paper_root.h"
#include "paper/Theme/paper_window.h"
#include "paper/Theme/system_colors.h"
#include "platform/sim/desktop.h"
#include "ui/fake_text_measurer.h"
#include "ui/layout.h"
#include "ui/window_host.h"

namespace tavilune::paper {
namespace paper_test {
namespace {

using ui::ColorScheme;

TEST(Paper, PaletteInBothSchemes) {
  const Paper light(ColorScheme::Light), dark(ColorScheme::Dark);
  // Each row gives the light value first, the reverse of the conditional expressions in Paper,
  // which name the dark one first.
  const struct {
    const char* name;
    // Only const methods without parameters fit this pointer, so focusRing, which takes a colour,
    // is checked separately below.
    RGBA (Paper::*color)() const;
    RGBA light, dark;
  } cases[] = {
      {"ink", &Paper::ink, RGBA::black(0.85), RGBA::white(0.86)},
      {"softInk", &Paper::softInk, RGBA::black(0.60), RGBA::white(0.62)},
      {"faintInk", &Paper::faintInk, RGBA::black(0.26), RGBA::white(0.25)},
      {"ground", &Paper::ground, RGBA::white(1), RGBA(30, 30, 30, 1)},
      {"wash", &Paper::wash, RGBA::black(0.08), RGBA::white(0.09)},
      {"groupFill", &Paper::groupFill, RGBA::black(0.03), RGBA::white(0.04)},
      {"groupRule", &Paper::groupRule, RGBA::black(0.06), RGBA::white(0.07)},
      {"rowRule", &Paper::rowRule, RGBA::black(0.075), RGBA::white(0.085)},
      {"trackFill", &Paper::trackFill, RGBA::black(0.045), RGBA::white(0.08)},
      {"trackRule", &Paper::trackRule, RGBA::black(0.13), RGBA::white(0.12)},
      {"boxRule", &Paper::boxRule, RGBA::black(0.30), RGBA::white(0.32)},
      {"fieldFace", &Paper::fieldFace, RGBA::white(1), RGBA::black(0.27)},
      {"rule", &Paper::rule, RGBA::black(0.10), RGBA::white(0.10)},
      {"hairline", &Paper::hairline, RGBA::black(0.16), RGBA::white(0.14)},
      {"markFill", &Paper::markFill, RGBA(28, 27, 25, 1), RGBA(244, 241, 232, 1)},
      {"markInk", &Paper::markInk, RGBA::white(1), RGBA(28, 27, 25, 1)},
      {"armedSkirt", &Paper::armedSkirt, RGBA(189, 131, 0, 1), RGBA(194, 140, 14, 1)},
      {"armedFill", &Paper::armedFill, RGBA(245, 180, 0, 1), RGBA(255, 197, 61, 1)},
      {"capSkirt", &Paper::capSkirt, RGBA(205, 198, 179, 1), RGBA(38, 37, 35, 1)},
      {"capFace", &Paper::capFace, RGBA(247, 244, 236, 1), RGBA(74, 72, 67, 1)},
      {"textSelection", &Paper::textSelection, RGBA(180, 213, 254, 1), RGBA(63, 99, 139, 1)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ((light.*c.color)(), c.light) << c.name;
    EXPECT_EQ((dark.*c.color)(), c.dark) << c.name;
  }
  // These are plain fields that do not depend on the scheme, so both themes must hold the same
  // values.
  for (const Paper& p : {light, dark}) {
    EXPECT_EQ(p.armedInk, RGBA(28, 27, 25, 1));
    EXPECT_EQ(p.artGround, RGBA(239, 236, 225, 1));
    EXPECT_EQ(p.artRim, RGBA::black(0.16));
  }
  const RGBA focus(10, 20, 30, 1);
  EXPECT_EQ(light.focusRing(focus), focus.withAlpha(0.6));
  EXPECT_EQ(dark.focusRing(focus), focus.withAlpha(0.7));
}

TEST(Paper, OutsideAnyRootTheLightOneAndTheRootFollowsTheScheme) {
  ui::Environment env;
  // The scheme is dark, but no root has set PaperKey, so paperOf falls back on the key's default,
  // the light theme.
  env.colorScheme = ColorScheme::Dark;
  EXPECT_FALSE(paperOf(env).dark);

  ui::Environment seen;
  // Copies the environment its body receives out to the test, which must keep the target alive
  // through the layout.
  struct Probe {
    ui::Environment* seen;
    ui::Node body(const ui::Environment& e) const {
      *seen = e;
      return ui::Empty();
    }
    // Probes never compare equal, so equality can give no reason to skip the body, whose side
    // effect the test reads.
    bool operator==(const Probe&) const { return false; }
  };
  ui::FakeTextMeasurer measurer;
  ui::layout(PaperRoot(ui::view(Probe{&seen})), env, {10, 10}, measurer);
  EXPECT_TRUE(paperOf(seen).dark);
  EXPECT_EQ(seen.foreground, RGBA::white(0.86));
}

// The theme's ground over the left half of whatever it is given.
struct Half {
  ui::Node body(const ui::Environment& env) const {
    // In the 40-point window the fill takes the left 20 points and the spacer the rest, where
    // nothing covers the window's background.
    return ui::HStack({ui::Fill(ui::Shape::rectangle(), paperOf(env).ground()).frame(20, 20), ui::Spacer()}, 0);
  }
  // There is no data to compare; a new colour reaches this view through the environment alone.
  bool operator==(const Half&) const { return true; }
};

TEST(PaperWindow, GroundFollowsTheBestMatch) {
  EXPECT_EQ(PaperWindow::ground("DarkAqua"), RGBA(30, 30, 30, 1));
  EXPECT_EQ(PaperWindow::ground("Aqua"), RGBA::white(1));
  EXPECT_EQ(PaperWindow::ground(""), RGBA::white(1));
  // PaperWindow and Paper each write this colour out, so the comparison catches a change made to
  // only one of them.
  EXPECT_EQ(PaperWindow::ground("DarkAqua"), Paper(ColorScheme::Dark).ground());
}

TEST(PaperWindow, AnOpenScreenAndItsWindowFollowTheSystemAppearanceTogether) {
  platform::sim::Desktop desktop;
  ui::FakeTextMeasurer measurer;
  // The cast is not checked at run time; it relies on the simulated desktop making windows of its
  // own type.
  auto window = std::static_pointer_cast<platform::sim::Window>(
      desktop.ourWindows().makeWindow({}, {0, 0, 40, 20}));
  // The function itself is handed over, not a colour, so the background can be worked out again
  // for another appearance.
  window->setBackgroundColor(PaperWindow::background);
  ui::WindowHost host(*window, desktop.clock(), measurer);
  // The left half is the screen's ground, the right half the window's own.
  const auto show = [&](const platform::Appearance& a) {
    host.update(PaperRoot(ui::view(Half{})), screenEnvironment(a));
  };
  // Shown once by hand, because observe reports changes; keeping the subscription in a variable
  // makes it last through the loop.
  show(desktop.appearance().current());
  auto watch = desktop.appearance().observe(show);

  // VibrantDark is neither candidate name, so despite its wording both halves are expected to be
  // white.
  const struct {
    const char* name;
    RGBA ground;
  } cases[] = {{"DarkAqua", RGBA(30, 30, 30, 1)}, {"Aqua", RGBA::white(1)}, {"VibrantDark", RGBA::white(1)}};
  for (const auto& c : cases) {
    desktop.appearance().setName(c.name);
    // Appearance changes arrive on the main queue, so it has to run before the picture can show
    // them.
    desktop.runUntilIdle();
    const auto picture = host.picture(1);
    // Column 5 lies in the fill and column 35 in the spacer's half.
    EXPECT_EQ(picture->pixel(5, 10), c.ground) << c.name;
    EXPECT_EQ(picture->pixel(35, 10), c.ground) << c.name;
  }
}

TEST(PaperWindow, ScreenEnvironmentTakesTheSystemColours) {
  platform::Appearance a;
  a.name = "DarkAqua";
  // Each colour uses a different channel, so swapped fields would show. Platform channels are
  // fractions: red 1 must come out as 255, while the opacity 0.5 stays as it is.
  a.accent = {1, 0, 0, 1};
  a.link = {0, 1, 0, 1};
  a.keyboardFocus = {0, 0, 1, 0.5};
  a.reduceMotion = true;
  const ui::Environment env = screenEnvironment(a);
  EXPECT_EQ(env.colorScheme, ColorScheme::Dark);
  EXPECT_TRUE(env.reduceMotion);
  EXPECT_EQ(systemColorsOf(env), (SystemColors{RGBA(255, 0, 0, 1), RGBA(0, 255, 0, 1), RGBA(0, 0, 255, 0.5)}));
  // The simulated desktop's colours are the ones the screens assume by default.
  EXPECT_EQ(systemColorsOf(screenEnvironment(platform::sim::AppearanceSource::standard())), SystemColors{});
}

}  // namespace
}  // namespace paper_test
}  // namespace tavilune::paper

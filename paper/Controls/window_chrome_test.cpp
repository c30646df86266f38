/*
 * Checks that the drawn window frame keeps its content's size, places the close dot at the inset
 * for its kind and hands the focus flag to the content. A probe view reports the flag it finds
 * while being laid out, and a recording canvas gives the positions. A golden image per colour
 * scheme shows both kinds side by side.
 */
#include "paper/Controls/window_chrome.h"

#include <gtest/gtest.h>

#include "paper/Controls/form.h"
#include "paper/Theme/p_text.h"
#include "paper/Theme/paper.h"
#include "paper/Theme/paper_root.h"
#include "paper/Theme/window_ground.h"
#include "ui/fake_text_measurer.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"
#include "ui/testing/golden.h"

namespace tavilune::paper {
namespace window_chrome_test {
namespace {

using Op = ui::RecordingCanvas::Op;

// Writes the flag from its environment through `seen`, which must outlive each layout of the
// probe.
struct FocusProbe {
  bool* seen;
  ui::Node body(const ui::Environment& env) const {
    *seen = env.get<ShowsFocusKey>();
    return ui::Fill(ui::Shape::rectangle(), RGBA::white(1));
  }
  // Never equal, so a comparison cannot take a probe for unchanged and pass over its body.
  bool operator==(const FocusProbe&) const { return false; }
};

TEST(WindowChrome, LightsInsetSizeAndFocus) {
  ui::FakeTextMeasurer m;
  bool seen = false;
  const auto content = ui::view(FocusProbe{&seen}).frame(300, 200);
  for (const auto kind : {WindowChromeKind::settings, WindowChromeKind::firstLaunch}) {
    const auto chrome = WindowChrome(kind, true, content);
    EXPECT_EQ(ui::sizeThatFits(chrome, {}, {600, 600}, m), (ui::Size{300, 200}));
    ui::RecordingCanvas c;
    ui::draw(ui::layout(chrome, {}, {300, 200}, m), c);
    EXPECT_TRUE(seen);
    // The close dot is the first fill in the traffic-light red.
    for (const auto& f : c.entries(Op::Fill))
      if (std::get<RGBA>(f.paint) == Paper::trafficClose()) {
        // The dot's fill must start at the same distance from both edges: 19 for settings, 9 for
        // first launch.
        const double inset = PaperWindowChrome::lightsInset(kind);
        EXPECT_NEAR(f.bounds.minX(), inset, 1e-9);
        EXPECT_NEAR(f.bounds.minY(), inset, 1e-9);
      }
  }
  // Without the chrome the key falls back to its default. `seen` is still true from the loop, so
  // false here also proves that the probe ran again.
  ui::layout(content, {}, {300, 200}, m);
  EXPECT_FALSE(seen);
}

TEST(WindowChromeGolden, SettingsAndFirstLaunch) {
  for (const auto scheme : {ui::ColorScheme::Light, ui::ColorScheme::Dark}) {
    ui::Environment env;
    env.colorScheme = scheme;
    const auto page = [](double width) {
      return WindowGround(ui::VStack({SectionTitle("General", 48, 6), PaperGroup({FormRow("Start at login", std::nullopt, false, ui::Empty())})},
                                     0, ui::HAlign::Leading)
                              .padding({0, 16, 16, 16})
                              .frame(width, 160, ui::Alignment::top()));
    };
    // The widths add up to 300 + 20 + 240 and 10 of padding on either side, 580 of the 600
    // available; the height is exactly 160 + 20.
    const ui::Node root = PaperRoot(ui::HStack({WindowChrome(WindowChromeKind::settings, false, page(300)),
                                                WindowChrome(WindowChromeKind::firstLaunch, false, page(240))},
                                               20)
                                        .padding(10));
    ui::testing::Goldens("paper/Controls/goldens")
        .expect(root, env, {600, 180}, scheme == ui::ColorScheme::Dark ? "chrome-dark" : "chrome-light");
  }
}

}  // namespace
}  // namespace window_chrome_test
}  // namespace tavilune::paper

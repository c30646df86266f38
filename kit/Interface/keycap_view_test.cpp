/*
 * Draws keycaps through the same layout and draw calls as any other view and checks what comes
 * out. Most tests record onto a canvas that keeps its operations as entries, with a fake text
 * measurer, and read back colours, strokes and blurred layers. The pixel comparison and the golden
 * pictures need real drawing instead, and the animation test runs two successive looks through a
 * host on a virtual clock.
 */
#include "kit/Interface/keycap_view.h"

#include <gtest/gtest.h>

#include "ui/testing/golden.h"
#include "platform/virtual_clock.h"
#include "ui/accessibility.h"
#include "ui/cairo_canvas.h"
#include "ui/fake_text_measurer.h"
#include "ui/host.h"
#include "ui/pango_text_measurer.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"

namespace tavilune::kit {
namespace keycap_view_test {
namespace {

const ui::testing::Goldens kGoldens("kit/Interface/goldens");

using Key = NotifContent::Key;
using ui::ColorScheme;
using Op = ui::RecordingCanvas::Op;

ui::Environment scheme(ColorScheme s) {
  ui::Environment e;
  e.colorScheme = s;
  return e;
}

// The key is offered exactly its own metric size, so whatever is recorded beyond that width, such
// as the rim, lies outside the laid-out key.
ui::RecordingCanvas record(const KeycapView& key, ColorScheme s = ColorScheme::Light) {
  ui::FakeTextMeasurer m;
  ui::RecordingCanvas c;
  ui::draw(ui::layout(ui::view(key), scheme(s), {key.size.width, key.size.height}, m), c);
  return c;
}

TEST(KeycapView, LegendColours) {
  const auto& k = PileMetrics::standard().key;
  for (auto s : {ColorScheme::Light, ColorScheme::Dark}) {
    const Tokens& t = Tokens::resolve(s);
    // Armed and pressed expect the same amber legend, hollow the secondary label colour. Tokens
    // are resolved again for each scheme, because the same state has a different set of colours in
    // light and dark.
    const struct {
      Key state;
      RGBA expected;
    } cases[] = {{Key::armed, t.amber.legend}, {Key::pressed, t.amber.legend}, {Key::ready, t.ready.legend},
                 {Key::hollow, t.label2}};
    for (const auto& c : cases) {
      const auto texts = record(KeycapView(c.state, k, "⌘V", std::nullopt), s).entries(Op::Text);
      // Stops the test here when no legend was drawn, since the next line indexes the first entry.
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(*texts[0].attributed.runs[0].color, c.expected);
      // A colour passed as the fourth argument wins over the state's own, in each of the four
      // states and both schemes.
      const auto inked = record(KeycapView(c.state, k, "3", RGBA(1, 2, 3, 1)), s).entries(Op::Text);
      EXPECT_EQ(*inked[0].attributed.runs[0].color, RGBA(1, 2, 3, 1));
    }
  }
}

TEST(KeycapView, LegendTrackingAndStyle) {
  const auto key = record(KeycapView(Key::armed, PileMetrics::standard().key, "⌘V", std::nullopt)).entries(Op::Text);
  const auto& run = key[0].attributed.runs[0];
  // Compared with a tolerance, so rounding in the last digits does not matter. The small key below
  // expects 0.21, so tracking follows the key metrics and not the state.
  EXPECT_NEAR(run.tracking, 0.26, 1e-12);
  EXPECT_EQ(run.weight, ui::FontWeight::Semibold);
  EXPECT_TRUE(run.tabularDigits);
  const auto small = record(KeycapView(Key::armed, PileMetrics::standard().smallKey, "⌘V", std::nullopt)).entries(Op::Text);
  EXPECT_NEAR(small[0].attributed.runs[0].tracking, 0.21, 1e-12);
}

TEST(KeycapView, OnlyArmedAndPressedCastShadowsWithTheirRim) {
  const auto& k = PileMetrics::standard().key;
  // Counts the layers that are opened with a blur. Layers with a radius of zero are passed over,
  // so the count stands for soft shadows alone.
  auto blurred = [&](Key state) {
    int n = 0;
    for (const auto& e : record(KeycapView(state, k, "⌘V", std::nullopt)).entries(Op::BeginLayer))
      if (e.layer.blurRadius > 0) ++n;
    return n;
  };
  EXPECT_EQ(blurred(Key::armed), 2);
  EXPECT_EQ(blurred(Key::pressed), 2);
  EXPECT_EQ(blurred(Key::ready), 0);
  EXPECT_EQ(blurred(Key::hollow), 0);
  // The rim: a hairline stroke just outside the key's edge.
  bool rim = false;
  // A stroke that stays within the key cannot be wider than it, so the width test tells the outer
  // rim from a line of the same colour inside. The light tokens fit because the helper draws in
  // the light scheme by default.
  for (const auto& s : record(KeycapView(Key::armed, k, "⌘V", std::nullopt)).entries(Op::Stroke))
    if (s.color == Tokens::light().amber.rim && s.bounds.width > k.width) rim = true;
  EXPECT_TRUE(rim);
}

// The canvas is larger than the key, which leaves room for what is drawn outside its edge. The
// measurer is static, so both pictures being compared set their text with the same one.
std::unique_ptr<ui::CairoCanvas> render(const KeycapView& key, ColorScheme s) {
  static const ui::PangoTextMeasurer measurer;
  auto c = std::make_unique<ui::CairoCanvas>(ui::Size{60, 40}, 2);
  ui::draw(ui::layout(ui::view(key), scheme(s), {60, 40}, measurer), *c);
  return c;
}

TEST(KeycapView, ArmedAndPressedDrawTheSamePixels) {
  const auto a = render(KeycapView(Key::armed, PileMetrics::standard().key, "⌘V", std::nullopt), ColorScheme::Light);
  const auto p = render(KeycapView(Key::pressed, PileMetrics::standard().key, "⌘V", std::nullopt), ColorScheme::Light);
  // Samples every third pixel across and down. The assertion leaves the test at the first
  // difference and prints its position. Both keys use the normal metrics, so the state is all that
  // differs; the shorter pressed size plays no part here.
  for (int y = 0; y < a->pixelHeight(); y += 3)
    for (int x = 0; x < a->pixelWidth(); x += 3) ASSERT_EQ(a->pixel(x, y), p->pixel(x, y)) << x << "," << y;
}

TEST(KeycapView, HiddenFromAccessibility) {
  ui::FakeTextMeasurer m;
  const auto tree = ui::layout(ui::view(KeycapView(Key::armed, PileMetrics::standard().key, "⌘V", std::nullopt)), {},
                               {42, 28}, m);
  // An empty tree means that the legend's text does not become an element of its own either.
  EXPECT_TRUE(ui::accessibilityTree(tree).empty());
}

TEST(KeycapView, ChangeOfLookAnimatesOverItsFillTime) {
  platform::VirtualClock clock;
  ui::FakeTextMeasurer m;
  ui::Host host(clock, m, {42, 28});
  const auto& k = PileMetrics::standard().key;
  // The first update sets the starting look. The second changes nothing but the state, and that
  // starts the cross-fade.
  host.update(ui::view(KeycapView(Key::ready, k, "⌘V", std::nullopt)), {});
  host.update(ui::view(KeycapView(Key::armed, k, "⌘V", std::nullopt)), {});
  // Read before the clock is advanced, so it is also the moment at which the fade began.
  const double now = clock.uptimeSeconds();
  const ui::LaidOut mid = host.frameAt(now + 0.1);
  // Half of the 0.2 second fade, taken through the same ease-out curve. The incoming look has this
  // opacity and the outgoing one the rest, so the two always add up to 1.
  const double eased = ui::Curve::easeOut(0.2).progress(0.1);
  EXPECT_NEAR(ui::findSuffix(mid, "#armed")->presentedOpacity, eased, 1e-9);
  EXPECT_NEAR(ui::findSuffix(mid, "#ready")->presentedOpacity, 1 - eased, 1e-9);
  // At the end of the fade the old look has left the tree; it does not stay behind at zero
  // opacity.
  EXPECT_EQ(ui::findSuffix(host.frameAt(now + 0.2), "#ready"), nullptr);
  // A new legend alone shows at once.
  clock.advance(std::chrono::milliseconds(300));
  // The clock now stands 0.3 seconds on, past the 0.2 second fade, so anything still animating
  // could only come from the new legend.
  host.update(ui::view(KeycapView(Key::armed, k, "3", std::nullopt)), {});
  EXPECT_FALSE(host.animating(clock.uptimeSeconds()));
}

TEST(KeycapViewGolden, EachLook) {
  for (auto s : {ColorScheme::Light, ColorScheme::Dark}) {
    const auto& k = PileMetrics::standard().key;
    std::vector<ui::Node> row;
    for (Key state : {Key::armed, Key::ready, Key::hollow})
      row.push_back(ui::view(KeycapView(state, k, "⌘V", std::nullopt)));
    // Pressed: the shorter key set on the normal key's bottom line.
    row.push_back(ui::view(KeycapView(Key::pressed, k.pressed(), "⌘V", std::nullopt))
                      .frame(std::nullopt, k.height, ui::Alignment::bottom()));
    // The small key with a legend colour of its own, taken from the scheme being drawn.
    row.push_back(ui::view(KeycapView(Key::hollow, PileMetrics::standard().smallKey, "12", Tokens::resolve(s).label)));
    const ui::Node back = ui::Fill(ui::Shape::rectangle(), s == ColorScheme::Dark ? RGBA(28, 28, 31, 1) : RGBA(236, 236, 240, 1));
    // The scheme is part of the name, so the loop compares two pictures, keycaps-light and
    // keycaps-dark.
    kGoldens.expect(ui::ZStack({back, ui::HStack(row, 12)}), scheme(s), {270, 48},
                          std::string("keycaps-") + (s == ColorScheme::Dark ? "dark" : "light"));
  }
}

}  // namespace
}  // namespace keycap_view_test
}  // namespace tavilune::kit

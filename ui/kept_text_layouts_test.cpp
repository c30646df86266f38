/*
 * Checks that keeping layouts never shows in the picture and that their number stays bounded. The
 * first test draws a base text, changes one property at a time and compares a canvas that has
 * drawn before with a fresh one. The second asks the cache directly and compares pointers and
 * size.
 */
#include "ui/kept_text_layouts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ui/cairo_canvas.h"
#include "ui/pango_text.h"
#include "ui/testing/picture_difference.h"

namespace tavilune::ui {
namespace kept_text_layouts_test {
namespace {

struct Drawn {
  AttributedText text;
  RGBA foreground;
  std::optional<double> width;
  std::optional<int> lineLimit;
  TextLines lines;
  double scale = 1;
};

// Too long for two lines of 90, so width, line limit and cut each have an effect that a change can
// show.
Drawn base() {
  return {TextRun("Wrap 10 of 11 words here, then cut", 13), RGBA::unit(0, 0, 0, 1), 90.0, 2, {}, 1};
}

void drawOn(CairoCanvas& c, const Drawn& d) {
  // The scale must not outlast this text, or a second drawing on the canvas would be scaled twice.
  c.save();
  c.concat(Affine::scale(d.scale, d.scale));
  c.text(d.text, {4, 4}, d.width, d.lineLimit, d.foreground, d.lines);
  c.restore();
}

struct Change {
  std::string what;
  std::function<void(Drawn&)> apply;
};

// A canvas that drew the first text draws the changed one exactly as a fresh
// canvas does: nothing the picture depends on is left out of what a kept
// layout is found by, and a changed drawing scale lays it out again.
TEST(KeptTextLayouts, TextDrawnAgainChangedLooksAsIfDrawnFresh) {
  const Change changes[] = {
      {"foreground", [](Drawn& d) { d.foreground = RGBA::unit(1, 0, 0, 1); }},
      {"run colour", [](Drawn& d) { d.text.runs[0].color = RGBA::unit(0, 0, 1, 1); }},
      {"width", [](Drawn& d) { d.width = 140.0; }},
      {"no width", [](Drawn& d) { d.width = std::nullopt; }},
      {"line limit", [](Drawn& d) { d.lineLimit = 1; }},
      {"cut", [](Drawn& d) { d.lines.cut = TextLines::Cut::Middle; }},
      {"size", [](Drawn& d) { d.text.runs[0].size = 15; }},
      {"weight", [](Drawn& d) { d.text.runs[0].weight = FontWeight::Bold; }},
      {"tracking", [](Drawn& d) { d.text.runs[0].tracking = 1; }},
      {"tabular digits", [](Drawn& d) { d.text.runs[0].tabularDigits = true; }},
      {"text", [](Drawn& d) { d.text.runs[0].text.insert(0, "Now "); }},
      {"second run", [](Drawn& d) { d.text.runs.insert(d.text.runs.begin(), TextRun("More ", 13, FontWeight::Bold)); }},
      {"scale", [](Drawn& d) { d.scale = 1.5; }},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.what);
    Drawn changed = base();
    change.apply(changed);
    CairoCanvas kept({240, 80}, 2), fresh({240, 80}, 2);
    drawOn(kept, base());
    // The base picture has to go first, or its pixels would count as a difference from the fresh
    // canvas.
    kept.clear();
    drawOn(kept, changed);
    drawOn(fresh, changed);
    EXPECT_EQ(testing::largestDifference(kept, fresh), 0);
    // The change shows: the first picture was not simply drawn again.
    CairoCanvas first({240, 80}, 2);
    drawOn(first, base());
    EXPECT_GT(testing::largestDifference(kept, first), 0);
  }
}

TEST(KeptTextLayouts, TheSameTextIsLaidOutOnceAndTheKeptAreBounded) {
  PangoContext* context = newTextContext();
  KeptTextLayouts kept;
  const TextLayoutKey key{TextRun("Privacy", 13), RGBA::unit(0, 0, 0, 1), std::nullopt, std::nullopt, {}};
  PangoLayout* first = kept.layout(context, key);
  // The same pointer means the second call shaped nothing.
  EXPECT_EQ(kept.layout(context, key), first);
  // With the first key this makes 1 + 522 = 523 different keys, 11 more than fit. `first` may be
  // gone after the loop and is not used again.
  for (std::size_t i = 0; i < KeptTextLayouts::capacity + 10; ++i)
    kept.layout(context, {TextRun("Row " + std::to_string(i), 13), key.foreground, std::nullopt, std::nullopt, {}});
  EXPECT_EQ(kept.size(), KeptTextLayouts::capacity);
  // The layouts still kept hold their own references to the context, so it may be released here
  // before they are.
  g_object_unref(context);
}

}  // namespace
}  // namespace kept_text_layouts_test
}  // namespace tavilune::ui

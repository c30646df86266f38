#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ui/cairo_canvas.h"
#include "ui/environment.h"
#include "ui/fake_text_measurer.h"
#include "ui/kept_drawing.h"
#include "ui/kept_layers.h"
#include "ui/layout.h"
#include "ui/render.h"
#include "ui/testing/picture_difference.h"

namespace tavilune::ui {
namespace kept_view_test {
namespace {

using testing::largestDifference;

// Words that wrap where the measurer says, so two measurers draw apart.
struct Words {
  std::string text;
  Node body(const Environment&) const { return Text(TextRun(text, 10)); }
  friend bool operator==(const Words&, const Words&) = default;
};

void drawKept(CairoCanvas& c, const TextMeasurer& measurer) {
  const Size size{60, 40};
  const Node root = keptView(Words{"one two three four"}, EdgeInsets::all(1), measurer).frame(size.width, size.height);
  draw(layout(root, Environment(), size, measurer), c);
}

// A measurer made where an earlier one stood, with other widths, must not
// be handed what the earlier one drew.
TEST(KeptView, AMeasurerMadeInTheSamePlaceLaysOutAnew) {
  keptDrawings().clear();
  std::optional<FakeTextMeasurer> measurer;
  measurer.emplace(0.5);
  CairoCanvas narrow({60, 40}, 2);
  drawKept(narrow, *measurer);
  measurer.emplace(1.0);
  CairoCanvas wide({60, 40}, 2), fresh({60, 40}, 2);
  drawKept(wide, *measurer);
  keptDrawings().clear();
  drawKept(fresh, *measurer);
  EXPECT_EQ(largestDifference(wide, fresh), 0);
  EXPECT_GT(largestDifference(wide, narrow), 0);
}

// The same measurer finds its drawing again when the view only moved.
TEST(KeptView, TheSameViewAndMeasurerPaintWhatWasKept) {
  keptDrawings().clear();
  const FakeTextMeasurer measurer;
  CairoCanvas first({60, 40}, 2), again({60, 40}, 2);
  drawKept(first, measurer);
  const auto hits = keptDrawings().hits();
  drawKept(again, measurer);
  EXPECT_EQ(keptDrawings().hits() - hits, 1);
  EXPECT_EQ(largestDifference(first, again), 0);
}

}  // namespace
}  // namespace kept_view_test
}  // namespace tavilune::ui

// The bar while Paste All As is chosen: the longest explanation that fits.
#include <gtest/gtest.h>

#include "kit/Interface/notif_layout.h"
#include "kit/Interface/shape_words.h"
#include "ui/fake_text_measurer.h"

namespace tavilune::kit {
namespace shape_content_test {
namespace {

const ui::FakeTextMeasurer fake;

// The bar's natural width with `line` as its reason.
double naturalWith(const std::string& line) {
  // Only the reason is replaced, so the shape, the item count and the key have to match those of
  // the test below; another title or key could change the width measured.
  auto content = ShapeWords::content({PasteShape::oneRow, 6, {}, false}, "Y", PileMetrics::standard(),
                                     fake);
  content.reason = {NotifContent::Run{line}};
  return NotifLayout::fit(content, PileMetrics::standard(), std::nullopt, fake).natural;
}

TEST(ShapeContent, TheLongestExplanationWhoseBarFitsIsShown) {
  const ShapeChoice six{PasteShape::oneRow, 6, {"a", "b"}, false};
  const auto lines = ShapeWords::words(six);
  // Stops here if the wordings change in number, because the table indexes all three.
  ASSERT_EQ(lines.size(), 3u);
  struct Case {
    double widthNext;
    std::string reason;
  };
  // The limit is inclusive: if the first wording needs a width of w, a limit of w still shows it
  // and w - 1 moves on to the second.
  const Case cases[] = {
      {10000, lines[0]},
      {naturalWith(lines[0]), lines[0]},
      {naturalWith(lines[0]) - 1, lines[1]},
      {naturalWith(lines[1]), lines[1]},
      {naturalWith(lines[2]), lines[2]},
      // Even the shortest too wide: the shortest is still shown.
      {1, lines[2]},
  };
  for (const Case& c : cases) {
    auto metrics = PileMetrics::standard();
    // The widths in the table were measured under the standard limit, so the test counts on the
    // natural width not changing with this one.
    metrics.notif.widthNext = c.widthNext;
    const auto content = ShapeWords::content(six, "Y", metrics, fake);
    EXPECT_EQ(content.reason, (std::vector<NotifContent::Run>{{c.reason}})) << c.widthNext;
  }
}

TEST(ShapeContent, TheChooserAsksWithItsTitleAndThePasteButton) {
  const auto content = ShapeWords::content({PasteShape::lines, 2, {"a", "b"}, false}, "Y",
                                           PileMetrics::standard(), fake);
  // The whole content is compared, so a field not set here must keep its default in the chooser as
  // well.
  NotifContent want;
  want.sign = NotifContent::Sign::autoSign;
  want.primary = "Paste both as lines";
  want.reason = {{"Each item on a line of its own."}};
  want.button = "Paste";
  want.buttonKey = "Y";
  want.buttonTakesTheYesKey = true;
  EXPECT_EQ(content, want);
  // Without a key the button simply has none; the empty list of shown values plays no part in
  // that.
  EXPECT_EQ(ShapeWords::content({PasteShape::lines, 2, {}, false}, std::nullopt,
                                PileMetrics::standard(), fake)
                .buttonKey,
            std::nullopt);
}

}  // namespace
}  // namespace shape_content_test
}  // namespace tavilune::kit

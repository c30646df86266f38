#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ui/cairo_canvas.h"
#include "ui/testing/picture_difference.h"

namespace tavilune::ui {
namespace kept_text_layout_test {
namespace {

using testing::largestDifference;

// One text as a card draws it: a run or two, a width it may be cut to, a
// line limit, a colour, under a transform.
struct Words {
  AttributedText text{TextRun("Meeting notes from the planning session", 13)};
  std::optional<double> width = 160;
  std::optional<int> lineLimit = 1;
  TextLines::Cut cut = TextLines::Cut::Tail;
  RGBA foreground = RGBA(20, 20, 24, 1);
  double zoom = 1;
  void on(CairoCanvas& c) const {
    c.save();
    c.concat(Affine::scale(zoom, zoom));
    c.text(text, {10, 8}, width, lineLimit, foreground, {std::nullopt, 0, cut});
    c.restore();
  }
};

struct Change {
  std::string name;
  Words words;
};

// A canvas keeps the layouts of the texts it drew; whatever a text's
// picture depends on must still change it on a canvas that drew the first
// text before: the picture is the one a fresh canvas draws.
TEST(KeptTextLayout, ATextDrawnAgainChangesWithAllItIsMadeFrom) {
  const Words first;
  auto changed = [&first](auto&& change) {
    Words w = first;
    change(w);
    return w;
  };
  const Change changes[] = {
      {"the same", first},
      {"other words", changed([](Words& w) { w.text.runs[0].text = "Meeting notes from the design review"; })},
      {"larger", changed([](Words& w) { w.text.runs[0].size = 15; })},
      {"bold", changed([](Words& w) { w.text.runs[0].weight = FontWeight::Bold; })},
      {"tracked", changed([](Words& w) { w.text.runs[0].tracking = 1; })},
      {"another colour", changed([](Words& w) { w.foreground = RGBA(200, 30, 30, 1); })},
      {"a run's own colour", changed([](Words& w) { w.text.runs[0].color = RGBA(30, 30, 200, 1); })},
      {"narrower", changed([](Words& w) { w.width = 120; })},
      {"cut in the middle", changed([](Words& w) { w.cut = TextLines::Cut::Middle; })},
      {"two lines", changed([](Words& w) { w.lineLimit = 2; })},
      {"two runs", changed([](Words& w) { w.text.runs.push_back(TextRun(" and more", 13, FontWeight::Semibold)); })},
      {"zoomed", changed([](Words& w) { w.zoom = 1.5; })},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    CairoCanvas drawn({240, 60}, 2), fresh({240, 60}, 2);
    first.on(drawn);
    drawn.clear();
    change.words.on(drawn);
    change.words.on(fresh);
    EXPECT_EQ(largestDifference(drawn, fresh), 0);
  }
}

}  // namespace
}  // namespace kept_text_layout_test
}  // namespace tavilune::ui

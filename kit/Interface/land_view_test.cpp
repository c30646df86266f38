// The land area in each shape: One Row's cells, tabs and fade, With Commas'
// joined text, and the numbered rows of Lines and Name=Value.
#include "kit/Interface/land_view.h"

#include <gtest/gtest.h>

#include "kit/Interface/pile_layout.h"
#include "kit/Interface/testing/scheme_goldens.h"
#include "ui/fake_text_measurer.h"
#include "ui/layout.h"
#include "ui/pango_text_measurer.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"
#include "ui/testing/golden.h"

namespace tavilune::kit {
namespace land_view_test {
namespace {

using Op = ui::RecordingCanvas::Op;
const ui::testing::Goldens kGoldens("kit/Interface/goldens");

// The view reads the slot's frame and radius; the shape it draws comes from the choice that is
// passed beside it.
PileSlot area(const ShapeChoice& choice, double width, double height) {
  return {.id = "land", .role = {PileSlot::Role::Landing{choice}}, .frame = {0, 0, width, height}, .radius = 15};
}

// The default environment is used, so the colour checks against Tokens::light() rely on the
// default scheme being light.
ui::RecordingCanvas record(const ShapeChoice& choice, double width = 400, double height = 125) {
  const ui::FakeTextMeasurer measurer;
  ui::RecordingCanvas canvas;
  ui::draw(ui::layout(ui::view(LandView{area(choice, width, height), choice}), {}, {width, height}, measurer), canvas);
  return canvas;
}

// Texts come in drawing order, a number before the text beside it. The expected lists below depend
// on this.
std::vector<std::string> texts(const ui::RecordingCanvas& canvas) {
  std::vector<std::string> out;
  for (const auto& t : canvas.entries(Op::Text)) out.push_back(t.text);
  return out;
}

// Strokes of the tab sign: its line width, in the secondary label colour.
std::size_t tabStrokes(const ui::RecordingCanvas& canvas) {
  // The 1.1 repeats kTabLine from the view and has to change with it. Width and colour together
  // tell a tab sign from other strokes, such as the cell borders of width 1.
  std::size_t n = 0;
  for (const auto& s : canvas.entries(Op::Stroke))
    if (s.stroke.width == 1.1 && s.color == Tokens::light().label2) ++n;
  return n;
}

TEST(LandView, OneRowPutsATabBetweenCellsAndAfterTheLastWhenMoreWait) {
  struct Case {
    std::vector<std::string> shown;
    int64_t items;
    std::vector<std::string> texts;
    std::size_t tabs;
  };
  // Three cells have two tabs between them. When 7 copies wait and 3 are shown, a third tab
  // follows the last cell.
  const Case cases[] = {
      {{"a"}, 1, {"1", "a"}, 0},
      {{"a", "b", "c"}, 3, {"1", "a", "2", "b", "3", "c"}, 2},
      {{"a", "b", "c"}, 7, {"1", "a", "2", "b", "3", "c"}, 3},
      {{"", "b"}, 2, {"1", "Empty", "2", "b"}, 1},
  };
  for (const Case& c : cases) {
    // At 900 the area is wide enough for all the cells, so the counts depend on the choice alone.
    const auto canvas = record({PasteShape::oneRow, c.items, c.shown, false}, 900, 47);
    EXPECT_EQ(texts(canvas), c.texts) << c.items;
    EXPECT_EQ(tabStrokes(canvas), c.tabs) << c.items;
  }
  // In a narrow area the cells that would start past the fade are not made:
  // four may show in 200 points.
  const auto narrow = record({PasteShape::oneRow, 12, std::vector<std::string>(12, "a"), false}, 200, 47);
  // Four cells with a number and a preview each make 8 texts.
  EXPECT_EQ(texts(narrow).size(), 8u);
  // Three tabs part the four cells. There is none at the end, although more copies wait, because
  // the 12 previews did not all fit.
  EXPECT_EQ(tabStrokes(narrow), 3u);
  // The word standing for an empty preview is secondary; a preview is not.
  const auto empty = record({PasteShape::oneRow, 2, {"", "b"}, false}, 900, 47).entries(Op::Text);
  // The entries are number, "Empty", number, "b", so 1 and 3 are the two previews.
  EXPECT_EQ(empty[1].color, Tokens::light().label2);
  EXPECT_EQ(empty[3].color, Tokens::light().label);
  EXPECT_EQ(empty[3].attributed.runs.at(0).size, 12);
}

TEST(LandView, OneRowFadesOutBeforeTheRightEdge) {
  struct Case {
    double width;
    double opaqueTo, clearFrom;
  };
  // The clear part starts 6 before the right edge and the fade 64 before that. A width of 70 gives
  // 64 and then 0, just enough for the whole fade.
  const Case cases[] = {
      {400, 330, 394},  // fading over 64 points, then 6 clear
      {70, 0, 64},      // too narrow for the whole fade: it starts at the left edge
  };
  for (const Case& c : cases) {
    const auto canvas = record({PasteShape::oneRow, 3, {"a", "b", "c"}, false}, c.width, 47);
    // Stays empty if no gradient is drawn; otherwise it keeps the last one in drawing order.
    std::optional<ui::LinearGradient> fade;
    for (const auto& f : canvas.entries(Op::Fill))
      if (const auto* g = std::get_if<ui::LinearGradient>(&f.paint)) fade = *g;
    // Has to hold before the stops are read through the optional.
    ASSERT_TRUE(fade.has_value()) << c.width;
    ASSERT_EQ(fade->stops.size(), 3u);
    EXPECT_EQ(fade->stops[0], (ui::GradientStop{RGBA::black(1), 0}));
    // Stops are fractions of the area's width: 330 of 400 is 0.825.
    EXPECT_EQ(fade->stops[1], (ui::GradientStop{RGBA::black(1), c.opaqueTo / c.width}));
    EXPECT_EQ(fade->stops[2], (ui::GradientStop{RGBA::clear(), c.clearFrom / c.width}));
    EXPECT_EQ(fade->start, (ui::Point{0, 0.5}));
    EXPECT_EQ(fade->end, (ui::Point{1, 0.5}));
  }
  // Narrower than the clear margin nothing shows, so nothing is drawn.
  const auto none = record({PasteShape::oneRow, 3, {"a", "b", "c"}, false}, 6, 47);
  // With a width of 6 nothing is left after the margin, so no cell is made. The closing tab is
  // left out as well, as three previews are more than the zero that may show.
  EXPECT_TRUE(texts(none).empty());
  for (const auto& f : none.entries(Op::Fill)) EXPECT_FALSE(std::holds_alternative<ui::LinearGradient>(f.paint));
}

TEST(LandView, WithCommasJoinsThePreviewsWithBoldCommas) {
  using W = ui::FontWeight;
  struct Case {
    std::vector<std::string> shown;
    int64_t items;
    std::string text;
    std::vector<W> weights;
  };
  // In the third case the empty preview keeps its place as a run without text, so there are five
  // weights although just two letters show.
  const Case cases[] = {
      {{"a", "b"}, 2, "a, b", {W::Regular, W::Bold, W::Regular}},
      {{"a", "b"}, 5, "a, b, \u2026", {W::Regular, W::Bold, W::Regular, W::Bold}},
      {{"a", "", "c"}, 3, "a, , c", {W::Regular, W::Bold, W::Regular, W::Bold, W::Regular}},
  };
  for (const Case& c : cases) {
    const auto drawn = record({PasteShape::withCommas, c.items, c.shown, false}).entries(Op::Text);
    // The joined text is one entry with several runs, not an entry for each copy, so it can wrap
    // as a whole.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, c.text);
    std::vector<W> weights;
    for (const auto& run : drawn[0].attributed.runs) {
      weights.push_back(run.weight);
      EXPECT_EQ(run.size, 12.5);
    }
    EXPECT_EQ(weights, c.weights) << c.text;
    EXPECT_EQ(drawn[0].lines.spacing, 3);
    EXPECT_EQ(drawn[0].color, Tokens::light().label);
    // 14 is the side margin and 10.5 the top inset of the comma layout.
    EXPECT_EQ(drawn[0].bounds.origin(), (ui::Point{14, 10.5}));
  }
}

TEST(LandView, LinesAndPairsAreNumberedUntilTheCountRow) {
  // Gives v1, v2 and so on, both ends included. If the end lies before the start the list is
  // empty, which the case with no copies uses.
  auto numbered = [](int64_t from, int64_t to) {
    std::vector<std::string> shown;
    for (int64_t i = from; i <= to; ++i) shown.push_back("v" + std::to_string(i));
    return shown;
  };
  struct Case {
    PasteShape shape;
    int64_t items;
    std::vector<std::string> texts;  // each row's number, then its text
    bool countRow = false;           // the last row counts the rows left out, in the secondary colour
  };
  // Five rows fit at most. Six lines would need a sixth, so the count takes the fifth row and
  // stands for the two lines it displaced. Eleven copies make six pairs, the last one incomplete:
  // four pairs show, and "and 2 more" counts rows, not the three copies left. A name without a
  // value keeps its equals sign, as in "v3=".
  const Case cases[] = {
      {PasteShape::lines, 5, {"1", "v1", "2", "v2", "3", "v3", "4", "v4", "5", "v5"}},
      {PasteShape::lines, 6, {"1", "v1", "2", "v2", "3", "v3", "4", "v4", "and 2 more"}, true},
      {PasteShape::nameValue, 10, {"1", "v1=v2", "2", "v3=v4", "3", "v5=v6", "4", "v7=v8", "5", "v9=v10"}},
      {PasteShape::nameValue, 11, {"1", "v1=v2", "2", "v3=v4", "3", "v5=v6", "4", "v7=v8", "and 2 more"}, true},
      {PasteShape::nameValue, 3, {"1", "v1=v2", "2", "v3="}},
      {PasteShape::lines, 0, {}},
  };
  for (const Case& c : cases) {
    // At most ten previews are handed over, so in the case of 11 the count row has to come from
    // the number of items.
    const auto shown = numbered(1, std::min<int64_t>(c.items, 10));
    // The last flag is true only for Name=Value with an odd number of copies.
    const auto canvas = record({c.shape, c.items, shown, c.shape == PasteShape::nameValue && c.items % 2 == 1});
    EXPECT_EQ(texts(canvas), c.texts) << c.shape.rawValue() << " " << c.items;
    const auto drawn = canvas.entries(Op::Text);
    // With no copies nothing is drawn, and calling back() on an empty vector would be undefined.
    if (!drawn.empty()) {
      EXPECT_EQ(drawn.back().color, c.countRow ? Tokens::light().label2 : Tokens::light().label);
    }
  }
}

TEST(LandView, ALongLineIsCutInsideTheRightInset) {
  // 400 wide: 9 in, a 20-point cap and 9 of gap, 14 at the right leave 348.
  const auto drawn =
      record({PasteShape::lines, 1, {std::string(100, 'x')}, false}).entries(Op::Text);
  // One entry for the number in the cap and one for the line itself.
  ASSERT_EQ(drawn.size(), 2u);
  // 9 of inset, the cap's 20 and the gap of 9 put the text at 38.
  EXPECT_EQ(drawn[1].bounds.x, 38);
  // The hundred letters end up exactly as wide as the room left for them, which shows that the
  // line was cut to fit.
  EXPECT_EQ(drawn[1].width, 348);
}

TEST(LandView, ItIsClippedToTheSlotsCorners) {
  const auto clips = record({PasteShape::lines, 1, {"a"}, false}, 300, 37).entries(Op::Clip);
  ASSERT_FALSE(clips.empty());
  // The slot's clip surrounds all the content, so it is recorded before any clip further inside.
  EXPECT_EQ(clips[0].bounds, (ui::Rect{0, 0, 300, 37}));
}

TEST(LandViewGolden, EachShape) {
  // Real text measuring is used here, both for the pictures and for the heights worked out below.
  const ui::PangoTextMeasurer measurer;
  const std::vector<std::string> people = {"Mara Quell", "Tobin Ashgrove", "Ines Varley", "Odile Brandt",
                                           "Kasper Lund", "Wren Halloway", "Juno Petrak", "Silas Orme",
                                           "Nadia Fenwick", "Ottilie Marsh", "Bram Keller", "Lior Sandoval",
                                           "Petra Vance",   "Emil Rask",     "Yara Holm",   "Cato Brielle"};
  const double width = 392;
  // The choices are picked to show the endings: 20 copies with 16 names given, a sixth line that
  // brings up the count row, and a seventh copy that leaves "note" without a value.
  const ShapeChoice choices[] = {
      {PasteShape::oneRow, 7, {people.begin(), people.begin() + 7}, false},
      {PasteShape::withCommas, 20, people, false},
      {PasteShape::lines, 6, {people.begin(), people.begin() + 6}, false},
      {PasteShape::nameValue, 7, {"name", "Mara", "town", "Lyon", "year", "1984", "note"}, true},
  };
  double height = 0;
  std::vector<ui::Node> views;
  for (const ShapeChoice& choice : choices) {
    // The height comes from the layout code for this choice and width, so the picture also shows
    // whether the content fits the space it is given.
    const double h = PileLayout::landHeight(measurer, choice, width, ShapeMetrics::standard());
    views.push_back(ui::view(LandView{area(choice, width, h), choice}));
    // Each card adds 8. Together with the 8 added at the end this makes up the three gaps and the
    // padding above and below: 4 × 8 + 8 = 40.
    height += h + 8;
  }
  kit::testing::expectInBothSchemes(
      kGoldens,
      [&views](bool dark) {
        // The view paints no ground of its own, so each card gets one in the scheme's tone. The
        // cards are built anew for each scheme, while the views are shared.
        std::vector<ui::Node> cards;
        for (const ui::Node& v : views)
          cards.push_back(v.background(ui::Fill(ui::Shape::roundedRectangle(15),
                                                dark ? RGBA(44, 44, 48, 1) : RGBA(250, 250, 252, 1))));
        return ui::VStack(std::move(cards), 8).padding(8);
      },
      {width + 16, height + 8}, "land-views");
}

}  // namespace
}  // namespace land_view_test
}  // namespace tavilune::kit

// The chooser's pieces as drawn: the head's segments and stepper in their
// targets with hover and dimming, the land's cells, number caps and count
// of cells left out; and reviewed pictures of both in each scheme.
#include "kit/Interface/forward_chooser_view.h"

#include <gtest/gtest.h>

#include "kit/Interface/forward_layout.h"
#include "kit/Interface/testing/scheme_goldens.h"
#include "kit/Interface/tokens.h"
#include "ui/fake_text_measurer.h"
#include "ui/layout.h"
#include "ui/pango_text_measurer.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"
#include "ui/testing/golden.h"

namespace tavilune::kit {
namespace forward_chooser_view_test {
namespace {

using Op = ui::RecordingCanvas::Op;
using Record = ForwardChooser::Record;
const ui::testing::Goldens kGoldens("kit/Interface/goldens");

// The cells are numbered one after another from firstNumber, so a test can start at 99 to get
// legends of two and of three characters. The titles come in by value, which lets the loop move
// them out without touching the caller's list.
ForwardChooser chooser(std::vector<std::string> titles, FillDirection direction,
                       int64_t perRow = 3, std::optional<Record> record = std::nullopt,
                       int64_t firstNumber = 1) {
  std::vector<ForwardChooser::Cell> cells;
  for (auto& title : titles) {
    cells.push_back({firstNumber++, std::move(title)});
  }
  return ForwardChooser::make(std::move(cells), direction, perRow, 0, ForwardTarget::sheet,
                              record);
}

std::vector<std::string> titles(int n) {
  static const std::vector<std::string> words = {
      "Ada Lovelace", "ada@example.org", "12 Analytical Row", "London", "N1 9GU",
      "+44 20 7946 0958", "Engine No. 2", "1843", "Notes", "Bernoulli"};
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(words[static_cast<std::size_t>(i) % words.size()]);
  return out;
}

// Builds the piece from the slot the real layout gives it, so the targets under test are the ones
// a press would meet. The chooser stands above a bar 44 high, which makes the frames' y negative:
// with one row of cells the land starts at -52 and the head at -91.
ForwardPieceView piece(const ForwardChooser& c, ForwardPart part, const ui::TextMeasurer& m,
                       std::optional<PileHit> hover = std::nullopt, double width = 420) {
  // The index below relies on slots putting the land first and the head second.
  const auto made = ForwardLayout::slots(c, true, 0, width, 44, ForwardLayout::spec, m);
  return {made.slots.at(part == ForwardPart::land ? 0 : 1), c, part, hover};
}

// Lays the view out at its slot's exact size from the top left corner, so the recorded bounds
// count from the slot's own origin and not from the pile's. Pass the measurer that piece was
// given; with another one the drawn text and the targets would be measured differently.
ui::RecordingCanvas drawn(const ForwardPieceView& v, const ui::TextMeasurer& m,
                          ui::ColorScheme scheme = ui::ColorScheme::Light) {
  ui::Environment env;
  env.colorScheme = scheme;
  ui::RecordingCanvas canvas;
  ui::draw(ui::layout(ui::view(v).frame(v.slot.frame.width, v.slot.frame.height,
                                        ui::Alignment::topLeading()),
                      env, v.slot.frame.size(), m),
           canvas);
  return canvas;
}

// The texts drawn; the number caps' kept faces draw an empty legend.
std::vector<ui::RecordingCanvas::Entry> drawnTexts(const ui::RecordingCanvas& canvas) {
  std::vector<ui::RecordingCanvas::Entry> out;
  for (const auto& e : canvas.entries(Op::Text))
    if (!e.text.empty()) out.push_back(e);
  return out;
}

// Keeps the order of drawing, so a comparison with a list checks the order as well as the words.
std::vector<std::string> texts(const ui::RecordingCanvas& canvas) {
  std::vector<std::string> out;
  for (const auto& e : drawnTexts(canvas)) out.push_back(e.text);
  return out;
}

// The rectangles filled with `paint`, in the slot's own space.
std::vector<ui::Rect> filled(const ui::RecordingCanvas& canvas, ui::Paint paint) {
  std::vector<ui::Rect> out;
  for (const auto& f : canvas.entries(Op::Fill))
    if (f.paint == paint) out.push_back(f.bounds);
  return out;
}

// Targets are laid out in the pile's space while the canvas records in the slot's. For a head 420
// wide over one row of cells, the slot starts at (7, -91), so the More button at (386, -86)
// becomes (379, 5).
ui::Rect inSlot(const ForwardPieceView& v, const PileTarget& target) {
  return target.rect.offset(-v.slot.frame.x, -v.slot.frame.y);
}

// The words come in the order of the targets, with the stepper's count after its two buttons.
// Choosing Grid adds the stepper, and a chooser made with a record has no targets at all, which
// leaves the title alone.
TEST(ForwardPieceView, TheHeadDrawsWhatItsTargetsOffer) {
  const ui::FakeTextMeasurer m;
  EXPECT_EQ(texts(drawn(piece(chooser(titles(4), FillDirection::down), ForwardPart::head, m), m)),
            (std::vector<std::string>{"Fill Forward", "Grid", "Down", "Across"}));
  // The sign for fewer is the minus sign U+2212 and not a hyphen, so the escape must match what
  // the head draws.
  EXPECT_EQ(
      texts(drawn(piece(chooser(titles(4), FillDirection::grid, 2), ForwardPart::head, m), m)),
      (std::vector<std::string>{"Fill Forward", "+", "\u2212", "2 per row", "Grid", "Down",
                                "Across"}));
  EXPECT_EQ(texts(drawn(piece(chooser(titles(4), FillDirection::grid, 4, Record{2, 5}),
                              ForwardPart::head, m),
                        m)),
            (std::vector<std::string>{"Fill Forward"}));
}

TEST(ForwardPieceView, HoverTintsOnlyUnchosenSegmentsAndEnabledButtons) {
  const ui::FakeTextMeasurer m;
  const Tokens& t = Tokens::light();
  // Two per row is the count at which Fewer is expected to be disabled, so one chooser covers an
  // enabled button, a disabled one, the chosen segment and an unchosen one.
  const auto grid2 = chooser(titles(4), FillDirection::grid, 2);
  const auto targets = piece(grid2, ForwardPart::head, m).slot.targets;
  // Stops the test here if the count is off, because the cases below index into the list up to 4.
  ASSERT_EQ(targets.size(), 5u);  // more, fewer, Grid, Down, Across
  struct Case {
    std::string name;
    std::optional<std::size_t> hovered;
    std::vector<std::size_t> tinted;
  };
  const Case cases[] = {
      {"nothing", std::nullopt, {}},
      {"more, enabled", 0, {0}},
      {"fewer at 2, disabled", 1, {}},
      {"the chosen segment", 2, {}},
      {"another segment", 4, {4}},
  };
  for (const auto& c : cases) {
    // The hover is the target's own hit, as it would be with the pointer over it. The indices stay
    // good for every case because piece lays out the slot without regard to the hover.
    const auto hover = c.hovered ? std::optional<PileHit>(targets[*c.hovered].hit) : std::nullopt;
    const auto v = piece(grid2, ForwardPart::head, m, hover);
    std::vector<ui::Rect> expected;
    for (const auto i : c.tinted) expected.push_back(inSlot(v, targets[i]));
    // Comparing the whole list also catches a tint on a second target, or one left on when the
    // pointer is over something that should not answer.
    EXPECT_EQ(filled(drawn(v, m), ui::Paint{t.hoverTint}), expected) << c.name;
  }
  // The chosen segment stands on a faint face; titles carry the choice.
  const auto v = piece(grid2, ForwardPart::head, m);
  const auto canvas = drawn(v, m);
  // Index 2 is the third fill in this paint, so the head is expected to draw two others in it
  // first. Adding a face in the same paint or changing the drawing order moves the index.
  EXPECT_EQ(filled(canvas, ui::Paint{t.glass.depthTint.withAlpha(0.03)}).at(2),
            inSlot(v, targets[2]));
  for (const auto& e : canvas.entries(Op::Text)) {
    // One chosen and one unchosen segment are enough to compare; the title, the stepper's texts
    // and Across are passed over.
    if (e.text != "Grid" && e.text != "Down") continue;
    const bool chosen = e.text == "Grid";
    EXPECT_EQ(e.attributed.runs.at(0).weight,
              chosen ? ui::FontWeight::Semibold : ui::FontWeight::Medium);
    EXPECT_EQ(e.attributed.runs.at(0).color, chosen ? t.label : t.label2);
  }
}

TEST(ForwardPieceView, TheLandNumbersItsCellsAndCountsThoseLeftOut) {
  const ui::FakeTextMeasurer m;
  const Tokens& d = Tokens::dark();
  struct Case {
    std::string name;
    ForwardChooser chooser;
    std::vector<std::string> texts;
  };
  // A row holds six cells at most, and the count takes the last place when some are left out.
  // Across 8 therefore shows five cells and "+3". Down 5 has three rows of one cell, gives the
  // third to the count, and shows two cells and "+3".
  const Case cases[] = {
      {"Across 8",
       chooser(titles(8), FillDirection::across),
       {"1", "Ada Lovelace", "2", "ada@example.org", "3", "12 Analytical Row", "4", "London", "5",
        "N1 9GU", "+3"}},
      {"Down 5", chooser(titles(5), FillDirection::down),
       {"1", "Ada Lovelace", "2", "ada@example.org", "+3"}},
      {"none", chooser({}, FillDirection::across), {}},
  };
  for (const auto& c : cases) {
    const auto canvas = drawn(piece(c.chooser, ForwardPart::land, m), m, ui::ColorScheme::Dark);
    EXPECT_EQ(texts(canvas), c.texts) << c.name;
    for (const auto& e : drawnTexts(canvas)) {
      const auto& r = e.attributed.runs.at(0);
      // Texts are told apart by their first character. "12 Analytical Row" starts with a digit and
      // so is passed over like the number legends. The sixth title starts with "+" and would be
      // taken for the count, but these cases show five titles at most.
      if (e.text.starts_with("+")) {
        EXPECT_EQ(r.color, d.label2);
        EXPECT_EQ(r.weight, ui::FontWeight::Semibold);
      } else if (!std::isdigit(static_cast<unsigned char>(e.text[0]))) {
        EXPECT_EQ(r.color, d.label);
        EXPECT_EQ(r.size, 12.5);
      }
    }
  }
  // From three characters on the number cap is wider and its legend smaller.
  for (const auto& [first, size] : {std::pair{99, 11.5}, std::pair{100, 11.0}}) {
    const auto v = piece(chooser({"x"}, FillDirection::across, 3, std::nullopt, first),
                         ForwardPart::land, m);
    const auto canvas = drawn(v, m);
    // The number is drawn before its title, so the first text that is not empty is the legend.
    const auto legend = drawnTexts(canvas).at(0);
    EXPECT_EQ(legend.text, std::to_string(first));
    EXPECT_EQ(legend.attributed.runs.at(0).size, size);
  }
}

// The head in each state, one above the other, and the land's shapes.
ui::Node stacked(const std::vector<ForwardPieceView>& pieces, bool dark) {
  std::vector<ui::Node> rows;
  for (const auto& v : pieces) {
    // The card gives each piece a ground to be seen on, with the outline its slot has: a capsule
    // for the head and corners of 16 for the land.
    const ui::Node card =
        ui::Fill(v.part == ForwardPart::head ? ui::Shape::capsule()
                                             : ui::Shape::roundedRectangle(16),
                 dark ? ui::RGBA(44, 44, 48, 1) : ui::RGBA(250, 250, 252, 1));
    rows.push_back(ui::ZStack({card, ui::view(v)}, ui::Alignment::topLeading())
                       .frame(v.slot.frame.width, v.slot.frame.height, ui::Alignment::topLeading()));
  }
  return ui::VStack(std::move(rows), 8, ui::HAlign::Leading).padding(8);
}

// Must agree with stacked: 16 is the padding above and below, and 8 stands between neighbours.
// Four heads of 32 come to 16 + 24 + 128 = 168. The list must hold at least one piece, since its
// size is unsigned and one is taken from it.
double heightOf(const std::vector<ForwardPieceView>& pieces) {
  double h = 16 + 8 * static_cast<double>(pieces.size() - 1);
  for (const auto& v : pieces) h += v.slot.frame.height;
  return h;
}

TEST(ForwardPieceViewGolden, Heads) {
  const ui::PangoTextMeasurer m;
  const auto down = chooser(titles(5), FillDirection::down);
  // These two hits are built by hand and must equal the ones headTargets gives the Grid segment
  // and the More button.
  const PileHit gridSegment{PileHit::Forward{ForwardHit{ForwardHit::Direction{FillDirection::grid}}}};
  const PileHit more{PileHit::Forward{ForwardHit{ForwardHit::More{}}}};
  const std::vector<ForwardPieceView> heads = {
      piece(chooser(titles(8), FillDirection::across), ForwardPart::head, m),
      piece(down, ForwardPart::head, m, gridSegment),
      piece(chooser(titles(10), FillDirection::grid, 2), ForwardPart::head, m, more),
      piece(chooser(titles(10), FillDirection::grid, 6), ForwardPart::head, m),
  };
  // The width is the 420 that piece lays out for plus the stack's padding of 8 on each side.
  kit::testing::expectInBothSchemes(
      kGoldens, [&](bool dark) { return stacked(heads, dark); }, {436, heightOf(heads)},
      "forward-heads");
}

TEST(ForwardPieceViewGolden, Lands) {
  const ui::PangoTextMeasurer m;
  auto record = titles(4);
  // A blank title in the middle of the record puts an empty cell between filled ones in the
  // picture.
  record[2] = "";
  // The last land starts at 99, so its three cells show the narrow number cap for 99 next to the
  // wider ones for 100 and 101.
  const std::vector<ForwardPieceView> lands = {
      piece(chooser(titles(8), FillDirection::across), ForwardPart::land, m),
      piece(chooser(titles(5), FillDirection::down), ForwardPart::land, m),
      piece(chooser(titles(10), FillDirection::grid, 3), ForwardPart::land, m),
      piece(chooser(record, FillDirection::across, 3, Record{3, 12}), ForwardPart::land, m),
      piece(chooser(titles(3), FillDirection::grid, 3, std::nullopt, 99), ForwardPart::land, m),
  };
  kit::testing::expectInBothSchemes(
      kGoldens, [&](bool dark) { return stacked(lands, dark); }, {436, heightOf(lands)},
      "forward-lands");
}

}  // namespace
}  // namespace forward_chooser_view_test
}  // namespace tavilune::kit

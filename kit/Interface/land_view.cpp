/*
 * Draws a still preview of how waiting copies will land when pasted together. The chosen shape
 * picks one of three layouts: a row of numbered cells parted by tab signs, one text joined with
 * commas, or numbered rows, which serve both Lines and Name=Value. Each layout is set from the top
 * left of the slot and cut to its rounded outline. The choice holds previews for some of the
 * copies and the full count, and where the two differ the layouts show that more is waiting.
 */
#include "kit/Interface/land_view.h"

#include <algorithm>

#include "kit/Interface/glyphs.h"
#include "kit/Interface/kind_cap_view.h"
#include "kit/Interface/number_cap.h"
#include "kit/Interface/shape_metrics.h"

namespace tavilune::kit {

using namespace ui;

namespace {

constexpr double kTabLine = 1.1;
constexpr double kCellOpacity = 0.03;
constexpr double kCellBorder = 1;
constexpr double kCommasLineSpacing = 3;
constexpr double kCommasTop = 10.5;

TextRun run(std::string text, double size, FontWeight weight = FontWeight::Regular) {
  return TextRun(std::move(text), size, weight, true);
}

}  // namespace

// The frame comes before the clip, so the cut follows the slot's own size even where the content
// is larger.
Node LandView::body(const Environment& env) const {
  const Tokens& palette = env.colorScheme == ColorScheme::Dark ? Tokens::dark() : Tokens::light();
  return content(palette)
      .frame(slot.frame.width, slot.frame.height, Alignment::topLeading())
      .clip(Shape::roundedRectangle(slot.radius));
}

Node LandView::content(const Tokens& palette) const {
  // The two shapes that leave the switch share the row layout; the choice itself supplies their
  // differing row texts.
  switch (choice.shape) {
    case PasteShape::oneRow: return oneRow(palette);
    case PasteShape::withCommas: return withCommas(palette);
    case PasteShape::lines:
    case PasteShape::nameValue: break;
  }
  return lines(palette);
}

Node LandView::oneRow(const Tokens& palette) const {
  const ShapeMetrics& s = ShapeMetrics::standard();
  // A cell is never narrower than its cap with its padding and gap, nor a
  // tab than its box: cells that would start past the fade's end cannot
  // show, and are not made.
  const double leastStep = s.cellLeading + s.numberCap + s.cellGap + s.cellTrailing + s.tabRoom;
  // What is left between the row's start and the point where the fade reaches nothing.
  const double showsUpTo = slot.frame.width - s.fadeEnds - s.rowLeading;
  // The first cell starts at zero, hence the added one: room for 3.4 steps gives 4 cells. The zero
  // case is split off because converting a negative number to an unsigned type is undefined.
  const auto mayShow = showsUpTo <= 0 ? std::size_t{0} : static_cast<std::size_t>(showsUpTo / leastStep) + 1;
  std::vector<std::pair<std::string, Node>> row;
  for (std::size_t i = 0; i < std::min(choice.shown.size(), mayShow); ++i) {
    // The position makes the keys, so a cell and the tab before it stay distinct within the row.
    const std::string at = std::to_string(i);
    if (i >= 1) row.emplace_back("tab" + at, tab(palette));
    row.emplace_back("cell" + at, cell(static_cast<int64_t>(i) + 1, choice.shown[i], palette));
  }
  // A last tab says that more copies follow. It is added only when all the previews fit in the
  // count above; otherwise the row already runs out under the fade.
  if (static_cast<int64_t>(choice.shown.size()) < choice.items && choice.shown.size() <= mayShow)
    row.emplace_back("more", tab(palette));
  // fixedSize keeps the cells at their natural width, however narrow the slot. The frame must come
  // before the mask, because the fade's stops are fractions of the slot's width, not of the row's.
  return HStack({ForEach(std::move(row))}, 0)
      .fixedSize()
      .padding(EdgeInsets{s.rowTop, s.rowLeading, 0, 0})
      .frame(slot.frame.width, std::nullopt, Alignment::leading())
      .mask(fade());
}

Node LandView::cell(int64_t number, const std::string& preview, const Tokens& palette) const {
  const ShapeMetrics& s = ShapeMetrics::standard();
  // An empty copy still takes up a cell, so a word in the secondary colour stands in for its text.
  const Node text = preview.empty()
                        ? Text(run("Empty", s.cellType), 1).foregroundColor(palette.label2)
                        : Text(run(preview, s.cellType), 1).foregroundColor(palette.label);
  const Shape outline = Shape::roundedRectangle(s.cellRadius);
  StrokeStyle border;
  border.width = kCellBorder;
  // The text may not shrink, so a long preview widens its cell and pushes the later ones towards
  // the fade.
  return HStack({view(NumberCap{number, s.numberCap, metrics}), text.fixedSize()}, s.cellGap)
      .padding(EdgeInsets{0, s.cellLeading, 0, s.cellTrailing})
      .frame(std::nullopt, s.cellHeight)
      .background(ZStack({Fill(outline, palette.glass.depthTint.withAlpha(kCellOpacity)),
                          StrokeBorder(outline, palette.slotLine, border)}));
}

Node LandView::tab(const Tokens& palette) {
  const ShapeMetrics& s = ShapeMetrics::standard();
  // The fixed width is the same tabRoom that the least step of a row counts on.
  return view(GlyphView(Glyphs::tab(), s.tabSign, kTabLine))
      .foregroundColor(palette.label2)
      .frame(s.tabRoom, s.cellHeight);
}

Node LandView::fade() const {
  const ShapeMetrics& s = ShapeMetrics::standard();
  const double w = slot.frame.width;
  const double e = w - s.fadeEnds;
  // With a slot of 400, a margin of 6 and a fade of 64, the row is opaque up to 330 and clear from
  // 394, giving stops at 0.825 and 0.985. In a narrow slot both ends are held at zero or above,
  // and the divisor is at least 1, so a width of zero does not divide by zero.
  const double a = std::max(0.0, e - s.fadeOver), b = std::max(0.0, e), d = std::max(w, 1.0);
  const LinearGradient gradient{
      {{RGBA::black(1), 0}, {RGBA::black(1), a / d}, {RGBA::clear(), b / d}}, {0, 0.5}, {1, 0.5}};
  return Fill(Shape::rectangle(), gradient);
}

AttributedText LandView::commas() const {
  const double size = ShapeMetrics::standard().oneType;
  AttributedText text;
  // An empty preview adds an empty run, so its commas still stand: "a, , c".
  for (std::size_t i = 0; i < choice.shown.size(); ++i) {
    if (i > 0) text.runs.push_back(run(", ", size, FontWeight::Bold));
    text.runs.push_back(run(choice.shown[i], size));
  }
  // Two previews out of five copies end as "a, b, …".
  if (static_cast<int64_t>(choice.shown.size()) < choice.items)
    text.runs.push_back(run(", \u2026", size, FontWeight::Bold));
  return text;
}

Node LandView::withCommas(const Tokens& palette) const {
  const ShapeMetrics& s = ShapeMetrics::standard();
  node::Text text;
  text.text = commas();
  text.lineLimit = static_cast<int>(s.oneLinesMax);
  text.lineSpacing = kCommasLineSpacing;
  // The width already leaves out both side margins, so the padding adds the left one alone. In a
  // slot narrower than its margins the width is held at zero.
  return Node(std::move(text))
      .foregroundColor(palette.label)
      .frame(std::max(0.0, slot.frame.width - 2 * s.oneSides), std::nullopt, Alignment::leading())
      .padding(EdgeInsets{kCommasTop, s.oneSides, 0, 0});
}

Node LandView::lines(const Tokens& palette) const {
  const ShapeMetrics& s = ShapeMetrics::standard();
  const std::vector<std::string> rows = choice.rows(s.linesMax);
  // True when the last row is a count of the rest and not a copy.
  const bool more = choice.endsOnACount(s.linesMax);
  std::vector<std::pair<std::string, Node>> stack;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const bool count = more && i + 1 == rows.size();
    // An empty box as large as the number cap keeps the count's text in line with the rows above
    // it.
    const Node lead = count ? Empty().frame(s.numberCap, s.numberCap)
                            : view(NumberCap{static_cast<int64_t>(i) + 1, s.numberCap, metrics});
    // The rows are set at the With Commas size.
    const Node text = Text(run(rows[i], s.oneType), 1).foregroundColor(count ? palette.label2 : palette.label);
    stack.emplace_back(std::to_string(i), HStack({lead, text}, s.lineGap).frame(std::nullopt, s.lineHeight));
  }
  // The side insets lie inside the slot's width, so a long row is cut before the right edge.
  return VStack({ForEach(std::move(stack))}, 0, HAlign::Leading)
      .padding(EdgeInsets{s.linesTop, s.lineLeading, 0, s.lineTrailing})
      .frame(slot.frame.width, std::nullopt, Alignment::leading());
}

}  // namespace tavilune::kit

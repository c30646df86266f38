/*
 * Turns a list of marks into one layered drawing: the lasso lowest, the reading corners over it,
 * then the marks in list order, so a later mark covers an earlier one. A mark is built from two
 * halves, the text inside its field and a cap or tag hung on its top edge. Both halves choose by
 * the mark's state and take their measures from the same metrics. Field frames are used as offsets
 * from the top left corner, so the stacks must keep that alignment.
 */
#include "kit/Destination/form_marks_view.h"

#include <cmath>

#include "base/overloaded.h"
#include "kit/Destination/form_tag.h"
#include "kit/Destination/form_tokens.h"
#include "kit/Destination/lasso_view.h"
#include "kit/Destination/placed_outline.h"
#include "kit/Destination/whole_room.h"
#include "kit/Destination/reading_corners.h"

namespace tavilune::kit {

using namespace ui;

namespace {

// The dotted line under planned writing, laid over its bottom edge: the dots
// run its full width with their top `underlineBelow` under the text.
struct DottedLine {
  FormMetrics metrics;
  RGBA color;

  Node body(const Environment&) const {
    const double half = metrics.underline / 2;
    // A stroke spreads to both sides of its path, so the path runs through the middle of the
    // strip: with an underline of 2 it lies at 1 and covers 0 to 2.
    const Shape across = placedOutline("dottedLine", {half}, [half](const Rect& r) {
      Path p;
      p.moveTo({r.minX(), r.minY() + half});
      p.lineTo({r.maxX(), r.minY() + half});
      return p;
    });
    StrokeStyle style = StrokeStyle::ofWidth(metrics.underline);
    // Round caps add half the line's width to both ends of a dash, which makes a short dash look
    // like a dot.
    style.cap = LineCap::Round;
    style.dash = metrics.underlineDash;
    // The overlay's bottom alignment puts the strip's lower edge on the text's, so the offset adds
    // the strip's own height before the gap.
    return Stroke(across, color, style)
        .frame(std::nullopt, metrics.underline)
        .offset(0, metrics.underline + metrics.underlineBelow);
  }
  friend bool operator==(const DottedLine&, const DottedLine&) = default;
};

// Reads UTF-8 bytes: LF, VT, FF and CR take one byte, U+0085 two, U+2028 and U+2029 three. The
// length is set only when the answer is true. CR LF counts as two breaks, which does no harm as
// empty lines are dropped.
bool isBreak(const std::string& s, size_t i, size_t& length) {
  // Where char is signed, a byte such as 0xC2 would be negative and never equal the constants
  // below.
  const auto c = static_cast<unsigned char>(s[i]);
  if (c >= 0x0A && c <= 0x0D) return (length = 1), true;
  if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x85) return (length = 2), true;
  if (c == 0xE2 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
      (static_cast<unsigned char>(s[i + 2]) == 0xA8 || static_cast<unsigned char>(s[i + 2]) == 0xA9))
    return (length = 3), true;
  return false;
}

// States not named here fall to the last case and get a raised cap; a newly added state does so
// too, without a compile error.
FieldCap::Face faceOf(const FormMark::State& state) {
  return std::visit(base::overloaded{
                        [](const FormMark::Sent&) -> FieldCap::Face { return FieldCap::Down{false}; },
                        [](const FormMark::Checked&) -> FieldCap::Face { return FieldCap::Down{true}; },
                        [](const FormMark::ForYou&) -> FieldCap::Face { return FieldCap::Hollow{}; },
                        [](const auto&) -> FieldCap::Face { return FieldCap::Up{}; }},
                    state);
}

// The reason a state writes inside the field, when it writes one there.
std::optional<std::string> reasonInside(const FormMark::State& state) {
  if (const auto* s = std::get_if<FormMark::NotReached>(&state)) return s->why;
  if (const auto* s = std::get_if<FormMark::NotPutBack>(&state)) return s->why;
  if (const auto* s = std::get_if<FormMark::StillToCopy>(&state)) return s->why;
  return std::nullopt;
}

}  // namespace

// A space goes in only between two pieces that are not empty: "\na\rb\n" gives "a b". Tabs and
// spaces within a line stay, so a line of spaces counts as a piece.
std::string FormMarkView::oneLine(const std::string& text, bool keeps) {
  if (keeps) return text;
  std::string joined, piece;
  auto flush = [&] {
    if (piece.empty()) return;
    if (!joined.empty()) joined += ' ';
    joined += piece;
    piece.clear();
  };
  for (size_t i = 0; i < text.size();) {
    size_t length = 0;
    if (isBreak(text, i, length)) {
      flush();
      i += length;
    } else {
      piece += text[i++];
    }
  }
  // The last line has no break after it and would be lost without this.
  flush();
  return joined;
}

// A line is taken as 1.3 times the text size: height 120, inset 10 and size 13 give 110 / 16.9 =
// 6.5, so 6 lines.
int FormMarkView::lineCount(double height, double inset, double textSize) {
  const double lines = std::floor((height - inset) / (textSize * 1.3));
  // A height or size that gives no finite count shows one line.
  if (!std::isfinite(lines) || lines < 1) return 1;
  // The cap keeps a huge height within int, where the conversion would otherwise be undefined.
  return static_cast<int>(std::min(lines, 1e6));
}

Node FormMarkView::inside(const Environment& env) const {
  const FormTokens& tokens = FormTokens::resolve(env.colorScheme);
  const double h = mark.frame.height;
  // A multiline field is measured as if it had a fixed height, so a tall box holds more lines and
  // not bigger text.
  const double base = mark.multiline ? metrics.writingFrom : h;
  const double size = metrics.writingSize(base);
  const double inset = metrics.inset(base);
  // A field narrower than its two insets gets a width of zero and not a negative one.
  const double width = std::max(0.0, mark.frame.width - 2 * inset);
  Node content;
  const bool planned = std::holds_alternative<FormMark::Planned>(mark.state);
  if (planned && mark.writing && !mark.writing->empty()) {
    std::vector<Node> row;
    if (mark.was && !mark.was->empty()) {
      TextRun was(*mark.was, size, FontWeight::Regular, false, 0, tokens.writingWas);
      was.strikethrough = tokens.writing;
      // When the row is too narrow, the lower priority makes the struck-out copy give way before
      // the text that will be written.
      row.push_back(Text(was, 1).layoutPriority(-1));
    }
    const int lines = mark.multiline ? lineCount(h, inset, size) : 1;
    // The dotted line is laid over the text itself, so it is as wide as the text and not as the
    // field.
    row.push_back(Text(TextRun(oneLine(*mark.writing, mark.multiline), size, FontWeight::Regular, false, 0,
                               tokens.writing),
                       lines)
                      .overlay(view(DottedLine{metrics, tokens.writingLine}), Alignment::bottom()));
    content = HStack(std::move(row), metrics.wasGap);
  } else if (const auto why = reasonInside(mark.state)) {
    content = Text(TextRun(*why, size, FontWeight::Regular, false, 0, tokens.writingWas), 1);
  } else {
    return Empty();
  }
  // One line gets the field's full height as its frame. Multiline text keeps its own height and is
  // moved down by 0.7 of the inset, 6.3 for an inset of 9.
  return content.frame(width, mark.multiline ? std::nullopt : std::optional<double>(h), Alignment::leading())
      .padding(EdgeInsets{mark.multiline ? 0.7 * inset : 0, inset, 0, 0});
}

Node FormMarkView::edge() const {
  const FieldCap::Face face = faceOf(mark.state);
  if (const auto tag = mark.tag()) {
    // The fixed size lets a tag be wider than a narrow field. Its lower edge ends up tagBelow
    // under the field's top edge.
    return view(FormTag(tag->word, tag->strong, tag->why, face, mark.legend, metrics))
        .fixedSize()
        .offset(-metrics.tagTrailing, metrics.tagBelow - metrics.tagHeight);
  }
  // Moving up by the cap's height and the gap leaves capAbove free between the cap and the field.
  return view(FieldCap(face, mark.legend, metrics)).offset(-metrics.capTrailing, -(metrics.cap + metrics.capAbove));
}

Node FormMarkView::body(const Environment& env) const {
  AccessibilityInfo speech;
  speech.element = AccessibilityChildren::Ignore;
  speech.label = mark.spoken();
  // The clear fill gives the stack the field's whole size even when nothing is written inside, so
  // the overlay's corner is the field's corner.
  return ZStack({Fill(Shape::rectangle(), RGBA::clear()), inside(env)}, Alignment::topLeading())
      .overlay(edge(), Alignment{HAlign::Trailing, VAlign::Top})
      .accessibility(std::move(speech));
}

Node FormMarksView::body(const Environment&) const {
  std::vector<Node> layers;
  if (lasso) layers.push_back(view(LassoView(*lasso, metrics)));
  if (reading) layers.push_back(view(ReadingCorners(*reading, metrics)));
  for (const FormMark& mark : marks) {
    // The size is set before the offset: the mark fills its field's frame at the origin and is
    // then moved into place.
    layers.push_back(view(FormMarkView(mark, metrics))
                         .frame(mark.frame.width, mark.frame.height)
                         .offset(mark.frame.minX(), mark.frame.minY())
                         .id(mark.id));
  }
  return ZStack(std::move(layers), Alignment::topLeading())
      .frame(wholeRoom())
      .allowsHitTesting(false);
}

}  // namespace tavilune::kit

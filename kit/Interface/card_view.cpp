/*
 * Turns one slot of the pile into a tree of nodes. body fixes the slot's size around what content
 * picks for the role; cards stand their contents on a surface, while pills, strips and the empty
 * slot bring their own ground. Slots and targets share the pile's coordinates, and origin and
 * onCard turn these into positions on the card. Text is shortened in two steps: withinReach drops
 * what no cut could keep, then the truncation search tries candidates with fits.
 */
#include "kit/Interface/card_view.h"

#include <algorithm>

#include "base/overloaded.h"
#include "kit/Interface/box_shadows.h"
#include "kit/Interface/forward_chooser_view.h"
#include "kit/Interface/glyphs.h"
#include "kit/Interface/kind_cap_view.h"
#include "kit/Interface/land_view.h"
#include "kit/Interface/plain_face.h"
#include "kit/Interface/rim_shape.h"
#include "kit/Interface/seat_view.h"
#include "kit/Interface/shape_lid_view.h"
#include "kit/Interface/whole_width.h"

namespace tavilune::kit {

using namespace ui;
using Role = PileSlot::Role;

// The empty text is not measured: it fits a room of 0 but not a negative one. A width equal to the
// room still fits.
bool CardView::fits(const std::string& candidate, double room, double size) const {
  if (candidate.empty()) return room >= 0;
  return wholeWidth(*measurer, candidate, size, FontWeight::Regular, 0) <= room;
}

namespace {

// Texts shorter than this are cut as they are.
constexpr std::size_t kBoundFrom = 256;

}  // namespace

std::string CardView::withinReach(const std::string& text, MiddleTruncation::Mode mode, double room,
                                  double size) const {
  if (text.size() <= kBoundFrom) return text;
  const auto tail = static_cast<std::size_t>(std::max(0, metrics.type.keptTail));
  // A head already too wide bounds every head the search could keep, so the
  // search runs over it (and the kept tail) alone, measuring short texts.
  // Only the clusters at the two ends are ever read, never the middle.
  for (std::size_t head = kBoundFrom;; head *= 2) {
    // Two clusters more than head and tail are asked for, so a short list shows that the text is
    // nearly used up. With a kept tail of 8 the first round asks for 266 clusters and the second
    // for 522; a text of 265 comes back whole. Running out of clusters is also what ends the loop
    // in a very wide room.
    const GraphemeEnds ends = graphemeEnds(text, head + tail + 2, tail);
    // As short as the head and the tail with one cluster between: cut whole.
    if (ends.headEnds.size() < head + tail + 2) return text;
    // The check above guarantees more than `head` entries, so the index is in range, and the
    // prefix ends on a whole cluster.
    std::string prefix = text.substr(0, ends.headEnds[head - 1]);
    if (fits(prefix, room, size)) continue;
    // The search keeps the last clusters of whatever it is given, so the real tail has to follow
    // the shortened head. With no tail kept there is no first start to read.
    if (mode == MiddleTruncation::Mode::middle && tail > 0) prefix += text.substr(ends.tailStarts.front());
    return prefix;
  }
}

// Both steps must use the same kept tail, and the same room and size in fits; otherwise
// withinReach could drop text that the search would have kept.
std::string CardView::cut(const std::string& text, MiddleTruncation::Mode mode, double room, double size) const {
  return MiddleTruncation::cut(withinReach(text, mode, room, size), mode,
                               static_cast<std::size_t>(std::max(0, metrics.type.keptTail)),
                               [&](const std::string& candidate) { return fits(candidate, room, size); });
}

// A carried card's own x is ignored, so its columns stay put on the card while it moves. With a
// widthNext of 420, a card 406 wide gets 7 wherever it is.
double CardView::origin() const {
  if (slot.role.is<Role::Carried>()) return (metrics.notif.widthNext - slot.frame.width) * 0.5;
  return slot.frame.minX();
}

// A target at x 300, y -40 on a card at x 7, y -43 lands at 293, 3.
Rect CardView::onCard(const Rect& rect) const {
  return {rect.x - slot.frame.minX(), rect.y - slot.frame.minY(), rect.width, rect.height};
}

TextRun CardView::strong(std::string text, double size, const Tokens& tokens) {
  return TextRun(std::move(text), size, FontWeight::Semibold, true, 0, tokens.label);
}

// The returned node is offset from the card's corner, so the stack that holds it must align top
// leading, as placeRow's does. The caller decides through `on` whether the capsule shows;
// `disabled` dims the title but does not take the capsule away.
Node CardView::actionLabel(const std::string& title, const Rect& rect, bool on, FontWeight weight, bool disabled,
                           const Tokens& tokens) const {
  const Rect r = onCard(rect);
  std::vector<Node> layers;
  if (on) {
    layers.push_back(Fill(Shape::capsule(), tokens.hoverTint));
    layers.push_back(view(EdgeBand{Shape::capsule(), metrics.hairline}).foregroundColor(tokens.hoverLight));
  }
  // A squeezed row's target leaves its title less than its width; the title
  // then shrinks, whole, to the room inside the least padding.
  const double room = std::max(0.0, r.width - 2 * metrics.places.actionPaddingMin);
  layers.push_back(ShrinkingText(TextRun(title, metrics.type.action, weight, false, 0, disabled ? tokens.label2 : tokens.label),
                                 metrics.places.actionTitleScaleMin)
                       .fixedSize(false, true)
                       .frame(room, std::nullopt)
                       .opacity(disabled ? 0.6 : 1));
  return ZStack(std::move(layers)).frame(r.width, r.height).offset(r.x, r.y);
}

Node CardView::sign(const Glyph& glyph, const Rect& rect, bool on, double size, double line,
                    const Tokens& tokens) const {
  const Rect r = onCard(rect);
  std::vector<Node> layers;
  if (on) {
    // The shorter side keeps the tint a circle inside a target that is not square.
    const double side = std::min(r.width, r.height);
    layers.push_back(Fill(Shape::circle(), tokens.hoverTint).frame(side, side));
  }
  layers.push_back(view(GlyphView(glyph, size, size * line / 16)).frame(size, size).foregroundColor(tokens.label2));
  return ZStack(std::move(layers)).frame(r.width, r.height).offset(r.x, r.y);
}

// The surface takes the slot's size while the words keep their natural width, so a slot that is
// too narrow does not squeeze them.
Node CardView::pill(std::vector<Node> content, const Tokens& tokens) const {
  return ZStack({view(PieceSurface{slot.radius, static_cast<int>(slot.level), true}).frame(slot.frame.width, slot.frame.height),
                 HStack(std::move(content), metrics.places.pillGap).fixedSize().foregroundColor(tokens.label2)});
}

// Both ends are counted: 3 to 7 reads "3–7 · 5 between". A first number below 1 leaves the range
// out, so 0 to 4 reads "5 between".
Node CardView::between(int64_t first, int64_t last, const Tokens& tokens) const {
  const double size = metrics.type.pill;
  std::vector<TextRun> runs;
  if (first >= 1) {
    runs.push_back(TextRun(std::to_string(first) + "–" + std::to_string(last) + " · ", size, FontWeight::Medium, true));
  }
  runs.push_back(strong(std::to_string(last - first + 1), size, tokens));
  runs.push_back(TextRun(" between", size, FontWeight::Medium, true));
  return pill({Text(AttributedText(std::move(runs)), 1)}, tokens);
}

Node CardView::deckName(const PileDeck& deck, const Tokens& tokens) const {
  const double size = metrics.type.pill;
  const AttributedText words(std::vector<TextRun>{
      strong(std::to_string(deck.count()), size, tokens),
      TextRun(" from " + deck.place + " · " + deck.range(), size, FontWeight::Medium, true)});
  const double chevron = metrics.places.pillChevron;
  return pill({Text(words, 1), view(GlyphView(Glyphs::chevronUp(), chevron, 1.6)).frame(chevron, chevron)}, tokens);
}

// The inner frame sets how much shows and the outer one, of full height, pins it to an edge.
// Without `showing` the whole height is used. With an overlap of 1.5, a showing of 6 gives a strip
// of 7.5, and 39 on a card 40 high stops at 40.
Node CardView::strip(bool top) const {
  const double h = slot.frame.height;
  const double shown = std::min(slot.showing.value_or(h) + metrics.places.plainOverlap, h);
  return Fill(Shape::rectangle(), RGBA::black(1))
      .frame(slot.frame.width, std::max(0.0, shown))
      .frame(slot.frame.width, h, top ? Alignment::top() : Alignment::bottom());
}

Node CardView::covered() const {
  const Shape shape = Shape::roundedRectangle(slot.radius);
  return view(PlainFace{shape, static_cast<int>(slot.level), false}).mask(strip(!slot.farSideUp));
}

// Passes strip the opposite edge from covered, so for the same farSideUp the two show at opposite
// ends of the card.
Node CardView::rim() const {
  const Shape shape = InsetRim{slot.radius, slot.farSideUp, 0}.shape();
  return view(PlainFace{shape, static_cast<int>(slot.level), false}).mask(strip(slot.farSideUp));
}

Node CardView::empty(const std::optional<PileItem>& preview, const Tokens& tokens) const {
  const auto& p = metrics.places;
  const double w = slot.frame.width, h = slot.frame.height, x0 = slot.frame.minX();
  const Shape shape = Shape::roundedRectangle(slot.radius);
  std::vector<Node> layers{Fill(shape, tokens.slotFill()),
                           StrokeBorder(shape, tokens.slotLine, StrokeStyle::ofWidth(p.slotLine))};
  if (slot.seat) {
    layers.push_back(view(SeatView{*slot.seat, metrics}).offset(p.seatLeading - x0, (h - p.seatHeight) / 2));
  }
  if (preview) {
    // The preview is shifted past the wide seat whether or not a seat is drawn, unlike placeRow,
    // which shifts for a seat alone.
    const double extra = p.seatWidthWide - p.seatWidth;
    const double side = metrics.cap.inPlace;
    layers.push_back(view(KindCapView(preview->kind, side, std::nullopt, std::nullopt, false, metrics.cap))
                         .opacity(0.5)
                         .offset(p.capStarts + extra - x0, (h - side) / 2));
    const double t = p.valueStarts + extra - x0;
    layers.push_back(Text(TextRun(preview->title, metrics.type.value, FontWeight::Regular, false, 0, tokens.label2), 1)
                         .frame(std::max(0.0, w - t - p.trailingInset), h, Alignment::leading())
                         .offset(t, 0));
  }
  return ZStack(std::move(layers), Alignment::topLeading());
}

Node CardView::surface(int64_t level) const {
  return view(PieceSurface{slot.radius, static_cast<int>(level), false}).frame(slot.frame.width, slot.frame.height);
}

Node CardView::content(const Environment& env) const {
  const Tokens& t = Tokens::of(env.colorScheme);
  // Top leading alignment makes the offsets inside each role's drawing count from the card's
  // corner.
  const auto over = [](Node under, Node above) { return ZStack({std::move(under), std::move(above)}, Alignment::topLeading()); };
  // There is no catch-all branch, so a new role does not compile until it is given a drawing here.
  return std::visit(
      base::overloaded{
          [&](const Role::Place& r) { return over(surface(slot.level), placeRow(r.row, t)); },
          [&](const Role::Opened& r) { return over(surface(0), opened(r.item, t)); },
          [&](const Role::Splitting& r) { return over(surface(0), splitting(r.item, t)); },
          [&](const Role::Between& r) { return between(r.first, r.last, t); },
          [&](const Role::DeckName& r) { return deckName(r.deck, t); },
          [&](const Role::More& r) { return over(surface(slot.level), more(r.count, r.words, t)); },
          [&](const Role::LidCard& r) { return over(surface(0), lidCard(r.command, t)); },
          [&](const Role::Forward& r) {
            return over(surface(slot.level), view(ForwardPieceView{slot, r.chooser, r.part, face.hover, metrics}));
          },
          [&](const Role::LidShapes& r) { return over(surface(0), view(ShapeLidView{slot, r.choice, face.hover, metrics})); },
          [&](const Role::Landing& r) { return over(surface(slot.level), view(LandView{slot, r.choice, metrics})); },
          [&](const Role::Empty& r) { return empty(r.preview, t); },
          [&](const Role::Carried& r) { return over(surface(0), placeRow(r.row, t)); },
          [&](const Role::Covered&) { return covered(); },
          [&](const Role::Rim&) { return rim(); },
          [&](const Role::Find&) { return findField(env, t); },
          [&](const Role::Lid&) { return over(surface(0), lidRow(std::nullopt, t)); },
      },
      slot.role.value);
}

Node CardView::body(const Environment& env) const {
  // Pills size themselves to their words and so are centred in the slot; the other roles position
  // their parts from the corner.
  const Alignment centred = slot.role.is<Role::Between>() || slot.role.is<Role::DeckName>() ? Alignment::center()
                                                                                               : Alignment::topLeading();
  return content(env).frame(slot.frame.width, slot.frame.height, centred).accessibilityHidden();
}

}  // namespace tavilune::kit

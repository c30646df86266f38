/*
 * Lays out the row that stands for one copy or one deck: its number or seat, its kind cap, its
 * value text and whatever ends the row. placeRow turns the pile's column positions into positions
 * on the card, then takes off the width from trailingWidth to find the room for the value.
 * valueText cuts a title to that room, and found marks the match in what the cut left.
 * trailingWidth and trailingContent test for a deck, a target, a tail and a done copy in the same
 * order, so a change to one needs its match in the other.
 */
#include <algorithm>

#include "kit/Interface/card_view.h"
#include "kit/Interface/glyphs.h"
#include "kit/Interface/kind_cap_view.h"
#include "kit/Interface/record_tail.h"
#include "kit/Interface/seat_view.h"
#include "kit/Interface/whole_width.h"
#include "ui/text_match.h"

namespace tavilune::kit {

using namespace ui;

namespace {

// Null for a row without items, such as an empty deck; placeRow then draws the text cap and treats
// the row as not done.
const PileItem* firstOf(const PileRow& row) {
  const auto items = row.items();
  return items.empty() ? nullptr : &items.front();
}

TextRun styled(TextRun style, std::string text, FontWeight weight) {
  style.text = std::move(text);
  style.weight = weight;
  return style;
}

}  // namespace

// Splits the text into at most three runs, leaving out empty ones: "banana" with the query "a"
// gives "b", "a" and "nana". The match is sought in the text as given, which valueText has already
// cut, so a match lost to the cut is not marked.
AttributedText CardView::found(const std::string& text, const TextRun& style) const {
  const std::string* query = face.finding();
  const auto match = query ? firstMatchIgnoringCaseAndMarks(text, *query) : std::nullopt;
  if (!match) return styled(style, text, style.weight);
  std::vector<TextRun> runs;
  if (match->start > 0) runs.push_back(styled(style, text.substr(0, match->start), style.weight));
  runs.push_back(styled(style, text.substr(match->start, match->length), FontWeight::Bold));
  const std::size_t after = match->start + match->length;
  if (after < text.size()) runs.push_back(styled(style, text.substr(after), style.weight));
  return AttributedText(std::move(runs));
}

AttributedText CardView::valueText(const PileRow& row, double room, const TextRun& style) const {
  if (const PileDeck* deck = row.deck()) {
    return AttributedText(std::vector<TextRun>{styled(style, std::to_string(deck->count()), FontWeight::Semibold),
                                               styled(style, " from " + deck->place, style.weight)});
  }
  const PileItem* item = row.item();
  if (!item) return {};
  return found(cut(item->title, kit::cut(item->kind), room, style.size), style);
}

double CardView::trailingWidth(const PileRow& row) const {
  const auto& p = metrics.places;
  if (const PileDeck* deck = row.deck()) {
    if (slot.seat) return p.trailingSign;
    const std::string range = deck->range();
    // The 6 is the padding trailingContent puts on the range. With a seat the range is not drawn,
    // so the chevron alone counts.
    const double text = range.empty() ? 0 : wholeWidth(*measurer, range, metrics.type.range, FontWeight::Regular, 0);
    return text + 6 + p.trailingSign;
  }
  const PileItem* item = row.item();
  if (!item) return 0;
  // placeRow also takes off trailingInset, which cancels out here: for a target 80 wide the value
  // ends 88 plus findButtonInset before the card's end.
  if (!slot.targets.empty()) return slot.targets.front().rect.width + 8 - p.trailingInset + p.findButtonInset;
  if (item->record && item->record->tail) {
    return RecordTail::width(*measurer, *item->record->tail, item->record->state, metrics);
  }
  return item->isDone ? 16 : 0;
}

std::optional<Node> CardView::trailingContent(const PileRow& row, const Tokens& tokens) const {
  const auto& p = metrics.places;
  const double w = slot.frame.width, h = slot.frame.height;
  if (const PileDeck* deck = row.deck()) {
    std::vector<Node> parts;
    if (!slot.seat) {
      parts.push_back(Text(TextRun(deck->range(), metrics.type.range, FontWeight::Regular, true), 1)
                          .fixedSize()
                          .padding({0, 0, 0, 6}));
    }
    parts.push_back(view(GlyphView(Glyphs::chevronRight(), p.trailingSign, p.trailingSign * 1.8 / 16))
                        .frame(p.trailingSign, p.trailingSign));
    return HStack(std::move(parts), 2)
        .foregroundColor(tokens.label2)
        .frame(std::max(0.0, w - p.findButtonInset), h, Alignment::trailing());
  }
  const PileItem* item = row.item();
  if (!item) return std::nullopt;
  if (!slot.targets.empty()) {
    // A target with another hit, such as search, gets no label here, and the row goes on to its
    // tail or check.
    if (const auto* action = std::get_if<PileHit::Action>(&slot.targets.front().hit.value)) {
      return actionLabel(std::string(title(action->action)), slot.targets.front().rect, true, FontWeight::Medium,
                         false, tokens);
    }
  }
  if (item->record && item->record->tail) {
    return view(RecordTail{*item->record->tail, item->record->state, metrics})
        .frame(std::max(0.0, w - p.trailingInset), h, Alignment::trailing());
  }
  if (item->isDone) {
    return view(GlyphView(Glyphs::check(), 14, 1.4875))
        .frame(14, 14)
        .foregroundColor(tokens.done)
        .frame(std::max(0.0, w - p.trailingInset + 1), h, Alignment::trailing());
  }
  return std::nullopt;
}

Node CardView::placeRow(const PileRow& row, const Tokens& tokens) const {
  const auto& p = metrics.places;
  const double h = slot.frame.height;
  const double o = origin();
  // A seat moves the cap and value columns right by its extra width; the number column needs no
  // shift, since the seat replaces the number.
  const double s = slot.seat ? p.seatWidthWide - p.seatWidth : 0;
  const double n = p.numberEnds - o;
  const double c = p.capStarts + s - o;
  const double v = p.valueStarts + s - o;
  // With four sizes and a count no smaller, place 9 gives index 3 and place 0 gives index 0. An
  // empty list of sizes still gives index 0, and the bounds check below then picks the plain value
  // size.
  const int64_t places = std::max<int64_t>(1, std::min<int64_t>(p.count, static_cast<int64_t>(p.typeSizes.size())));
  const auto i = static_cast<size_t>(std::min<int64_t>(places, std::max<int64_t>(slot.place, 1)) - 1);
  const PileItem* first = firstOf(row);
  const bool done = first && first->isDone;

  std::vector<Node> layers;
  // Number column.
  Node number = slot.seat ? view(SeatView{*slot.seat, metrics}).offset(p.seatLeading - o, (h - p.seatHeight) / 2)
                          : Text(TextRun(std::to_string(row.first()), metrics.type.number, FontWeight::Semibold, true,
                                         0, done ? tokens.done : slot.changes ? tokens.label : tokens.label2),
                                 1)
                                .frame(std::max(0.0, n), h, Alignment::trailing());
  layers.push_back(ZStack({std::move(number)}, Alignment::topLeading()).frame(std::max(0.0, c), h, Alignment::topLeading()));

  // Cap column.
  const double side = metrics.cap.inPlace;
  std::vector<Node> cap;
  if (row.deck()) {
    // The farther ghost goes first so that the nearer one, and then the cap itself, lie over it.
    for (int ghost : {2, 1}) {
      cap.push_back(Fill(Shape::roundedRectangle(side * metrics.cap.radiusRatio), tokens.cap.skirt)
                        .opacity(ghost == 1 ? 0.62 : 0.32)
                        .frame(side, side)
                        .offset(ghost * p.ghostStep, -ghost * p.ghostRise));
    }
  }
  const auto extension = first ? first->fileExtension(PileMetrics::standard().cap.sheetLabelMax) : std::nullopt;
  cap.push_back(view(KindCapView(first ? first->kind : ItemKind::text, side, picture, extension, false, metrics.cap))
                    .opacity(done ? 0.6 : 1));
  layers.push_back(ZStack(std::move(cap), Alignment::topLeading()).offset(c, (h - side) * 0.5));

  // Value.
  const double size = i < p.typeSizes.size() ? p.typeSizes[i] : metrics.type.value;
  // A done row's value ignores the fading by place.
  const double strength = done ? 1.0 : i < p.strengths.size() ? p.strengths[i] : 1.0;
  // Can be negative on a narrow card: the cut is then given the negative room, while the frame
  // below stops at 0.
  const double room = slot.frame.width - v - p.trailingInset - trailingWidth(row);
  const TextRun style("", size, FontWeight::Regular, true);
  layers.push_back(Text(valueText(row, room, style), 1)
                       .foregroundColor(done ? tokens.done : tokens.label)
                       .opacity(strength)
                       .frame(std::max(0.0, room), h, Alignment::leading())
                       .offset(v, 0));

  if (auto trailing = trailingContent(row, tokens)) layers.push_back(std::move(*trailing));
  return ZStack(std::move(layers), Alignment::topLeading());
}

}  // namespace tavilune::kit

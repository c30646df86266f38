/*
 * Draws a card in its two larger states: opened, with the full text, source and actions, and
 * splitting, with a numbered row per piece and the choices for where to cut. Column positions in
 * the metrics are measured from a shared edge, so both states subtract the card's own start before
 * placing anything, which keeps columns in line across cards of different insets. Buttons come
 * from the slot's targets, which must have been laid out for the same item and frame. The face
 * adds what changes by the moment: hover, disabled actions and the current split.
 */
#include <algorithm>

#include "kit/Interface/card_view.h"
#include "kit/Interface/fillet_view.h"
#include "kit/Interface/item_kind.h"
#include "kit/Interface/keycap_view.h"
#include "kit/Interface/kind_cap_view.h"
#include "kit/Interface/pile_layout.h"

namespace tavilune::kit {

using namespace ui;

namespace {

// Blanks and line breaks at both ends gone.
std::string trimmed(const std::string& text) {
  // Text made of blanks alone returns early, as there is no last character to measure to. In " a b
  // \n" the first kept index is 1 and the last 3, so three characters, "a b", remain; blanks
  // inside stay.
  constexpr const char* kBlanks = " \t\n\r\v\f";
  const auto from = text.find_first_not_of(kBlanks);
  if (from == std::string::npos) return {};
  return text.substr(from, text.find_last_not_of(kBlanks) - from + 1);
}

}  // namespace

Node CardView::openedText(const PileItem& item, double width, const Tokens& tokens) const {
  const auto& p = metrics.places;
  const std::string& main = item.openedText();
  node::Text text;
  text.text = TextRun(main, metrics.type.value, FontWeight::Regular, true, 0, tokens.label);
  // A limit below 1 in the metrics still shows one line.
  text.lineLimit = std::max(1, p.openedLinesMax);
  text.lineSpacing = p.openedLine - 16;
  // Half the extra spacing goes above the text and half below, so the extra adds up to the same
  // amount per line. At an openedLine of 20, three lines get two gaps of 4 and 2 at each end, 12
  // in all or 4 a line.
  const double air = (p.openedLine - 16) / 2;
  std::vector<Node> column{Node(std::move(text))
                               .fixedSize(false, true)
                               .frame(std::max(0.0, width), std::nullopt, Alignment::leading())
                               .padding({air, 0, air, 0})};
  // Without a source the column ends after the text and no empty line is kept for it.
  if (const auto source = item.sourceLine()) {
    column.push_back(Text(TextRun(*source, metrics.type.source, FontWeight::Regular, false, 0, tokens.label2), 1)
                         .frame(std::max(0.0, width), p.openedSource, Alignment::leading()));
  }
  return VStack(std::move(column), 0, HAlign::Leading);
}

Node CardView::opened(const PileItem& item, const Tokens& tokens) const {
  const auto& p = metrics.places;
  const double o = origin();
  // The number's end, the cap, the value and the keycap, now counted from this card's left. With a
  // start of 7, a column at 60 lies at 53 on the card.
  const double n = p.numberEnds - o, c = p.capStarts - o, v = p.valueStarts - o, k = p.openedKeyStarts - o;
  std::vector<Node> layers;
  layers.push_back(Text(TextRun(std::to_string(item.number), metrics.type.number, FontWeight::Semibold, true, 0,
                                tokens.label2),
                        1)
                       .frame(std::max(0.0, n), 20, Alignment::trailing())
                       .offset(0, p.openedTop));
  const auto extension = item.fileExtension(PileMetrics::standard().cap.sheetLabelMax);
  layers.push_back(view(KindCapView(item.kind, metrics.cap.inPlace, picture, extension, false, metrics.cap))
                       .offset(c, p.openedTop));
  const double width = std::max(0.0, slot.frame.width - v - p.trailingInset);
  layers.push_back(openedText(item, width, tokens).frame(width, std::nullopt, Alignment::leading()).offset(v, p.openedTop + 0.5));
  // The keycap stands left of the actions, so it is drawn only if the first of them starts at or
  // beyond the value column. The comparison uses the target before onCard, since valueStarts is
  // counted from the shared edge too.
  if (!slot.targets.empty() && slot.targets.front().rect.minX() >= p.valueStarts) {
    const Rect r = onCard(slot.targets.front().rect);
    KeycapView key(NotifContent::Key::hollow, metrics.smallKey, "⌘V", std::nullopt);
    key.hairline = PileMetrics::standard().hairline;
    layers.push_back(view(key).offset(k, r.minY() + (r.height - metrics.smallKey.height) * 0.5));
  }
  for (size_t i = 0; i < slot.targets.size(); ++i) {
    const PileTarget& target = slot.targets[i];
    const auto* action = std::get_if<PileHit::Action>(&target.hit.value);
    if (!action) continue;
    const bool disabled = face.disabledActions.contains(action->action);
    // A disabled action does not light up under the pointer.
    const bool on = face.hovers(target.hit) && !disabled;
    layers.push_back(actionLabel(std::string(title(action->action)), target.rect, on, FontWeight::Medium, disabled, tokens));
    // The dividing line goes between actions, just left of each one after the first target.
    if (i > 0) {
      const Rect r = onCard(target.rect);
      layers.push_back(view(FilletView{metrics}).frame(metrics.notif.fillet, r.height).offset(r.minX() - metrics.notif.fillet, r.minY()));
    }
  }
  return ZStack(std::move(layers), Alignment::topLeading());
}

Node CardView::splitRow(const PileItem& item, size_t index, const std::vector<std::string>& pieces, double valueX,
                        const Tokens& tokens) const {
  const auto& p = metrics.places;
  const double left = slot.frame.minX();
  const double top = static_cast<double>(index) * p.splitRow;
  const auto rowsMost = static_cast<size_t>(std::max(1, p.splitRows));
  // The last row turns into a summary only when pieces are left over. With room for five rows,
  // five pieces each get their own, while six make the fifth row a summary.
  const bool isMore = pieces.size() > rowsMost && index == rowsMost - 1;
  // With no pieces at all, one row is still drawn, and it shows the item's title.
  const std::string& text = index < pieces.size() ? pieces[index] : item.title;
  std::vector<Node> layers;
  // Pieces count up from the item's own number: an item numbered 7 gives 7, 8, 9 and so on.
  const std::string number = isMore ? "…" : std::to_string(item.number + static_cast<int64_t>(index));
  layers.push_back(Text(TextRun(number, metrics.type.number, FontWeight::Semibold, true, 0, tokens.label), 1)
                       .frame(std::max(0.0, p.numberEnds - left), p.splitRow, Alignment::trailing())
                       .offset(0, top));
  if (!isMore) {
    const double side = metrics.cap.inPlace;
    // The kind is found from the piece as it was cut; blanks are trimmed for display alone.
    layers.push_back(view(KindCapView(KindDetector::kind("text", text, detector), side, std::nullopt, std::nullopt,
                                      false, metrics.cap))
                         .offset(p.capStarts - left, top + (p.splitRow - side) / 2));
  }
  const std::string value =
      isMore ? "and " + std::to_string(pieces.size() - rowsMost + 1) + " more" : trimmed(text);
  layers.push_back(Text(TextRun(value, metrics.type.value, FontWeight::Regular, true, 0, isMore ? tokens.label2 : tokens.label), 1)
                       .frame(std::max(0.0, slot.frame.width - valueX - p.trailingInset), p.splitRow, Alignment::leading())
                       .offset(valueX, top));
  // The line lies directly below the row across the full card, and the last row has one too, which
  // parts the rows from the foot.
  layers.push_back(Fill(Shape::rectangle(), tokens.label)
                       .opacity(0.1)
                       .frame(slot.frame.width, metrics.hairline)
                       .offset(0, top + p.splitRow));
  return ZStack(std::move(layers), Alignment::topLeading());
}

Node CardView::splitting(const PileItem& item, const Tokens& tokens) const {
  const auto& p = metrics.places;
  const std::vector<std::string> pieces = face.split ? face.split->pieces : std::vector<std::string>{};
  const double valueX = p.valueStarts - slot.frame.minX();
  // Between one row and splitRows, whatever the number of pieces. The inner maximum comes before
  // the cast, because a negative number would turn into a huge unsigned one.
  const size_t rows = std::max<size_t>(1, std::min(static_cast<size_t>(std::max(1, p.splitRows)), pieces.size()));
  std::vector<Node> layers;
  // The prefix keeps the rows' ids apart from those of the targets below, which are bare indexes.
  for (size_t i = 0; i < rows; ++i) layers.push_back(splitRow(item, i, pieces, valueX, tokens).id("row " + std::to_string(i)));
  // The lead-in takes its height and top from the first target, so it sits on one line with the
  // choices.
  if (!slot.targets.empty()) {
    const Rect r = onCard(slot.targets.front().rect);
    layers.push_back(Text(TextRun(std::string(PileLayout::splitAtEach), metrics.type.action, FontWeight::Regular, false,
                                  0, tokens.label2),
                          1)
                         .fixedSize()
                         .frame(std::nullopt, r.height)
                         .offset(valueX - p.actionPadding, r.minY()));
  }
  // Counts the pieces of the whole split and not the rows on show, since this number goes into the
  // confirm label.
  const auto count = static_cast<int64_t>(pieces.size());
  for (size_t i = 0; i < slot.targets.size(); ++i) {
    const PileTarget& target = slot.targets[i];
    if (const auto* at = std::get_if<PileHit::SplitAtHit>(&target.hit.value)) {
      // The current choice stays lit without hover and is set heavier. With no split on the face
      // nothing is chosen.
      const bool chosen = face.split && face.split->at == at->at;
      layers.push_back(actionLabel(std::string(title(at->at)), target.rect, chosen || face.hovers(target.hit),
                                   chosen ? FontWeight::Semibold : FontWeight::Medium, false, tokens)
                           .id(std::to_string(i)));
    } else if (std::holds_alternative<PileHit::SplitConfirm>(target.hit.value)) {
      // The confirm label is drawn lit at all times, but disabled below two pieces, where there
      // would be nothing to split.
      layers.push_back(
          actionLabel(PileLayout::splitInto(count), target.rect, true, FontWeight::Semibold, count < 2, tokens)
              .id(std::to_string(i)));
    }
  }
  return ZStack(std::move(layers), Alignment::topLeading());
}

}  // namespace tavilune::kit

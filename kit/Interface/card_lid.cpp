/*
 * Builds the row that counts further copies, and the lid with its commands, with or without an
 * explaining sentence below. The slot's targets drive the drawing: a button or command appears
 * where its target lies, so what is seen and what can be hit come from the same rectangles. The
 * explaining card is the plain lid row plus text, with the explained command set in a heavier
 * weight. Target rectangles pass through onCard before they serve as offsets here.
 */
#include <algorithm>

#include "kit/Interface/card_view.h"
#include "kit/Interface/fillet_view.h"
#include "kit/Interface/glyphs.h"
#include "kit/Interface/kind_cap_view.h"
#include "kit/Interface/pile_layout.h"

namespace tavilune::kit {

using namespace ui;

Node CardView::more(int64_t count, const std::string& words, const Tokens& tokens) const {
  const auto& p = metrics.places;
  // The count keeps its full width while the words give way on one line. The trailing padding
  // keeps two buttons and the margin free, as the signs are laid over this row and would otherwise
  // cover the words.
  const Node row =
      HStack({Text(TextRun("+" + std::to_string(count), metrics.type.more, FontWeight::Semibold, true, 0, tokens.label), 1)
                  .fixedSize()
                  .padding({0, 0, 0, p.moreCountGap}),
              Text(TextRun(words, metrics.type.moreWords, FontWeight::Regular, true, 0, tokens.label2), 1),
              Spacer(0)},
             0)
          .padding({0, p.morePaddingLeading, 0, 2 * p.moreButton + p.morePaddingTrailing})
          .frame(slot.frame.width, slot.frame.height);
  std::vector<Node> layers{row};
  for (size_t i = 0; i < slot.targets.size(); ++i) {
    const PileTarget& target = slot.targets[i];
    const bool search = target.hit == PileHit{PileHit::Bare::search};
    // Anything that is not search gets the ellipsis.
    layers.push_back(sign(search ? Glyphs::search() : Glyphs::ellipsis(), target.rect, face.hovers(target.hit),
                          p.moreSign, 1.7, tokens)
                         .id(std::to_string(i)));
  }
  return ZStack(std::move(layers), Alignment::topLeading());
}

Node CardView::lidRow(std::optional<LidCommand> explained, const Tokens& tokens) const {
  const auto& p = metrics.places;
  const double side = metrics.cap.inPlace;
  std::vector<Node> layers{
      view(KindCapView::lidCap(Glyphs::autoSign(), side, metrics.cap)).offset(p.lidPaddingLeading, (p.lidHeight - side) * 0.5)};
  for (size_t i = 0; i < slot.targets.size(); ++i) {
    const PileTarget& target = slot.targets[i];
    const Rect r = onCard(target.rect);
    // Commands and the menu are drawn; a target of another kind leaves no mark on the lid.
    if (const auto* command = std::get_if<PileHit::Command>(&target.hit.value)) {
      const bool unbuilt = face.unbuiltCommands.contains(command->command);
      // On a plain lid nothing is explained, and an empty optional equals no command, so each
      // title stays at medium weight.
      const FontWeight weight = explained == command->command ? FontWeight::Semibold : FontWeight::Medium;
      std::vector<Node> item{
          Text(TextRun(std::string(title(command->command)), metrics.type.value, weight, false, 0,
                       unbuilt ? tokens.label2 : tokens.label),
               1)
              .fixedSize()
              .opacity(unbuilt ? 0.6 : 1)
              .padding({0, i > 0 ? p.lidItemPadding : 0, 0, 0})
              .frame(r.width, r.height, Alignment::leading())
              .offset(r.minX(), r.minY())};
      // The line ends where the item's rectangle begins: at minX 100 and a fillet of 2 it starts
      // at 98. The index counts targets of any kind, so the first command goes without a line
      // because it heads the list.
      if (i > 0) {
        item.push_back(view(FilletView{metrics})
                           .frame(metrics.notif.fillet, p.lidHeight)
                           .offset(r.minX() - metrics.notif.fillet, 0));
      }
      layers.push_back(ZStack(std::move(item), Alignment::topLeading()).id(std::to_string(i)));
    } else if (target.hit == PileHit{PileHit::Bare::menu}) {
      layers.push_back(
          sign(Glyphs::ellipsis(), target.rect, face.hovers(target.hit), p.moreSign, 1.8, tokens).id(std::to_string(i)));
    }
  }
  return ZStack(std::move(layers), Alignment::topLeading());
}

Node CardView::lidCard(LidCommand command, const Tokens& tokens) const {
  const auto& p = metrics.places;
  // Words set on the face win; otherwise they are made from the command and the number waiting.
  const PileScene::Explained words = face.explainedWords.value_or(PileLayout::explanation(command, face.waiting));
  const double size = metrics.type.cardSentence;
  // One space between the lead and the rest, whether or not the rest brings its own.
  const std::string rest = words.rest.substr(std::min(words.rest.find_first_not_of(' '), words.rest.size()));
  node::Text sentence;
  sentence.text = AttributedText(std::vector<TextRun>{
      TextRun(words.bold, size, FontWeight::Semibold, false, 0, tokens.label),
      TextRun(" " + rest, size, FontWeight::Regular, false, 0, tokens.label2)});
  sentence.lineSpacing = p.cardLine - 15;
  // The sentence wraps within this width and grows downward. On a very narrow card the width stops
  // at 0 and does not turn negative.
  const double width = std::max(0.0, slot.frame.width - 2 * p.cardPadding - p.cardTextLeading - p.cardTextTrailing);
  return ZStack({lidRow(command, tokens),
                 Node(std::move(sentence))
                     .fixedSize(false, true)
                     .frame(width, std::nullopt, Alignment::leading())
                     .offset(p.cardPadding + p.cardTextLeading, p.lidHeight + p.cardTextTop)},
                Alignment::topLeading());
}

}  // namespace tavilune::kit

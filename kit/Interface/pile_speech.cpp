/*
 * Turns the bar and the pile into a flat list of spoken entries, each with a label, a frame and,
 * where it can be pressed, the same PileHit that a press at that spot means. `closed` describes
 * the bar alone; `open` lists the bar's parts first and then passes each visible slot to
 * `pieceOf`, which picks the words by the slot's role. Copies all go through `copy`, whichever
 * role shows them. What is switched off or being searched for comes from the PileFace, while the
 * frames come from the layout.
 */
#include "kit/Interface/pile_speech.h"

#include <algorithm>
#include <string>

#include "base/overloaded.h"
#include "kit/Interface/forward_say.h"
#include "kit/Interface/item_kind.h"
#include "kit/Interface/shape_words.h"

namespace tavilune::kit {

namespace {

using Role = PileSlot::Role;

PileSpoken button(std::string id, std::string label, const ui::Rect& frame, PileHit press) {
  return {.id = std::move(id), .role = PileSpoken::Role::button(), .label = std::move(label), .frame = frame,
          .press = std::move(press)};
}

PileSpoken text(std::string id, std::string label, const ui::Rect& frame) {
  return {.id = std::move(id), .role = PileSpoken::Role::text(), .label = std::move(label), .frame = frame};
}

// "5 from Mail, copies 12 to 16".
std::string deckWords(const PileDeck& deck) {
  return std::to_string(deck.count()) + " from " + deck.place + ", copies " + std::to_string(deck.first()) + " to " +
         std::to_string(deck.last());
}

// An option that is not chosen gets no value at all, so nothing extra is spoken for it.
std::optional<std::string> chosen(bool isChosen) {
  return isChosen ? std::optional<std::string>("Chosen") : std::nullopt;
}

// The lid's commands and its menu button among `slot`'s targets.
void lidTargets(const PileSlot& slot, const PileFace& face, std::vector<PileSpoken>& out) {
  // Targets that are neither a command nor the menu button are passed over.
  for (const PileTarget& t : slot.targets) {
    if (const auto* c = std::get_if<PileHit::Command>(&t.hit.value)) {
      PileSpoken entry = button("lid-" + std::string(rawValue(c->command)), std::string(name(c->command)), t.rect, t.hit);
      // A command that is not built yet is still listed, only disabled.
      entry.isEnabled = !face.unbuiltCommands.contains(c->command);
      out.push_back(std::move(entry));
    } else if (t.hit == PileHit{PileHit::Bare::menu}) {
      out.push_back(button(PileSpeech::menuID, "More", t.rect, t.hit));
    }
  }
}

// Makes one entry per Forward target of the slot. The two per-row buttons are listed in every
// direction with the current count as their value, but they are enabled only for a grid.
void forwardSegments(const PileSlot& slot, const ForwardChooser& chooser, std::vector<PileSpoken>& out) {
  const bool grid = chooser.direction == FillDirection::grid;
  const std::string perRow = std::to_string(chooser.perRow) + " per row";
  for (const PileTarget& t : slot.targets) {
    const auto* f = std::get_if<PileHit::Forward>(&t.hit.value);
    if (!f) continue;
    std::visit(base::overloaded{
                   [&](const ForwardHit::Direction& d) {
                     // Indexed by the numeric value of the direction, so the rows must stay in the
                     // same order as the enumerators of FillDirection.
                     static constexpr std::pair<const char*, const char*> named[] = {
                         {PileSpeech::acrossID, "Across"}, {PileSpeech::downID, "Down"}, {PileSpeech::gridID, "Grid"}};
                     const auto& [id, label] = named[static_cast<size_t>(d.direction)];
                     PileSpoken entry = button(id, label, t.rect, t.hit);
                     entry.value = chosen(chooser.direction == d.direction);
                     out.push_back(std::move(entry));
                   },
                   [&](const ForwardHit::Fewer&) {
                     PileSpoken entry = button("forward-fewer", "Fewer per row", t.rect, t.hit);
                     entry.value = perRow;
                     // Fewer needs at least 3 per row and More needs under 6, so a grid of 2
                     // offers only More, one of 6 only Fewer, and 3 to 5 offer both.
                     entry.isEnabled = grid && chooser.perRow >= 3;
                     out.push_back(std::move(entry));
                   },
                   [&](const ForwardHit::More&) {
                     PileSpoken entry = button("forward-more", "More per row", t.rect, t.hit);
                     entry.value = perRow;
                     entry.isEnabled = grid && chooser.perRow < 6;
                     out.push_back(std::move(entry));
                   }},
               f->hit.value);
  }
}

}  // namespace

std::vector<PileSpoken> PileSpeech::closed(const NotifContent& content, ui::Size size,
                                           std::optional<ui::Rect> answer) {
  // The closed bar is the whole view, so its frame starts at (0, 0) and takes the full size.
  PileSpoken notif = button("notif", content.spoken(), {0, 0, size.width, size.height},
                            PileHit{PileHit::Bare::notif});
  notif.value = "Opens the pile";
  std::vector<PileSpoken> entries{std::move(notif)};
  // The button is spoken only when it has both words and a place; either one alone adds nothing.
  if (content.button && answer)
    entries.push_back(button("answer", *content.button, *answer, PileHit{PileHit::Bare::notifButton}));
  return entries;
}

const char* PileSpeech::actionName(CardAction action) {
  switch (action) {
    case CardAction::setAsNext: return "Set as Next";
    case CardAction::split: return "Split";
    case CardAction::copyFilePath: return "Copy File Path";
    case CardAction::revealInFinder: return "Reveal in Finder";
    case CardAction::addItsLink: return "Add Its Link";
    case CardAction::remove: return "Remove";
    case CardAction::redoRecord: return "Redo This Record";
    case CardAction::skipRecord: return "Skip This Record";
  }
  // Reached only by a value outside the cases above. With no default in the switch, a compiler can
  // warn when a new action is left without a name.
  return "";
}

// The entry takes the item's id, not the slot's, so a copy keeps one spoken id whether it is a
// row, carried, opened or being split. Its press is likewise the item's Place in each of these
// roles.
PileSpoken PileSpeech::copy(const PileItem& item, const PileSlot& slot, const PileFace& face) {
  PileSpoken entry = button(item.id, std::to_string(item.number) + ". " + item.title, slot.frame,
                            PileHit{PileHit::Place{item.id}});
  std::string value(name(item.kind));
  if (const auto source = item.sourceLine()) value += ", " + *source;
  entry.value = std::move(value);
  // A finished copy is still read out with its kind and source, but it is disabled and returns
  // before any actions are added.
  if (item.isDone) {
    entry.isEnabled = false;
    return entry;
  }
  // While a search is running, even one with an empty query, Set as Next is the only action
  // considered.
  const std::vector<CardAction> offered =
      face.query ? std::vector<CardAction>{CardAction::setAsNext} : offeredActions(item);
  // Disabled actions are dropped from the list, unlike lid commands, which stay listed as
  // disabled.
  for (const CardAction a : offered)
    if (!face.disabledActions.contains(a))
      entry.actions.push_back({actionName(a), PileHit{PileHit::Action{a, item.id}}});
  return entry;
}

void PileSpeech::pieceOf(const PileSlot& slot, const PileFace& face,
                      std::vector<PileSpoken>& out) {
  // Shared by placed and carried rows. A row that holds neither a copy nor a deck adds no entry.
  const auto row = [&](const PileRow& r) {
    if (const PileItem* item = r.item()) {
      out.push_back(copy(*item, slot, face));
    } else if (const PileDeck* deck = r.deck()) {
      PileSpoken entry = button(slot.id, deckWords(*deck), slot.frame, PileHit{PileHit::Deck{deck->id()}});
      entry.value = "Opens this deck";
      out.push_back(std::move(entry));
    }
  };
  // The visitor names every role, including the silent ones at the end, so a new role does not
  // compile until its speech is decided here.
  std::visit(
      base::overloaded{
          [&](const Role::Place& p) { row(p.row); },
          [&](const Role::Carried& c) { row(c.row); },
          [&](const Role::Opened& o) { out.push_back(copy(o.item, slot, face)); },
          [&](const Role::Splitting& s) { out.push_back(copy(s.item, slot, face)); },
          [&](const Role::DeckName& d) {
            PileSpoken entry =
                button(slot.id, deckWords(d.deck) + ", open", slot.frame, PileHit{PileHit::DeckName{d.deck.id()}});
            entry.value = "Folds this deck";
            out.push_back(std::move(entry));
          },
          [&](const Role::Between& b) {
            // Both ends are counted: first 12 and last 16 give "5 copies between, 12 to 16". A
            // first number of 0 or less leaves the range out and speaks just the count.
            std::string label = std::to_string(b.last - b.first + 1) + " copies between";
            if (b.first > 0) label += ", " + std::to_string(b.first) + " to " + std::to_string(b.last);
            PileSpoken entry = button(slot.id, std::move(label), slot.frame, PileHit{PileHit::Bare::pill});
            entry.value = "Goes back to the next copy";
            out.push_back(std::move(entry));
          },
          [&](const Role::More& m) {
            out.push_back(text(slot.id, std::to_string(m.count) + " more: " + m.words, slot.frame));
            for (const PileTarget& t : slot.targets) {
              // Any target of this card other than the find button is spoken as the menu button.
              const bool search = t.hit == PileHit{PileHit::Bare::search};
              out.push_back(button(search ? "search" : menuID, search ? "Find" : "More", t.rect, t.hit));
            }
          },
          [&](const Role::Lid&) { lidTargets(slot, face, out); },
          [&](const Role::LidCard& c) {
            lidTargets(slot, face, out);
            // Words supplied by the face win over the standard explanation for the command.
            const PileScene::Explained why = face.explainedWords
                                                 ? *face.explainedWords
                                                 : PileLayout::explanation(c.command, face.waiting);
            out.push_back(text("lid-why", why.bold + " " + why.rest, slot.frame));
          },
          [&](const Role::Forward& f) {
            // Only the landing part speaks the title and cell names. The segments below run for
            // every part and add nothing where the slot has no Forward targets.
            if (f.part == ForwardPart::land) {
              std::string label = ForwardSay::title(f.chooser) + ". ";
              // Names at most 12 cells to keep the label short; with 30 cells the first 12 are
              // read and the rest are left out.
              const size_t named = std::min<size_t>(f.chooser.cells.size(), 12);
              for (size_t i = 0; i < named; ++i) label += (i ? ", " : "") + f.chooser.cells[i].title;
              out.push_back(text("forward-land", std::move(label), slot.frame));
            }
            forwardSegments(slot, f.chooser, out);
          },
          [&](const Role::LidShapes& s) {
            out.push_back(text("shapes", std::string(ShapeWords::chooser), slot.frame));
            for (const PileTarget& t : slot.targets) {
              const auto* hit = std::get_if<PileHit::Shape>(&t.hit.value);
              // Targets with another meaning are skipped, so only shapes become choices.
              if (!hit) continue;
              PileSpoken entry = button("shape-" + std::string(hit->shape.rawValue()),
                                        std::string(hit->shape.title()), t.rect, t.hit);
              entry.value = chosen(hit->shape == s.choice.shape);
              out.push_back(std::move(entry));
            }
          },
          [&](const Role::Landing& l) {
            const std::vector<std::string> words = ShapeWords::words(l.choice);
            // Speaks only the first line of the first text: "a\nb" gives "a". With no line break
            // the search returns npos and the whole text is kept. The empty check must come first,
            // since `front` needs an element.
            const std::string first = words.empty() ? "" : words.front().substr(0, words.front().find('\n'));
            out.push_back(
                text(slot.id, ShapeWords::title(l.choice.shape, l.choice.items) + ". " + first, slot.frame));
          },
          [&](const Role::Find&) {
            PileSpoken field{.id = slot.id,
                             .role = PileSpoken::Role::field(),
                             .label = "Find a copy",
                             .frame = slot.frame,
                             .press = PileHit{PileHit::Bare::findField}};
            // A query "mail" with 3 matches is read as "mail, 3 found". Without a query the field
            // has no value.
            if (face.query) field.value = *face.query + ", " + std::to_string(face.found) + " found";
            out.push_back(std::move(field));
            for (const PileTarget& t : slot.targets) out.push_back(button("find-close", "Stop finding", t.rect, t.hit));
          },
          [](const Role::Empty&) {},
          [](const Role::Covered&) {},
          [](const Role::Rim&) {}},
      slot.role.value);
}

// The order of the list is fixed: Flow switch, message, answer button, end zone, then the pile's
// pieces.
std::vector<PileSpoken> PileSpeech::open(const PileLayout& layout, const NotifContent& content,
                                         const PileFace& face) {
  const PileCapsule& bar = layout.capsule;
  std::vector<PileSpoken> out;
  out.push_back({.id = "flow",
                 .role = PileSpoken::Role::toggle(face.flowOn),
                 .label = "Flow",
                 .value = face.flowOn ? "On" : "Off",
                 .frame = bar.flow,
                 .press = PileHit{PileHit::Bare::flowSwitch}});
  PileSpoken notif = button("notif", content.spoken(), bar.notif, PileHit{PileHit::Bare::notif});
  notif.value = "Closes the pile";
  out.push_back(std::move(notif));
  if (content.button && bar.button)
    out.push_back(button("answer", *content.button, *bar.button, PileHit{PileHit::Bare::notifButton}));
  // The end zone always gives one entry with the same press; the face decides whether it is spoken
  // as Paste Next, which may be disabled, or as Start Over.
  if (const auto* next = std::get_if<PileFace::End::PasteNext>(&face.end.value)) {
    PileSpoken end = button("pasteNext", face.nextWord, bar.paste, PileHit{PileHit::Bare::pasteNext});
    end.isEnabled = next->enabled;
    out.push_back(std::move(end));
  } else {
    out.push_back(button("startOver", "Start Over", bar.paste, PileHit{PileHit::Bare::pasteNext}));
  }
  // Pieces are read from the last slot to the first. The opacity test matches the rule for
  // presses, so a piece at exactly 0.5 is neither pressed nor spoken.
  for (auto it = layout.slots.rbegin(); it != layout.slots.rend(); ++it)
    if (it->opacity > 0.5) pieceOf(*it, face, out);
  return out;
}

}  // namespace tavilune::kit

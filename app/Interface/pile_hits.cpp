/*
 * Turns pointer events, clicks, card and lid commands and Escape into changes to the pile and the
 * Flow. handle() takes the pointer events, passes carries to PileCarry and PileDrags, and sends
 * clicks to activate(), which picks the action by the kind of hit. pointed_ names the copy whose
 * card is open and split_ holds the split being chosen on it; many paths change them and then
 * rebuild or refresh to show the result. Moves to the front go through makeNext(), which
 * PileFinding calls too, and its refusals are journalled and said.
 */
#include "app/Interface/pile_hits.h"
#include "app/Interface/pile_opening.h"

#include <algorithm>
#include <variant>

#include "app/Features/destination_model.h"
#include "app/Features/flow_model.h"
#include "app/Features/next_command.h"
#include "app/Interface/pile_carry.h"
#include "app/Interface/pile_contents.h"
#include "app/Interface/pile_drags.h"
#include "app/Interface/pile_finding.h"
#include "app/Interface/pile_rebuild.h"
#include "app/Interface/pile_scrolling.h"
#include "app/Services/paste_flow_store.h"
#include "app/Services/settings_store.h"
#include "base/overloaded.h"
#include "kit/Interface/records_board.h"

namespace tavilune::app {
namespace {

using Hit = kit::PileHit;
using Event = kit::PilePointer::Event;

// While finding, a hover on these keeps the card that is open.
bool keepsPointed(const std::optional<Hit>& hit) {
  // No hit counts as leaving the card, so handle() clears pointed_ when the pointer is over
  // nothing.
  if (!hit) return false;
  return std::holds_alternative<Hit::Card>(hit->value) ||
         std::holds_alternative<Hit::Action>(hit->value) ||
         std::holds_alternative<Hit::SplitAtHit>(hit->value) ||
         std::holds_alternative<Hit::SplitConfirm>(hit->value);
}

}  // namespace

PileHits::PileHits(PileSide& side) : side_(side) {}

// The card and its split go together, since a split belongs to the card it was opened on. Nothing
// is redrawn here; that is left to the caller.
void PileHits::letGo() {
  pointed_.reset();
  split_.reset();
}

// Lets go of a card whose copy has no row left. With b pointed and rows a and c, both the card and
// its split are dropped; with nothing pointed, nothing changes.
void PileHits::keepAmong(std::span<const kit::PileRow> rows) {
  if (pointed_ && std::none_of(rows.begin(), rows.end(), [&](const kit::PileRow& row) { return row.id() == *pointed_; })) {
    letGo();
  }
}

// The split is dropped so that pieces previewed for one copy never show on the card of another.
void PileHits::point(const std::string& id) {
  pointed_ = id;
  split_.reset();
  side_.parts.rebuild->rebuild(side_.moving(ui::Curve::easeOut(side_.metrics.motion.pointOpen)));
}

void PileHits::handle(const Event& event, double at) {
  if (!side_.isOpen()) return;
  const bool finding = side_.parts.finding->isFinding();
  PileCarry& carry = *side_.parts.carry;
  std::visit(
      base::overloaded{
          [&](const Event::Hover& hover) {
            // A hover on the same hit ends here, so small movements inside one target cause no
            // publish and no rebuild.
            if (hover.hit == side_.state().face.hover) return;
            side_.hooks.publish([&](PileSide::State& s) {
              s.face.hover = hover.hit;
              s.animation.reset();
            });
            if (finding) {
              // While finding, pointing needs no rest.
              if (hover.hit && std::holds_alternative<Hit::Place>(hover.hit->value)) {
                // Moving from the place of a to a button on its card keeps a open, as
                // keepsPointed() accepts the button; moving on to a lid command clears it.
                pointed_ = std::get<Hit::Place>(hover.hit->value).id;
              } else if (!keepsPointed(hover.hit)) {
                pointed_.reset();
              }
            }
            side_.parts.rebuild->rebuild(std::nullopt);
          },
          [&](const Event::Point& point) {
            // While finding, the hover branch above has already opened the card. Done copies are
            // never opened by pointing.
            if (finding || side_.parts.contents->isDone(point.id)) return;
            this->point(point.id);
          },
          [&](const Event::Click& click) { activate(click.hit); },
          [&](const Event::Unpoint&) {
            // While finding, only a hover elsewhere closes the card, so this event must not close
            // it as well.
            if (finding) return;
            letGo();
            side_.parts.rebuild->rebuild(side_.moving(ui::Curve::easeIn(side_.metrics.motion.pointClose)));
          },
          [&](const Event::CarryBegan& began) { carry.lift(began.id, began.at); },
          [&](const Event::CarryMoved& moved) { carry.move(moved.to, at); },
          [&](const Event::CarryEnded& ended) { carry.land(ended.at); },
          [&](const Event::CarryCancelled&) { carry.putBack(); },
          [&](const Event::CarryLeft& left) { side_.parts.drags->handOver(left.id); },
          [&](const Event::HandleBegan&) { carry.beginHandle(); },
          [&](const Event::HandleMoved& moved) { carry.moveHandle(moved.by); },
          [&](const Event::HandleEnded&) { carry.endHandle(); },
      },
      event.value);
}

void PileHits::activate(const Hit& hit) {
  if (!side_.isOpen() || !side_.models.flow || !side_.models.store) return;
  FlowModel& flow = *side_.models.flow;
  PileContents& contents = *side_.parts.contents;
  const kit::PileMetrics::Motion& motion = side_.metrics.motion;
  const bool finding = side_.parts.finding->isFinding();
  const auto intent = [&](std::string_view name) { side_.journal.record("pile.intent", {{"name", name}}); };
  std::visit(
      base::overloaded{
          [&](const Hit::Place& place) {
            // A second click on an open card changes nothing; going through point() again would
            // throw away a split being chosen on it.
            if (finding || pointed_ == place.id || contents.isDone(place.id)) return;
            point(place.id);
          },
          [&](const Hit::Deck& deck) {
            intent("deck.open");
            contents.openDeck(deck.id);
            side_.parts.rebuild->rebuild(side_.spring(motion.deckOpen));
          },
          [&](const Hit::DeckName& deck) {
            intent("deck.fold");
            contents.foldDeck(deck.id);
            side_.parts.rebuild->rebuild(side_.moving(ui::Curve::easeInOut(motion.deckFold)));
          },
          [&](const Hit::Command& command) { run(command.command); },
          [&](const Hit::Card&) {},
          [&](const Hit::Action& action) { run(action.action, action.id); },
          [&](const Hit::SplitAtHit& at) {
            // The pieces are kept with the separator that made them, so a confirm splits by the
            // same separator the preview showed.
            split_ = kit::PileScene::Split{
                .at = at.at, .pieces = side_.models.store->splitPreview(at.id, std::string(kit::separator(at.at)))};
            side_.parts.rebuild->rebuild(side_.moving(ui::Curve::easeOut(motion.pointOpen)));
          },
          [&](const Hit::SplitConfirm& confirm) {
            // Fewer than two pieces is no split; the confirm is ignored and the chooser stays as
            // it is.
            if (!split_ || split_->pieces.size() < 2) return;
            intent("split");
            // Copied before letGo() resets split_, which holds the choice.
            const std::string separator(kit::separator(split_->at));
            letGo();
            flow.splitEntry(confirm.id, separator);
            side_.presenter.refresh(true);
          },
          [&](const Hit::Forward& forward) { side_.hooks.onForward(forward.hit); },
          [&](const Hit::Shape& shape) { side_.presenter.choosePasteAllAs(shape.shape); },
          [&](Hit::Bare bare) { this->bare(bare); },
      },
      hit.value);
}

// Needs both the flow and the store to be set: activate() checks them, and the cases here use them
// without a test of their own.
void PileHits::bare(Hit::Bare bare) {
  FlowModel& flow = *side_.models.flow;
  const auto intent = [&](std::string_view name) { side_.journal.record("pile.intent", {{"name", name}}); };
  switch (bare) {
    case Hit::Bare::notif:
      side_.parts.opening->perform(PileSide::Intent{PileSide::Intent::TogglePile{}});
      break;
    case Hit::Bare::notifButton:
      side_.presenter.answerTheOffer();
      break;
    case Hit::Bare::flowSwitch: {
      // Read before the switch is thrown. The intent is named after the change asked for: a Flow
      // that is on journals flowOff and is then set to false.
      const bool on = side_.models.store->isOn();
      intent(on ? "flowOff" : "flowOn");
      flow.setFlowMode(!on);
      side_.presenter.refresh(true);
      break;
    }
    case Hit::Bare::pasteNext: {
      // The end of the pile offers either starting over or pasting the next copy. std::get throws
      // on any other alternative, so a new kind of end needs its own branch ahead of it.
      const kit::PileFace::End& end = side_.state().face.end;
      if (std::holds_alternative<kit::PileFace::End::StartOver>(end.value)) {
        intent("startOver");
        flow.startOver();
        side_.presenter.refresh(true);
      } else if (std::get<kit::PileFace::End::PasteNext>(end.value).enabled) {
        intent("pasteNext");
        pasteNextFrom("pile");
      }
      break;
    }
    case Hit::Bare::pill:
    case Hit::Bare::rim:
      intent("backToNext");
      side_.parts.scrolling->backToNext("click");
      break;
    case Hit::Bare::more:
      side_.parts.scrolling->scrollBy(side_.metrics.places.handleClickPlaces, "click");
      break;
    case Hit::Bare::search:
      intent("find");
      side_.parts.finding->start();
      break;
    case Hit::Bare::menu:
      intent("more");
      side_.hooks.onMenu();
      break;
    case Hit::Bare::lid:
    case Hit::Bare::findField:
      break;
    case Hit::Bare::findClose:
      side_.parts.finding->stop(true);
      side_.parts.rebuild->rebuild(side_.reduced());
      break;
  }
}

void PileHits::run(kit::LidCommand command) {
  if (!side_.models.flow) return;
  const kit::PileFace& face = side_.state().face;
  const std::vector<kit::LidCommand> listed = kit::listedLidCommands();
  // A command that is unbuilt or not listed is dropped before the journal, so the journal holds
  // only commands that were acted on.
  if (face.unbuiltCommands.contains(command) || std::find(listed.begin(), listed.end(), command) == listed.end()) {
    return;
  }
  side_.journal.record("pile.intent", {{"name", kit::rawValue(command)}});
  switch (command) {
    case kit::LidCommand::pasteAll:
      // With Option held, no shape is passed and the direct paste is skipped; a click on a shape
      // comes back through activate() to the same presenter call with that shape.
      if (side_.optionIsDown()) {
        side_.presenter.choosePasteAllAs(std::nullopt);
      } else {
        side_.models.flow->pasteAllTriggered();
      }
      break;
    case kit::LidCommand::fillForward:
      side_.hooks.onFillForward();
      break;
    case kit::LidCommand::destinationMode:
      side_.hooks.destinationShortcut();
      break;
  }
}

// Finding ends and the pile goes to rest before the move is tried, so both happen even when the
// move is refused. The flow must be set, as makeNext() uses it unchecked. The value of by goes
// into the journal only.
void PileHits::moveToTheFront(const std::string& id, const std::optional<std::string>& by) {
  pointed_.reset();
  side_.parts.finding->stop(false);
  side_.parts.scrolling->rest();
  const std::optional<kit::Refusal> refused = makeNext(id);
  journalMove("setAsNext", refused, by);
  if (refused) sayRefusal(*refused);
  side_.presenter.refresh(true);
}

void PileHits::run(kit::CardAction action, const std::string& id) {
  if (!side_.models.flow || !side_.models.store) return;
  if (side_.state().face.disabledActions.contains(action)) return;
  FlowModel& flow = *side_.models.flow;
  // Leaves before the journal line below because moveToTheFront() writes its own entry, with the
  // outcome; going on would record the intent twice.
  if (action == kit::CardAction::setAsNext) return moveToTheFront(id, std::nullopt);
  side_.journal.record("pile.intent", {{"name", kit::rawValue(action)}});
  switch (action) {
    case kit::CardAction::split: {
      // The first separator that makes pieces opens the chooser.
      std::optional<kit::PileScene::Split> chosen;
      for (kit::SplitAt at : kit::kAllSplitAts) {
        auto pieces = side_.models.store->splitPreview(id, std::string(kit::separator(at)));
        // The first separator is kept as a fallback. Previews of 1, 3 and 5 pieces choose the
        // second separator and stop there; if each gives 1, the first stays chosen and the confirm
        // in activate() ignores it.
        if (!chosen) chosen = kit::PileScene::Split{.at = at, .pieces = pieces};
        if (pieces.size() > 1) {
          chosen = kit::PileScene::Split{.at = at, .pieces = std::move(pieces)};
          break;
        }
      }
      split_ = chosen;
      pointed_ = id;
      side_.parts.rebuild->rebuild(side_.moving(ui::Curve::easeOut(side_.metrics.motion.pointOpen)));
      return;
    }
    case kit::CardAction::copyFilePath:
      flow.copyFilePath(id);
      break;
    case kit::CardAction::revealInFinder:
      // With no files, nothing is shown and the pile stays open; it closes only after a reveal.
      if (auto files = flow.files(id); files && !files->empty()) {
        side_.journal.record("card.reveal", {{"files", static_cast<int64_t>(files->size())}});
        flow.showInFinder(*files);
        side_.parts.opening->close("reveal", true);
      }
      break;
    case kit::CardAction::addItsLink:
      flow.addItsLink(id);
      break;
    case kit::CardAction::remove:
      // The card is closed first, as its entry is about to leave the Flow.
      pointed_.reset();
      flow.removeSequenceEntry(id);
      break;
    case kit::CardAction::redoRecord:
      pointed_.reset();
      flow.redoRecord(std::string(kit::RecordPlace::entry(id)));
      break;
    case kit::CardAction::skipRecord:
      pointed_.reset();
      flow.skipRecord(std::string(kit::RecordPlace::entry(id)));
      break;
    case kit::CardAction::setAsNext:
      break;
  }
  side_.presenter.refresh(true);
}

// Offers the key to one taker at a time, and the first that accepts ends the search. Unless the
// pile is pulling or open, a form notice comes first, or the forward notice if there is no form.
// Then come the panel, the find field and, last, the layers in escape().
void PileHits::escapeKeyPressed() {
  const bool finding = side_.state().isFinding;
  side_.journal.record("pile.escape", {{"by", "key"}, {"finding", finding}});
  const PilePresenter::PileState pileState = side_.pileState;
  if (pileState != PilePresenter::PileState::pulling && pileState != PilePresenter::PileState::open) {
    const std::optional<kit::FormNotif>& formSays = side_.presenter.formSays();
    // A form notice without an escape action still hides the forward notice here; the key then
    // goes on to the panel.
    const std::optional<kit::FormNotif>& inCharge = formSays ? formSays : side_.presenter.forwardSays();
    if (inCharge && inCharge->escape) {
      inCharge->escape();
      return;
    }
  }
  if (side_.hooks.panelTakesEscape()) {
    side_.hooks.onEscapeKey();
    return;
  }
  if (finding) {
    side_.parts.finding->stop(true);
    return;
  }
  escape();
}

void PileHits::escape() {
  if (!side_.isOpen()) return;
  // Each Escape takes back one layer.
  const std::optional<kit::FormNotif>& forwardSays = side_.presenter.forwardSays();
  if (side_.presenter.forward() && forwardSays && forwardSays->escape) {
    forwardSays->escape();
    return;
  }
  // Card, split and shape choice count as one layer. On a pile scrolled by 2 with a split open and
  // no forward notice, the first Escape clears the card and split, the second goes back to the
  // next copy and the third closes the pile.
  if (split_ || pointed_ || side_.hooks.choosesAShape()) {
    letGo();
    side_.hooks.forgetTheShape();
    side_.presenter.refresh(true);
    side_.parts.rebuild->rebuild(side_.reduced());
    return;
  }
  if (side_.parts.scrolling->scroll().position() != 0) {
    side_.journal.record("pile.intent", {{"name", "backToNext"}});
    side_.parts.scrolling->backToNext("esc");
    return;
  }
  side_.parts.opening->close("esc", true);
}

// A move counts as made exactly when there is no refusal. The optional fields stay empty when
// there is nothing to tell, and the find tests expect entries without them.
void PileHits::journalMove(const std::string& name, const std::optional<kit::Refusal>& refused,
                           const std::optional<std::string>& by) {
  std::optional<std::string> why;
  std::optional<std::string> run;
  if (refused) {
    if (auto word = refused->why()) why = std::string(*word);
    if (auto raw = refused->run()) run = std::string(*raw);
  }
  side_.journal.record("pile.intent", std::vector<kit::Journal::Field>{
                                          {"name", name}, {"moved", !refused}, {"why", why}, {"run", run}, {"by", by}});
}

// The notice is worded with the current counts; a store that is not set gives 0 instead of
// stopping the notice.
void PileHits::sayRefusal(const kit::Refusal& refusal) {
  const int64_t pending = side_.models.store ? static_cast<int64_t>(side_.models.store->statusView().pending) : 0;
  const int64_t maxItems = side_.models.settingsStore ? side_.models.settingsStore->settings().maxItems : 0;
  side_.presenter.say(refusal.noticeIn(side_.presenter.tierWords()), pending, maxItems);
}

// Success is judged by the result: even when the flow reports no refusal, the copy must be first
// among the waiting ones, otherwise notMoved is returned. Callers must have checked that the flow
// is set.
std::optional<kit::Refusal> PileHits::makeNext(const std::string& id) {
  std::optional<kit::Refusal> refused = side_.models.flow->setAsNext(id);
  if (refused) return refused;
  const std::vector<std::string> waiting = side_.parts.contents->waitingIDs();
  if (waiting.empty() || waiting.front() != id) return kit::Refusal(kit::Refusal::notMoved);
  return std::nullopt;
}

void PileHits::pasteNextFrom(const std::string& source) {
  if (side_.models.next) {
    side_.models.next->run(source);
    return;
  }
  // Without an attached command the paste is posted to the main executor, and the flow is looked
  // up when the task runs, since it may have been unset by then. The source is passed on only to
  // the command.
  side_.executor.main().post(callbacks_.bind([this] {
    if (side_.models.flow) side_.models.flow->pasteNextFromTheNotif();
  }));
}

}  // namespace tavilune::app

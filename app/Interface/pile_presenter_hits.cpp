// Pile hits, card actions, lid commands and Escape layer by layer.
#include "app/Interface/pile_presenter_model.h"

#include <variant>

#include "app/Features/destination_model.h"
#include "app/Features/flow_model.h"
#include "app/Features/next_command.h"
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
  // A pointer over nothing keeps nothing, so the hover branch below lets go of the card.
  if (!hit) return false;
  return std::holds_alternative<Hit::Card>(hit->value) ||
         std::holds_alternative<Hit::Action>(hit->value) ||
         std::holds_alternative<Hit::SplitAtHit>(hit->value) ||
         std::holds_alternative<Hit::SplitConfirm>(hit->value);
}

}  // namespace

void PilePresenterModel::handle(const Event& event, double at) {
  if (pileState != PileState::open) return;
  // Either sign is enough: the field is open, or a query is still there.
  const bool finding = state_.value().isFinding || !query_.empty();
  std::visit(
      base::overloaded{
          [&](const Event::Hover& hover) {
            // Moves within one hit stop here, so the pile is rebuilt only when the pointer crosses
            // to something else.
            if (hover.hit == state_.value().face.hover) return;
            publish([&](State& s) {
              s.face.hover = hover.hit;
              s.animation.reset();
            });
            if (finding) {
              // While finding, pointing needs no rest.
              if (hover.hit && std::holds_alternative<Hit::Place>(hover.hit->value)) {
                // Only the pointed copy changes here; the rebuild after this branch opens its
                // card.
                pointed_ = std::get<Hit::Place>(hover.hit->value).id;
              } else if (!keepsPointed(hover.hit)) {
                // Anything other than a place, a card or its split controls closes the card, while
                // moving from a place onto its own card leaves it open.
                pointed_.reset();
              }
            }
            rebuild(std::nullopt);
          },
          [&](const Event::Point& point) {
            // While finding, Hover alone decides which card is open, so the slower Point is
            // ignored. A done copy does not open either way here.
            if (finding || isDone(point.id)) return;
            pointed_ = point.id;
            // The split chooser belongs to the card that was open before, so it must not carry
            // over to this one.
            split_.reset();
            rebuild(moving(ui::Curve::easeOut(metrics().motion.pointOpen)));
          },
          [&](const Event::Click& click) { activate(click.hit); },
          [&](const Event::Unpoint&) {
            // The Hover branch has already decided whether the card stays, and a late Unpoint must
            // not undo that.
            if (finding) return;
            pointed_.reset();
            split_.reset();
            rebuild(moving(ui::Curve::easeIn(metrics().motion.pointClose)));
          },
          [&](const Event::CarryBegan& began) { liftCard(began.id, began.at); },
          [&](const Event::CarryMoved& moved) { moveCard(moved.to, at); },
          [&](const Event::CarryEnded& ended) { land(ended.at); },
          [&](const Event::CarryCancelled&) { putCardBack(); },
          [&](const Event::CarryLeft& left) { handOver(left.id); },
          [&](const Event::HandleBegan&) { beginHandle(); },
          [&](const Event::HandleMoved& moved) { moveHandle(moved.by); },
          [&](const Event::HandleEnded&) { endHandle(); },
      },
      event.value);
}

void PilePresenterModel::activate(const Hit& hit) {
  // The branches below use the Flow and the store without testing them again, so both must be
  // attached before any click is followed.
  if (pileState != PileState::open || !models_.flow || !models_.store) return;
  FlowModel& flow = *models_.flow;
  const bool finding = state_.value().isFinding || !query_.empty();
  const auto intent = [&](std::string_view name) {
    needs_.journal.record("pile.intent", {{"name", name}});
  };
  std::visit(
      base::overloaded{
          [&](const Hit::Place& place) {
            // A click opens a card the way pointing does; the one already open is left alone,
            // which keeps its split chooser.
            if (finding || pointed_ == place.id || isDone(place.id)) return;
            pointed_ = place.id;
            split_.reset();
            rebuild(moving(ui::Curve::easeOut(metrics().motion.pointOpen)));
          },
          [&](const Hit::Deck& deck) {
            intent("deck.open");
            // The deck is marked open before the Flow is read again, so both the reading and the
            // rebuild after it run with the new set.
            openedDecks_.insert(deck.id);
            readFlow();
            rebuild(spring(metrics().motion.deckOpen));
          },
          [&](const Hit::DeckName& deck) {
            intent("deck.fold");
            openedDecks_.erase(deck.id);
            readFlow();
            rebuild(moving(ui::Curve::easeInOut(metrics().motion.deckFold)));
          },
          [&](const Hit::Command& command) { run(command.command); },
          [&](const Hit::Card&) {},
          [&](const Hit::Action& action) { run(action.action, action.id); },
          [&](const Hit::SplitAtHit& at) {
            // This is only a preview: the pieces are held for the chooser, and the Flow stays
            // untouched until SplitConfirm.
            split_ = kit::PileScene::Split{
                .at = at.at,
                .pieces = models_.store->splitPreview(at.id, std::string(kit::separator(at.at)))};
            rebuild(moving(ui::Curve::easeOut(metrics().motion.pointOpen)));
          },
          [&](const Hit::SplitConfirm& confirm) {
            // One piece would be no split at all, so confirming needs a chooser with at least two.
            if (!split_ || split_->pieces.size() < 2) return;
            intent("split");
            // The separator is copied out first, because the reset on the next step destroys the
            // split it is read from.
            const std::string separator(kit::separator(split_->at));
            split_.reset();
            pointed_.reset();
            flow.splitEntry(confirm.id, separator);
            refresh(true);
          },
          [&](const Hit::Forward& forward) { forwardHooks_.onForward(forward.hit); },
          [&](const Hit::Shape& shape) { choosePasteAllAs(shape.shape); },
          [&](Hit::Bare bare) {
            switch (bare) {
              case Hit::Bare::notif:
                perform(Intent{Intent::TogglePile{}});
                break;
              case Hit::Bare::notifButton:
                answerTheOffer();
                break;
              case Hit::Bare::flowSwitch: {
                // Read once before the switch, so the journal names the change being made: a Flow
                // that is on records "flowOff" and is then set to off.
                const bool on = models_.store->isOn();
                intent(on ? "flowOff" : "flowOn");
                flow.setFlowMode(!on);
                refresh(true);
                break;
              }
              case Hit::Bare::pasteNext: {
                // One button has two faces: it starts the Flow over when the end says so, and
                // otherwise pastes the next copy. A disabled PasteNext does nothing and leaves no
                // journal record.
                const kit::PileFace::End& end = state_.value().face.end;
                if (std::holds_alternative<kit::PileFace::End::StartOver>(end.value)) {
                  intent("startOver");
                  flow.startOver();
                  refresh(true);
                } else if (std::get<kit::PileFace::End::PasteNext>(end.value).enabled) {
                  intent("pasteNext");
                  pasteNextFrom("pile");
                }
                break;
              }
              case Hit::Bare::pill:
              case Hit::Bare::rim:
                intent("backToNext");
                backToNext("click");
                break;
              case Hit::Bare::more:
                scrollBy(metrics().places.handleClickPlaces, "click");
                break;
              case Hit::Bare::search:
                intent("find");
                startFinding();
                break;
              case Hit::Bare::menu:
                intent("more");
                panel_.onMenu();
                break;
              // Clicks on the lid and in the find field ask nothing of the presenter.
              case Hit::Bare::lid:
              case Hit::Bare::findField:
                break;
              case Hit::Bare::findClose:
                stopFinding(true);
                rebuild(ui::Curve::easeInOut(metrics().motion.reduced));
                break;
            }
          },
      },
      hit.value);
}

void PilePresenterModel::run(kit::LidCommand command) {
  if (!models_.flow) return;
  const kit::PileFace& face = state_.value().face;
  const std::vector<kit::LidCommand> listed = kit::listedLidCommands();
  // A command must be both listed and built to run. The test comes before the journal, so a
  // refused command leaves no record.
  if (face.unbuiltCommands.contains(command) ||
      std::find(listed.begin(), listed.end(), command) == listed.end()) {
    return;
  }
  needs_.journal.record("pile.intent", {{"name", kit::rawValue(command)}});
  switch (command) {
    case kit::LidCommand::pasteAll:
      // With Option down no shape is passed on, and choosePasteAllAs() takes over instead of the
      // plain paste of everything.
      if (needs_.optionIsDown()) {
        choosePasteAllAs(std::nullopt);
      } else {
        models_.flow->pasteAllTriggered();
      }
      break;
    case kit::LidCommand::fillForward:
      connections_->onFillForward();
      break;
    case kit::LidCommand::destinationMode:
      if (connections_) connections_->destinations.handleShortcut();
      break;
  }
}

void PilePresenterModel::run(kit::CardAction action, const std::string& id) {
  if (!models_.flow || !models_.store) return;
  if (state_.value().face.disabledActions.contains(action)) return;
  FlowModel& flow = *models_.flow;
  // Handled ahead of the other actions because its journal record tells whether the copy moved,
  // which is known only after makeNext(). The common record below would add a second one for the
  // same click.
  if (action == kit::CardAction::setAsNext) {
    pointed_.reset();
    stopFinding(false);
    scroll_.rest();
    const std::optional<kit::Refusal> refused = makeNext(id);
    journalMove("setAsNext", refused, std::nullopt);
    if (refused) sayRefusal(*refused);
    refresh(true);
    return;
  }
  needs_.journal.record("pile.intent", {{"name", kit::rawValue(action)}});
  switch (action) {
    case kit::CardAction::split: {
      // The first separator that makes pieces opens the chooser.
      std::optional<kit::PileScene::Split> chosen;
      for (kit::SplitAt at : kit::kAllSplitAts) {
        auto pieces = models_.store->splitPreview(id, std::string(kit::separator(at)));
        // The first separator is kept as a fallback, so the chooser opens even when none of them
        // splits the text. If the separators give 1, 3 and 4 pieces, the first is chosen, then
        // replaced by the second, and the third is never tried. The pieces are copied here because
        // they may still be moved from just below.
        if (!chosen) chosen = kit::PileScene::Split{.at = at, .pieces = pieces};
        if (pieces.size() > 1) {
          chosen = kit::PileScene::Split{.at = at, .pieces = std::move(pieces)};
          break;
        }
      }
      split_ = chosen;
      pointed_ = id;
      rebuild(moving(ui::Curve::easeOut(metrics().motion.pointOpen)));
      // Nothing in the Flow has changed yet, so the rebuild is enough and the common refresh is
      // skipped.
      return;
    }
    case kit::CardAction::copyFilePath:
      flow.copyFilePath(id);
      break;
    case kit::CardAction::revealInFinder:
      // Without files there is nothing to show, so the pile stays open and only the refresh at the
      // end runs.
      if (auto files = flow.files(id); files && !files->empty()) {
        needs_.journal.record("card.reveal", {{"files", static_cast<int64_t>(files->size())}});
        flow.showInFinder(*files);
        closePile("reveal", true);
      }
      break;
    case kit::CardAction::addItsLink:
      flow.addItsLink(id);
      break;
    case kit::CardAction::remove:
      // The card is let go before its copy leaves the Flow, so the refresh does not point at a
      // copy that is gone.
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
  refresh(true);
}

// The key goes to the first taker: a notice on the bar while the pile is neither pulling nor open,
// then the panel's hook, then the find field, and last the layers of the open pile.
void PilePresenterModel::escapeKeyPressed() {
  const bool finding = state_.value().isFinding;
  needs_.journal.record("pile.escape", {{"by", "key"}, {"finding", finding}});
  if (pileState != PileState::pulling && pileState != PileState::open) {
    // A form comes before the Fill Forward notice. A form that has no escape of its own does not
    // pass the key to that notice; it goes on to the steps below.
    const std::optional<kit::FormNotif>& inCharge = formSays() ? formSays() : forwardSays();
    if (inCharge && inCharge->escape) {
      inCharge->escape();
      return;
    }
  }
  // When the panel has set its hook, the key is entirely its own, and neither of the two steps
  // below runs from here.
  if (panel_.onEscapeKey) {
    panel_.onEscapeKey();
    return;
  }
  if (finding) {
    stopFinding(true);
    return;
  }
  escape();
}

// In a scrolled pile with a card open, the first Escape closes the card and the second goes back
// to the next copy. Once the scroll is at 0 again, another one closes the pile.
void PilePresenterModel::escape() {
  if (pileState != PileState::open) return;
  // Each Escape takes back one layer.
  if (forward() && forwardSays() && forwardSays()->escape) {
    forwardSays()->escape();
    return;
  }
  // The split chooser, the opened card and the choice of a shape count as one layer and go
  // together.
  if (split_ || pointed_ || choosesAShape()) {
    split_.reset();
    pointed_.reset();
    forgetTheShape();
    refresh(true);
    rebuild(ui::Curve::easeInOut(metrics().motion.reduced));
    return;
  }
  if (scroll_.position() != 0) {
    needs_.journal.record("pile.intent", {{"name", "backToNext"}});
    backToNext("esc");
    return;
  }
  closePile("esc", true);
}

// Only the fields are cleared; the pile keeps showing the card until something rebuilds it.
void PilePresenterModel::letGoOfThePointed() {
  pointed_.reset();
  split_.reset();
}

void PilePresenterModel::journalMove(const std::string& name,
                                     const std::optional<kit::Refusal>& refused,
                                     const std::optional<std::string>& by) {
  std::optional<std::string> why;
  std::optional<std::string> run;
  if (refused) {
    if (auto word = refused->why()) why = std::string(*word);
    if (auto raw = refused->run()) run = std::string(*raw);
  }
  // A move counts as made exactly when there is no refusal, so "why" and "run" stay empty for a
  // copy that moved.
  needs_.journal.record("pile.intent", std::vector<kit::Journal::Field>{{"name", name},
                                                                        {"moved", !refused},
                                                                        {"why", why},
                                                                        {"run", run},
                                                                        {"by", by}});
}

void PilePresenterModel::sayRefusal(const kit::Refusal& refusal) {
  // Before the models are attached both numbers are 0, and the refusal is still said.
  const int64_t pending =
      models_.store ? static_cast<int64_t>(models_.store->statusView().pending) : 0;
  const int64_t maxItems = models_.settingsStore ? models_.settingsStore->settings().maxItems : 0;
  say(refusal.noticeIn(tierWords()), pending, maxItems);
}

// The Flow must be attached; the callers test that. Its answer alone is not enough: if it refuses
// nothing but the waiting copies still read a, b, c after asking for c, the result is notMoved.
std::optional<kit::Refusal> PilePresenterModel::makeNext(const std::string& id) {
  std::optional<kit::Refusal> refused = models_.flow->setAsNext(id);
  if (refused) return refused;
  const std::vector<std::string> waiting = waitingIDs();
  if (waiting.empty() || waiting.front() != id) return kit::Refusal(kit::Refusal::notMoved);
  return std::nullopt;
}

void PilePresenterModel::pasteNextFrom(const std::string& source) {
  if (models_.next) {
    models_.next->run(source);
    return;
  }
  // Without the Next command the paste goes straight to the Flow on a later turn, and the source
  // is not passed on. The Flow is looked up again when that turn comes.
  needs_.executor.main().post(callbacks_.bind([this] {
    if (models_.flow) models_.flow->pasteNextFromTheNotif();
  }));
}

}  // namespace tavilune::app

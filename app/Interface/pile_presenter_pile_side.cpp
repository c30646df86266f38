// The open pile's side of the presenter: its collaborators made once, and
// the presenter's members forwarded to them.
#include "app/Interface/pile_presenter_model.h"

#include "app/Features/destination_model.h"
#include "app/Features/flow_model.h"
#include "app/Interface/bar_refresh.h"
#include "app/Interface/pile_carry.h"
#include "app/Interface/pile_contents.h"
#include "app/Interface/pile_drags.h"
#include "app/Interface/pile_finding.h"
#include "app/Interface/pile_hits.h"
#include "app/Interface/pile_opening.h"
#include "app/Interface/pile_rebuild.h"
#include "app/Interface/pile_scrolling.h"
#include "app/Interface/pile_side.h"
#include "app/Interface/shape_chooser.h"
#include "app/Interface/yes_key.h"

namespace tavilune::app {

PileParts::PileParts() = default;
// Kept out of line because std::unique_ptr members can only be deleted where their types are
// complete, and the headers for those types are included in this file.
PileParts::~PileParts() = default;

// Builds the pile's collaborators around one record. Until this has run the pointers are null, and
// the forwarding members below go through them unchecked, so makePileSide() has to come before any
// call to those.
void PileParts::make(std::unique_ptr<PileSide> record) {
  // Stored first because each collaborator below is handed *side. The record lives on the heap, so
  // its address stays the same when ownership moves here. A second make() would delete the record
  // that the earlier collaborators were built on.
  side = std::move(record);
  // The collaborators appear one at a time: while PileOpening is being made, contents through
  // rebuild are still null in the parts the record names. A constructor must therefore not reach
  // for a sibling; that has to wait until make() is done.
  opening = std::make_unique<PileOpening>(*side);
  contents = std::make_unique<PileContents>(*side);
  scrolling = std::make_unique<PileScrolling>(*side);
  hits = std::make_unique<PileHits>(*side);
  carry = std::make_unique<PileCarry>(*side);
  drags = std::make_unique<PileDrags>(*side);
  finding = std::make_unique<PileFinding>(*side);
  rebuild = std::make_unique<PileRebuild>(*side);
}

// Gathers what the collaborators need from the presenter into one PileSide and gives it to pile_
// to own. The record names pile_ itself as its parts, which is how one collaborator can reach
// another.
void PilePresenterModel::makePileSide() {
  // The hooks capture this, so the presenter must stay at its address for as long as they can be
  // called. They look up panel_, bar_, forwardHooks_ and connections_ when called, not when made,
  // so a panel callback set or changed later is the one that runs. The parts of bar_ they go
  // through must exist by the time of the first call.
  pile_.make(std::make_unique<PileSide>(PileSide{
      .metrics = needs_.metrics,
      .executor = needs_.executor,
      .journal = needs_.journal,
      .measurer = needs_.measurer,
      .detector = needs_.detector,
      .movesPieces = needs_.movesPieces,
      .optionIsDown = needs_.optionIsDown,
      .models = models_,
      .published = state_,
      .pileState = pileState,
      .presenter = *this,
      .parts = pile_,
      .hooks =
          PileSide::Hooks{
              .publish = [this](const std::function<void(State&)>& change) { publish(change); },
              .onIntent = [this](const Intent& intent) { panel_.onIntent(intent); },
              .onWillOpen = [this] { panel_.onWillOpen(); },
              .onDidClose = [this] { panel_.onDidClose(); },
              .windowSizes = [this] { return panel_.windowSizes(); },
              .onMenu = [this] { panel_.onMenu(); },
              .panelTakesEscape = [this] { return static_cast<bool>(panel_.onEscapeKey); },
              .onEscapeKey = [this] { panel_.onEscapeKey(); },
              .onForward = [this](const kit::ForwardHit& hit) { forwardHooks_.onForward(hit); },
              .onFillForward = [this] { connections_->onFillForward(); },
              .onForwardLeft = [this] { connections_->onForwardLeft(); },
              .destinationShortcut =
                  [this] {
                    // Without connections_ the shortcut does nothing.
                    if (connections_) connections_->destinations.handleShortcut();
                  },
              .shapeChoice = [this] { return bar_.shapes->choice(); },
              .choosesAShape = [this] { return bar_.shapes->isChoosing(); },
              .forgetTheShape = [this] { bar_.shapes->forget(); },
              .named = [this](const core::EntryView& view) { return bar_.refresh->named(view); },
              .records = [this]() -> const kit::RecordsBoard& { return bar_.refresh->records(); },
              .extras = [this]() -> const kit::NotifExtras& { return bar_.refresh->extras(); },
              .yesKeyHeld = [this] { return bar_.yesKey->held(); },
          },
  }));
}

// Opening and closing.
void PilePresenterModel::perform(const Intent& intent) { pile_.opening->perform(intent); }
// From here down the members only pass calls on, so a change to how the open pile behaves belongs
// in the collaborator named in the call.
void PilePresenterModel::openPile(const std::string& by, bool finding) { pile_.opening->open(by, finding); }
void PilePresenterModel::closePile(const std::string& reason, bool animated) {
  pile_.opening->close(reason, animated);
}
void PilePresenterModel::setSide(kit::NotifPlacement::Side side) { pile_.opening->setSide(side); }
void PilePresenterModel::setEnds(kit::PileScene::Ends ends) { pile_.opening->setEnds(ends); }

// What the pile holds.
void PilePresenterModel::readFlow() { pile_.contents->read(); }
bool PilePresenterModel::isDone(const std::string& id) const { return pile_.contents->isDone(id); }
// Returns a list of its own, whereas the item lists below are references into the contents and
// last no longer than what they refer to.
std::vector<std::string> PilePresenterModel::waitingIDs() const { return pile_.contents->waitingIDs(); }
const std::vector<kit::PileItem>& PilePresenterModel::waitingItems() const { return pile_.contents->waitingItems(); }
const std::optional<kit::PileItem>& PilePresenterModel::nextItem() const { return pile_.contents->nextItem(); }
const std::vector<kit::PileItem>& PilePresenterModel::doneItems() const { return pile_.contents->doneItems(); }
const kit::PileRows& PilePresenterModel::rows() const { return pile_.contents->rows(); }

// Scrolling.
void PilePresenterModel::scrolled(double delta, bool precise) { pile_.scrolling->scrolled(delta, precise); }
const kit::PileScroll& PilePresenterModel::scroll() const { return pile_.scrolling->scroll(); }
void PilePresenterModel::scrollBy(int64_t places, const std::string& source) {
  pile_.scrolling->scrollBy(places, source);
}
void PilePresenterModel::backToNext(const std::string& source) { pile_.scrolling->backToNext(source); }
void PilePresenterModel::settle(const std::string& source) { pile_.scrolling->settle(source); }

// Pointing, clicks and Escape.
void PilePresenterModel::handle(const kit::PilePointer::Event& event, double at) { pile_.hits->handle(event, at); }
void PilePresenterModel::activate(const kit::PileHit& hit) { pile_.hits->activate(hit); }
void PilePresenterModel::escapeKeyPressed() { pile_.hits->escapeKeyPressed(); }
void PilePresenterModel::escape() { pile_.hits->escape(); }
const std::optional<std::string>& PilePresenterModel::pointed() const { return pile_.hits->pointed(); }
void PilePresenterModel::journalMove(const std::string& name, const std::optional<kit::Refusal>& refused,
                                     const std::optional<std::string>& by) {
  pile_.hits->journalMove(name, refused, by);
}

// Carrying.
bool PilePresenterModel::isCarrying() const { return pile_.carry->carry().has_value(); }
void PilePresenterModel::carryTick(ui::Point at, double time) { pile_.carry->tick(at, time); }

// Drags.
bool PilePresenterModel::hasLeftThePile(ui::Point at) const { return pile_.drags->hasLeftThePile(at); }
// The result can be empty, so a caller checks it before using the drag.
std::optional<PilePresenterModel::DragOut> PilePresenterModel::dragOut(const std::string& id) {
  return pile_.drags->dragOut(id);
}
void PilePresenterModel::draggedBackOver(std::optional<ui::Point> at) { pile_.drags->draggedBackOver(at); }
bool PilePresenterModel::dropBack() { return pile_.drags->dropBack(); }
// In the privacy test a drag that was dropped back ends with taken false, and one that left for
// good ends with taken true.
void PilePresenterModel::dragOutEnded(const std::string& id, bool taken) { pile_.drags->dragOutEnded(id, taken); }
void PilePresenterModel::dragOver(std::optional<ui::Point> at, std::optional<kit::PileItem> preview) {
  // The preview arrives by value and is moved on, which spares a second copy of the item.
  pile_.drags->dragOver(at, std::move(preview));
}
bool PilePresenterModel::dropInPlace(const std::vector<Dropped>& dropped) { return pile_.drags->dropInPlace(dropped); }
bool PilePresenterModel::takesDrops() const { return pile_.drags->takesDrops(); }
bool PilePresenterModel::dropAtTheEnd(const std::vector<Dropped>& dropped) {
  return pile_.drags->dropAtTheEnd(dropped);
}
void PilePresenterModel::dropNotRead(bool inPlace) { pile_.drags->dropNotRead(inPlace); }

// Finding.
void PilePresenterModel::startFinding() { pile_.finding->start(); }
void PilePresenterModel::find(const std::string& query) { pile_.finding->find(query); }
void PilePresenterModel::stopFinding(bool giveBack) { pile_.finding->stop(giveBack); }
void PilePresenterModel::takeFirstFound(bool pastes) { pile_.finding->takeFirstFound(pastes); }

// The scene.
kit::PileScene PilePresenterModel::currentScene() const { return pile_.rebuild->scene(); }
void PilePresenterModel::rebuild(std::optional<ui::Curve> animation) { pile_.rebuild->rebuild(animation); }
// An overload apart from opening() without arguments, which gives the spring. This one returns a
// whole State for the side and ends asked about, or nothing, so the result must be checked.
std::optional<PilePresenterModel::State> PilePresenterModel::opening(kit::NotifPlacement::Side side,
                                                                     kit::PileScene::Ends ends) const {
  return pile_.rebuild->opening(side, ends);
}

}  // namespace tavilune::app

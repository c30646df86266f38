// Dragging copies out of the pile into other applications and back, and
// dropping data from other applications onto a place of the pile.
#include "app/Interface/pile_presenter_model.h"

#include <algorithm>

#include "app/Features/flow_model.h"
#include "app/Services/paste_flow_store.h"

namespace tavilune::app {

using Carry = kit::PileScene::Carry;

// True only for a lifted card. A preview of foreign data has no row and so never counts as
// leaving.
bool PilePresenterModel::hasLeftThePile(ui::Point at) const {
  const std::optional<kit::PileLayout>& pile = state_.value().pile;
  return pileState == PileState::open && carry_ && carry_->row && pile &&
         pile->hasLeft(at, metrics().gesture.carryLeaves);
}

// Gathers what a drag needs without changing the pile; handOver() makes the switch. A missing
// picture gives a null one and doesn't stop the drag, while a missing payload does. The grip is
// the one liftCard() stored.
std::optional<PilePresenterModel::DragOut> PilePresenterModel::dragOut(const std::string& id) {
  if (!models_.flow) return std::nullopt;
  const kit::PileRow* row = rowWithID(id);
  if (!row || !row->item()) return std::nullopt;
  if (!row->item()->canBeCarried()) return std::nullopt;
  auto payload = models_.flow->dragPayload(id);
  if (!payload) return std::nullopt;
  const auto& pictures = state_.value().pictures;
  const auto picture = pictures.find(id);
  return DragOut{.payload = std::move(*payload),
                 .item = *row->item(),
                 .picture = picture == pictures.end() ? nullptr : picture->second,
                 .grab = grab_};
}

// The carry ends here, but the id stays in draggedOut_ until dragOutEnded(). That is how
// draggedBackOver() knows the card if it returns.
void PilePresenterModel::handOver(const std::string& id) {
  carry_.reset();
  carryScrolls_.reset();
  draggedOut_ = id;
  tellTheTapAboutEscape();
  needs_.journal.record("pile.intent", {{"name", "carry.out"}});
  rebuild(ui::Curve::easeInOut(metrics().motion.reduced));
}

// No point means the drag has left the pile again: the gap closes, yet draggedOut_ stays set so
// the card can come back once more.
void PilePresenterModel::draggedBackOver(std::optional<ui::Point> at) {
  if (pileState != PileState::open || !draggedOut_) return;
  const kit::PileRow* row = rowWithID(*draggedOut_);
  if (!row) return;
  if (!at) {
    if (!carry_) return;
    carry_.reset();
    rebuild(ui::Curve::easeInOut(metrics().motion.reduced));
    return;
  }
  const auto among = static_cast<int64_t>(visibleOtherThan(*draggedOut_).size());
  // The candidate starts from the index and landing now shown, so aim() reports a change only
  // against what is on screen.
  Carry candidate{.row = *row,
                  .index = carry_ ? carry_->index : 0,
                  .origin = std::nullopt,
                  .preview = std::nullopt,
                  .landing = carry_ ? carry_->landing : Carry::Landing::place};
  const bool changed = aim(candidate, *at, among);
  // On first coming back there is no carry yet, so the gap must open even when aim() reports no
  // change, for instance at index 0.
  if (!changed && carry_ && carry_->row && carry_->row->id() == *draggedOut_) return;
  carry_ = std::move(candidate);
  rebuild(moving(ui::Curve::easeOut(metrics().motion.placeOpens)));
}

// True means the drop was handled here, even if land() then refused the move. draggedOut_ is left
// for dragOutEnded() to clear.
bool PilePresenterModel::dropBack() {
  if (!draggedOut_ || !carry_ || !carry_->row) return false;
  land(std::nullopt);
  return true;
}

// An end reported for any other id, or after the drag was already closed, is ignored. The flow is
// told before the refresh, so the refresh comes after whatever the flow does with the outcome.
void PilePresenterModel::dragOutEnded(const std::string& id, bool taken) {
  if (draggedOut_ != id) return;
  draggedOut_.reset();
  tellTheTapAboutEscape();
  carry_.reset();
  if (models_.flow) models_.flow->draggedOut(id, taken);
  refresh(true);
  if (pileState == PileState::open) rebuild(spring(metrics().motion.landing));
}

void PilePresenterModel::dragOver(std::optional<ui::Point> at,
                                  std::optional<kit::PileItem> preview) {
  // While a search is typed, the rows in view are not the plain pile, so no place is offered.
  if (pileState != PileState::open || !models_.store || !models_.store->isOn() || !query_.empty()) {
    return;
  }
  if (!at) {
    // A carry with a row belongs to a card of the pile, and a foreign drag leaving must not end
    // it.
    if (!carry_ || carry_->row) return;
    carry_.reset();
    rebuild(ui::Curve::easeInOut(metrics().motion.reduced));
    return;
  }
  const kit::PileMetrics& m = metrics();
  const auto places = static_cast<int64_t>(currentScene().visible().size());
  // The index is worked out even over the bar, where the landing decides instead.
  const int64_t index = kit::PileLayout::carryIndex(*at, side_, places, m);
  const std::optional<kit::PileLayout>& pile = state_.value().pile;
  const bool onTheBar = notifIsAPlace() && pile &&
                        pile->carrySpot(*at, places, m).kind == kit::PileLayout::CarrySpot::Kind::notif;
  const Carry::Landing landing = onTheBar ? Carry::Landing::notif : Carry::Landing::place;
  // Drag updates that change neither index nor landing stop here, so the running animation isn't
  // started again. The preview first given is kept as well.
  if (carry_ && !carry_->row && carry_->index == index && carry_->landing == landing) return;
  pointed_.reset();
  split_.reset();
  carry_ = Carry{.row = std::nullopt,
                 .index = index,
                 .origin = std::nullopt,
                 .preview = std::move(preview),
                 .landing = landing};
  rebuild(moving(ui::Curve::easeOut(m.motion.placeOpens)));
}

namespace {

FlowModel::Reading readingOf(const std::vector<PilePresenterModel::Dropped>& dropped) {
  FlowModel::Reading reading;
  // A type without bytes is kept with empty data, so the reading has one entry for each dropped
  // type, in the same order.
  for (const auto& d : dropped) reading.emplace_back(d.type, d.bytes ? *d.bytes : std::vector<uint8_t>{});
  return reading;
}

}  // namespace

bool PilePresenterModel::takesDrops() const { return models_.store && models_.store->isOn(); }

bool PilePresenterModel::dropAtTheEnd(const std::vector<Dropped>& dropped) {
  return models_.flow && models_.flow->addDropped(readingOf(dropped), std::nullopt, "drop");
}

void PilePresenterModel::dropNotRead(bool inPlace) {
  needs_.journal.record("drop.refused", {{"reason", "pasteboardBusy"}, {"inPlace", inPlace}});
  // A call without a point clears the preview and closes its gap.
  if (inPlace) dragOver(std::nullopt, std::nullopt);
  sayRefusal(kit::Refusal(kit::Refusal::dropNotRead));
}

// The flow can only add at the end, so the data is added first and then moved to the aimed place.
// The neighbours are noted by id beforehand, because the visible rows and positions may differ
// afterwards.
bool PilePresenterModel::dropInPlace(const std::vector<Dropped>& dropped) {
  if (!models_.flow) return false;
  FlowModel& flow = *models_.flow;
  const FlowModel::Reading reading = readingOf(dropped);
  // Without a preview the data joins at the end, as a drop on the bar does.
  if (!carry_ || carry_->row) return flow.addDropped(reading, std::nullopt, "drop");

  const std::vector<kit::PileRow> visible = visibleOtherThan(std::nullopt);
  const Carry carry = *carry_;
  carry_.reset();
  std::optional<std::string> before;
  if (carry.index < static_cast<int64_t>(visible.size())) {
    const auto items = visible[static_cast<std::size_t>(carry.index)].items();
    if (!items.empty()) before = items.front().flowID();
  }
  std::optional<std::string> after;
  if (!visible.empty() && !visible.back().items().empty()) after = visible.back().items().back().flowID();

  if (!flow.addDropped(reading, std::nullopt, "drop")) {
    // The carry is already gone, so this rebuild is what removes the preview after a failed add.
    rebuild(ui::Curve::easeInOut(metrics().motion.reduced));
    return false;
  }
  std::vector<core::EntryView> views = models_.store ? models_.store->views() : std::vector<core::EntryView>{};
  std::stable_sort(views.begin(), views.end(),
                   [](const auto& a, const auto& b) { return a.position < b.position; });
  std::optional<kit::Refusal> refused;
  if (!views.empty()) {
    // New data joins at the end, so after sorting by position the last view is taken as the added
    // one.
    const std::string added = views.back().id;
    if (carry.landing == Carry::Landing::notif) {
      scroll_.rest();
      refused = flow.setAsNext(added);
      journalMove("setAsNext", refused, "drop");
    } else {
      const std::map<std::string, uint64_t> at = positions();
      const uint64_t p = at.at(added);
      const auto positionOf = [&](const std::optional<std::string>& id) -> std::optional<uint64_t> {
        if (!id) return std::nullopt;
        const auto found = at.find(*id);
        return found == at.end() ? std::nullopt : std::optional(found->second);
      };
      if (before) {
        // In front of the copy shown at the aimed place.
        if (const auto b = positionOf(before); b && *b < p) flow.reorderEntry(added, *b);
      } else if (const auto a = positionOf(after); a && *a + 1 < p) {
        flow.reorderEntry(added, *a + 1);
      }
    }
  }
  // The journal counts places from 1, so index 0 is written as 1, and 0 is kept for the bar.
  int64_t place = carry.index + 1;
  if (carry.landing == Carry::Landing::notif) {
    const auto waiting = static_cast<int64_t>(waitingIDs().size());
    // A refused copy stays in the pile, so its place comes from the number waiting: 5 gives 4, and
    // a count below 2 still gives 1.
    place = refused ? std::max<int64_t>(waiting, 2) - 1 : 0;
  }
  needs_.journal.record("pile.intent", {{"name", "dropIn"}, {"place", place}});
  if (carry.landing == Carry::Landing::notif) {
    if (refused) sayRefusal(*refused);
    refresh(true);
  } else {
    readFlow();
    rebuild(spring(metrics().motion.landing));
  }
  return true;
}

const std::optional<std::string>& PilePresenterModel::draggedOut() const { return draggedOut_; }

}  // namespace tavilune::app

/*
 * Joins the pile to drags that cross its edge. On the way out a card's payload is prepared, the
 * carry is handed over and draggedOut_ remembers the id until the drag ends, whether the card came
 * back meanwhile or not. On the way in, data from elsewhere is held as a carry without a row,
 * aimed as it moves and then dropped at that spot. Both use the one carry held by PileCarry, and
 * whether it has a row tells them apart.
 */
#include "app/Interface/pile_drags.h"

#include <algorithm>
#include <map>

#include "app/Features/flow_model.h"
#include "app/Interface/pile_carry.h"
#include "app/Interface/pile_contents.h"
#include "app/Interface/pile_finding.h"
#include "app/Interface/pile_hits.h"
#include "app/Interface/pile_opening.h"
#include "app/Interface/pile_rebuild.h"
#include "app/Interface/pile_scrolling.h"
#include "app/Services/paste_flow_store.h"

namespace tavilune::app {

using Carry = kit::PileScene::Carry;

PileDrags::PileDrags(PileSide& side) : side_(side) {}

PileCarry& PileDrags::carrying() const { return *side_.parts.carry; }
PileContents& PileDrags::contents() const { return *side_.parts.contents; }
PileHits& PileDrags::hits() const { return *side_.parts.hits; }

// A preview has no row and therefore cannot leave.
bool PileDrags::hasLeftThePile(ui::Point at) const {
  const std::optional<Carry>& held = carrying().carry();
  const std::optional<kit::PileLayout>& pile = side_.state().pile;
  return side_.isOpen() && held && held->row && pile &&
         pile->hasLeft(at, side_.metrics.gesture.carryLeaves);
}

// Gathers what the drag needs and changes nothing in the pile; the card counts as out once it is
// handed over. A missing picture is no failure and comes back as null.
std::optional<PileDrags::DragOut> PileDrags::dragOut(const std::string& id) {
  if (!side_.models.flow) return std::nullopt;
  const kit::PileRow* row = contents().rowWithID(id);
  if (!row || !row->item()) return std::nullopt;
  if (!row->item()->canBeCarried()) return std::nullopt;
  auto payload = side_.models.flow->dragPayload(id);
  if (!payload) return std::nullopt;
  const auto& pictures = side_.state().pictures;
  const auto picture = pictures.find(id);
  return DragOut{.payload = std::move(*payload),
                 .item = *row->item(),
                 .picture = picture == pictures.end() ? nullptr : picture->second,
                 .grab = carrying().grab()};
}

void PileDrags::handOver(const std::string& id) {
  carrying().handedOut();
  // Set before the presenter and the rebuild are called, so that both find the card already out.
  draggedOut_ = id;
  side_.presenter.tellTheTapAboutEscape();
  side_.journal.record("pile.intent", {{"name", "carry.out"}});
  side_.parts.rebuild->rebuild(side_.reduced());
}

void PileDrags::draggedBackOver(std::optional<ui::Point> at) {
  const std::optional<Carry>& held = carrying().carry();
  if (!side_.isOpen() || !draggedOut_) return;
  const kit::PileRow* row = contents().rowWithID(*draggedOut_);
  if (!row) return;
  if (!at) {
    if (!held) return;
    // Away from the pile the carry goes but draggedOut_ stays, so the card can come back over it
    // again.
    carrying().letGo();
    side_.parts.rebuild->rebuild(side_.reduced());
    return;
  }
  // The dragged card is left out, as the index counts the other rows.
  const auto among = static_cast<int64_t>(carrying().visibleOtherThan(*draggedOut_).size());
  // Starts from the index and landing already held, so that aiming reports a change against what
  // is shown now.
  Carry candidate{.row = *row,
                  .index = held ? held->index : 0,
                  .origin = std::nullopt,
                  .preview = std::nullopt,
                  .landing = held ? held->landing : Carry::Landing::place};
  const bool changed = carrying().aim(candidate, *at, among);
  // The first time back there is no carry, and aiming at index 0 would report no change; the check
  // for a held row makes sure the card is shown all the same.
  if (!changed && held && held->row && held->row->id() == *draggedOut_) return;
  carrying().hold(std::move(candidate));
  side_.parts.rebuild->rebuild(side_.moving(ui::Curve::easeOut(side_.metrics.motion.placeOpens)));
}

// Lands at the last aim, as a drop brings no point here. True means the drop was dealt with, even
// when the card went back to its old place. The id stays marked until the drag itself ends.
bool PileDrags::dropBack() {
  const std::optional<Carry>& held = carrying().carry();
  if (!draggedOut_ || !held || !held->row) return false;
  carrying().land(std::nullopt);
  return true;
}

void PileDrags::dragOutEnded(const std::string& id, bool taken) {
  // The end of a drag for some other card must not clear this one.
  if (draggedOut_ != id) return;
  draggedOut_.reset();
  side_.presenter.tellTheTapAboutEscape();
  // Gives up a carry left over from hovering; after a drop back it is already empty.
  carrying().letGo();
  if (side_.models.flow) side_.models.flow->draggedOut(id, taken);
  side_.presenter.refresh(true);
  if (side_.isOpen()) side_.parts.rebuild->rebuild(side_.spring(side_.metrics.motion.landing));
}

void PileDrags::dragOver(std::optional<ui::Point> at, std::optional<kit::PileItem> preview) {
  const std::optional<Carry>& held = carrying().carry();
  // While a search is on, the rows shown are not the order of the Flow, so no place is offered.
  if (!side_.isOpen() || !side_.models.store || !side_.models.store->isOn() || !side_.parts.finding->query().empty()) {
    return;
  }
  if (!at) {
    // A carry with a row belongs to a card of the pile and is not this drag's to clear.
    if (!held || held->row) return;
    carrying().letGo();
    side_.parts.rebuild->rebuild(side_.reduced());
    return;
  }
  const kit::PileMetrics& m = side_.metrics;
  const auto places = static_cast<int64_t>(side_.parts.rebuild->scene().visible().size());
  const int64_t index = kit::PileLayout::carryIndex(*at, side_.parts.opening->side(), places, m);
  const std::optional<kit::PileLayout>& pile = side_.state().pile;
  // Away from the bar the data is given a place in every case; unlike a carried card it has no
  // landing that is nowhere.
  const bool onTheBar = contents().notifIsAPlace() && pile &&
                        pile->carrySpot(*at, places, m).kind == kit::PileLayout::CarrySpot::Kind::notif;
  const Carry::Landing landing = onTheBar ? Carry::Landing::notif : Carry::Landing::place;
  // The same spot again needs no rebuild, which keeps a resting pointer from starting the
  // animation anew.
  if (held && !held->row && held->index == index && held->landing == landing) return;
  side_.parts.hits->letGo();
  carrying().hold(Carry{.row = std::nullopt,
                     .index = index,
                     .origin = std::nullopt,
                     .preview = std::move(preview),
                     .landing = landing});
  side_.parts.rebuild->rebuild(side_.moving(ui::Curve::easeOut(m.motion.placeOpens)));
}

namespace {

FlowModel::Reading readingOf(const std::vector<PileDrags::Dropped>& dropped) {
  FlowModel::Reading reading;
  // Missing bytes become an empty list, so the type is still passed on.
  for (const auto& d : dropped) reading.emplace_back(d.type, d.bytes ? *d.bytes : std::vector<uint8_t>{});
  return reading;
}

}  // namespace

bool PileDrags::takesDrops() const { return side_.models.store && side_.models.store->isOn(); }

bool PileDrags::dropAtTheEnd(const std::vector<Dropped>& dropped) {
  return side_.models.flow && side_.models.flow->addDropped(readingOf(dropped), std::nullopt, "drop");
}

void PileDrags::dropNotRead(bool inPlace) {
  side_.journal.record("drop.refused", {{"reason", "pasteboardBusy"}, {"inPlace", inPlace}});
  // Having no point clears the preview left at the aimed place.
  if (inPlace) dragOver(std::nullopt, std::nullopt);
  hits().sayRefusal(kit::Refusal(kit::Refusal::dropNotRead));
}

// The data is added to the Flow first and moved to the aimed place afterwards. The result says
// whether it was added: a refusal to make it the next copy is told to the user, yet the drop still
// counts as taken.
bool PileDrags::dropInPlace(const std::vector<Dropped>& dropped) {
  if (!side_.models.flow) return false;
  FlowModel& flow = *side_.models.flow;
  const FlowModel::Reading reading = readingOf(dropped);
  const std::optional<Carry>& held = carrying().carry();
  // Without a preview the data joins at the end, as a drop on the bar does.
  if (!held || held->row) return flow.addDropped(reading, std::nullopt, "drop");

  const std::vector<kit::PileRow> visible = carrying().visibleOtherThan(std::nullopt);
  // A copy, because held refers to the very carry that is emptied on the next line.
  const Carry carry = *held;
  carrying().letGo();
  // The neighbours are kept by id, since positions can change once the data has been added.
  std::optional<std::string> before;
  if (carry.index < static_cast<int64_t>(visible.size())) {
    const auto items = visible[static_cast<std::size_t>(carry.index)].items();
    if (!items.empty()) before = items.front().flowID();
  }
  std::optional<std::string> after;
  if (!visible.empty() && !visible.back().items().empty()) after = visible.back().items().back().flowID();

  if (!flow.addDropped(reading, std::nullopt, "drop")) {
    side_.parts.rebuild->rebuild(side_.reduced());
    return false;
  }
  std::vector<core::EntryView> views = side_.models.store ? side_.models.store->views() : std::vector<core::EntryView>{};
  // Sorted by position so that the last view is the copy just added at the end.
  std::stable_sort(views.begin(), views.end(),
                   [](const auto& a, const auto& b) { return a.position < b.position; });
  std::optional<kit::Refusal> refused;
  if (!views.empty()) {
    const std::string added = views.back().id;
    if (carry.landing == Carry::Landing::notif) {
      side_.parts.scrolling->rest();
      refused = flow.setAsNext(added);
      hits().journalMove("setAsNext", refused, "drop");
    } else {
      const std::map<std::string, uint64_t> at = contents().positions();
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
        // Past the last row in view. If its last copy is at 4 and the new one at 10, the new one
        // goes to 5; if it is at 5 already, nothing moves.
        flow.reorderEntry(added, *a + 1);
      }
    }
  }
  int64_t place = carry.index + 1;
  if (carry.landing == Carry::Landing::notif) {
    const auto waiting = static_cast<int64_t>(contents().waitingIDs().size());
    // A refused copy stays last, counted from 0 at the bar: with 4 waiting, itself among them,
    // that is 3. The floor of 2 keeps a refused copy from being told as 0, which stands for the
    // bar.
    place = refused ? std::max<int64_t>(waiting, 2) - 1 : 0;
  }
  side_.journal.record("pile.intent", {{"name", "dropIn"}, {"place", place}});
  if (carry.landing == Carry::Landing::notif) {
    if (refused) hits().sayRefusal(*refused);
    side_.presenter.refresh(true);
  } else {
    // The rows are read anew before the rebuild, so the dropped copy is among them.
    contents().read();
    side_.parts.rebuild->rebuild(side_.spring(side_.metrics.motion.landing));
  }
  return true;
}

}  // namespace tavilune::app

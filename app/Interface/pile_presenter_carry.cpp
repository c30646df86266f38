// Carrying a card in the pile and landing it, the pile scrolling while a
// card is held near an end, and the pile's handle.
#include "app/Interface/pile_presenter_model.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/Features/flow_model.h"
#include "app/Services/paste_flow_store.h"

namespace tavilune::app {

using Carry = kit::PileScene::Carry;

// Maps each entry's id to its position, read afresh from the store at every call. Should an id
// occur twice, try_emplace keeps the first view's position. Without a store the map is empty,
// which callers see as an entry that can't be found.
std::map<std::string, uint64_t> PilePresenterModel::positions() const {
  std::map<std::string, uint64_t> at;
  if (!models_.store) return at;
  for (const core::EntryView& view : models_.store->views()) at.try_emplace(view.id, view.position);
  return at;
}

// Returns copies, because the scene they come from is a local that ends with this call. Passing no
// id keeps every visible row, which is how a drop from outside counts its places.
std::vector<kit::PileRow> PilePresenterModel::visibleOtherThan(
    const std::optional<std::string>& id) const {
  const kit::PileScene scene = currentScene();
  std::vector<kit::PileRow> rows;
  for (const kit::PileRow& row : scene.visible()) {
    if (!id || row.id() != *id) rows.push_back(row);
  }
  return rows;
}

// The pointer leads into rows_ and holds only while that vector is unchanged, so copy the row
// before anything that may replace the rows.
const kit::PileRow* PilePresenterModel::rowWithID(const std::string& id) const {
  const auto found =
      std::find_if(rows_.begin(), rows_.end(), [&](const kit::PileRow& row) { return row.id() == id; });
  return found == rows_.end() ? nullptr : &*found;
}

bool PilePresenterModel::notifIsAPlace() const {
  return nextItem_.has_value() && !formSays().has_value();
}

// Starts a carry only when the card has both a slot in the current layout and a place among the
// visible rows: the slot gives the grip, the place gives the starting index. Every check comes
// before the first change, so a refused lift leaves the state alone.
void PilePresenterModel::liftCard(const std::string& id, ui::Point at) {
  const kit::PileRow* row = rowWithID(id);
  // Decks and single fields of a record stay where they are.
  if (!row || !row->item()) return;
  if (!row->item()->canBeCarried()) return;
  const std::optional<kit::PileLayout>& pile = state_.value().pile;
  if (!pile) return;
  const auto slot = std::find_if(pile->slots.begin(), pile->slots.end(),
                                 [&](const kit::PileSlot& s) { return s.id == id; });
  if (slot == pile->slots.end()) return;
  const kit::PileScene scene = currentScene();
  const std::span<const kit::PileRow> visible = scene.visible();
  const auto inView = std::find_if(visible.begin(), visible.end(),
                                   [&](const kit::PileRow& r) { return r.id() == id; });
  if (inView == visible.end()) return;
  pointed_.reset();
  split_.reset();
  // The grip is the pointer's offset inside the slot. Its vertical part is capped 4 short of
  // carryingHeight: with a height of 40, a grip 50 down the slot is kept as 36, so the pointer
  // stays within that height.
  grab_ = ui::Vector{at.x - slot->frame.x,
                     std::min(at.y - slot->frame.y, metrics().places.carryingHeight - 4)};
  // The index is taken with the card still in the list. Once the card is left out, the same number
  // names the gap it came from, so a carry that never moves aims at its own place.
  carry_ = Carry{.row = *row,
                 .index = inView - visible.begin(),
                 .origin = ui::Point{at.x - grab_.dx, at.y - grab_.dy},
                 .preview = std::nullopt,
                 .landing = Carry::Landing::place};
  needs_.journal.record("pile.intent", {{"name", "carry"}});
  rebuild(moving(ui::Curve::easeOut(metrics().motion.lift)));
}

// Updates the given carry and tells whether what is shown must change. It also leaves the reason
// for a useless spot in carryLandsNowhere_, which land() journals later. Outside a real place the
// index keeps its last value.
bool PilePresenterModel::aim(Carry& carry, ui::Point at, int64_t among) {
  const Carry was = carry;
  const std::optional<kit::PileLayout>& pile = state_.value().pile;
  if (!pile) {
    carry.index = kit::PileLayout::carryIndex(at, side_, among, metrics());
    carry.landing = Carry::Landing::place;
  } else {
    const kit::PileLayout::CarrySpot spot = pile->carrySpot(at, among, metrics());
    switch (spot.kind) {
      case kit::PileLayout::CarrySpot::Kind::place:
        carry.landing = Carry::Landing::place;
        carry.index = spot.index;
        break;
      case kit::PileLayout::CarrySpot::Kind::notif:
        carry.landing = notifIsAPlace() ? Carry::Landing::notif : Carry::Landing::nowhere;
        if (!notifIsAPlace()) carryLandsNowhere_ = "notAPlace";
        break;
      case kit::PileLayout::CarrySpot::Kind::end:
        carry.landing = Carry::Landing::nowhere;
        carryLandsNowhere_ = "end";
        break;
      case kit::PileLayout::CarrySpot::Kind::nowhere:
        carry.landing = Carry::Landing::nowhere;
        carryLandsNowhere_ = "nowhere";
        break;
    }
  }
  // A differing index counts only while the card aims at a place, since the other landings don't
  // use it.
  return carry.landing != was.landing ||
         (carry.landing == Carry::Landing::place && carry.index != was.index);
}

// A carry without a row is a preview of data from another application and is not moved here. The
// card itself is left out of the count, so the index refers to the remaining rows, just as
// reorder() reads it.
void PilePresenterModel::moveCard(ui::Point to, double time) {
  if (!carry_ || !carry_->row) return;
  Carry carry = *carry_;
  const auto among = static_cast<int64_t>(visibleOtherThan(carry.row->id()).size());
  const bool changed = aim(carry, to, among);
  carry.origin = ui::Point{to.x - grab_.dx, to.y - grab_.dy};
  carry_ = std::move(carry);
  // The card follows the pointer; the gap opens with a short animation.
  rebuild(changed ? std::optional(moving(ui::Curve::easeOut(metrics().motion.placeOpens)))
                  : std::nullopt);
  carryNearAnEnd(to, time);
}

// Each call to carryNearAnEnd() scrolls one step at most, so a card held still needs these ticks
// to keep the pile moving.
void PilePresenterModel::carryTick(ui::Point at, double time) {
  if (carry_ && carry_->row) carryNearAnEnd(at, time);
}

void PilePresenterModel::carryNearAnEnd(ui::Point at, double time) {
  const std::optional<kit::PileLayout>& pile = state_.value().pile;
  if (!pile || !carry_) return;
  const kit::PileMetrics& m = metrics();
  // Depth grows from the bar into the pile, whichever side the pile opens to. Opening upwards, a y
  // of -30 is a depth of 30; otherwise the bar's height is taken off first.
  const double depth = side_ == kit::NotifPlacement::Side::up ? -at.y : at.y - m.notif.height;
  int64_t direction = 0;
  // With a reach of 400 and a moreHeight of 20, a depth over 360 scrolls onwards and one under 20
  // scrolls back, each only while there is somewhere left to go.
  if (depth > pile->reach - 2 * m.places.moreHeight && scroll_.place() < scroll_.limit()) {
    direction = 1;
  } else if (depth < m.places.moreHeight && scroll_.place() > 0) {
    direction = -1;
  } else {
    // Leaving the end zone, or reaching the limit, forgets the timing, so the next approach starts
    // slowly again.
    carryScrolls_.reset();
    return;
  }
  // The first call near an end only starts the clock. A card merely passing through therefore
  // doesn't scroll the pile.
  if (!carryScrolls_) {
    carryScrolls_ = CarryScrolls{.since = time, .last = time};
    return;
  }
  const double interval = time - carryScrolls_->since > m.gesture.carryScrollFastAfter
                              ? m.gesture.carryScrollFast
                              : m.gesture.carryScrollSlow;
  if (time - carryScrolls_->last < interval) return;
  carryScrolls_->last = time;
  scroll_.step(direction);
  rebuild(moving(ui::Curve::easeOut(m.motion.settle)));
  journalScroll("carry");
}

// With a point the carry is aimed once more, as the release may lie elsewhere than the last move.
// Without one the last aim stands, which is what dropBack() relies on.
void PilePresenterModel::land(std::optional<ui::Point> at) {
  if (!carry_ || !carry_->row || !carry_->row->item()) return;
  const kit::PileItem item = *carry_->row->item();
  if (!models_.flow || !models_.store) return;
  const std::vector<kit::PileRow> among = visibleOtherThan(item.id);
  Carry carry = *carry_;
  if (at) aim(carry, *at, static_cast<int64_t>(among.size()));
  // The item and the carry were copied above because this reset destroys the originals. It comes
  // before the branches so that their rebuilds no longer see a held card.
  carry_.reset();
  carryScrolls_.reset();
  const ui::Curve landing = spring(metrics().motion.landing);
  switch (carry.landing) {
    case Carry::Landing::nowhere:
      needs_.journal.record(
          "pile.intent", {{"name", "reorder"}, {"moved", false}, {"why", carryLandsNowhere_}});
      rebuild(landing);
      return;
    case Carry::Landing::notif: {
      const std::string id = item.flowID();
      pointed_.reset();
      stopFinding(false);
      scroll_.rest();
      const std::optional<kit::Refusal> refused = makeNext(id);
      journalMove("setAsNext", refused, "carry");
      if (refused) sayRefusal(*refused);
      refresh(true);
      return;
    }
    case Carry::Landing::place:
      reorder(item, carry.index, among);
      return;
  }
}

// Turns an index among the visible rows into a position in the store. The two differ, because a
// row can hold several copies and the view may show only part of the pile.
void PilePresenterModel::reorder(const kit::PileItem& item, int64_t index,
                                 const std::vector<kit::PileRow>& among) {
  const ui::Curve landing = spring(metrics().motion.landing);
  // For outcomes that need no message: the card springs back and only the journal learns why.
  const auto refuse = [&](std::string_view why) {
    needs_.journal.record("pile.intent", {{"name", "reorder"}, {"moved", false}, {"why", why}});
    rebuild(landing);
  };
  const auto refuseAndSay = [&](const kit::Refusal& refusal) {
    journalMove("reorder", refusal, std::nullopt);
    sayRefusal(refusal);
    rebuild(landing);
  };
  const std::map<std::string, uint64_t> at = positions();
  const auto fromAt = at.find(item.id);
  if (fromAt == at.end()) return refuseAndSay(kit::Refusal::notMovedNoLongerWaits);
  const uint64_t from = fromAt->second;
  std::optional<uint64_t> target;
  // In front of the copy shown at that place, which moves back.
  if (index < static_cast<int64_t>(among.size())) {
    const std::span<const kit::PileItem> items = among[static_cast<std::size_t>(index)].items();
    if (!items.empty()) {
      if (const auto to = at.find(items.front().flowID()); to != at.end()) {
        // The target counts positions with the card already taken out. Moving from 2 to in front
        // of 5 gives 4, since 5 moves up by one; moving from 5 to in front of 2 gives 2.
        target = from < to->second ? to->second - 1 : to->second;
      }
    }
  }
  // Past the last row in view: right after its last copy.
  if (!target) {
    if (among.empty() || among.back().items().empty()) return refuse("onlyPlace");
    const auto to = at.find(among.back().items().back().flowID());
    if (to == at.end()) return refuse("onlyPlace");
    // From 2, past a last copy at 5, the target is 5, because that copy moves up to 4. From 7 it
    // is 6.
    target = from < to->second ? to->second : to->second + 1;
  }
  // Checked before the running fill, so putting a card back where it was never shows a refusal.
  if (*target == from) return refuse("samePlace");
  if (const auto run = models_.flow->runHoldingTheNextCopy(); run && *run == kit::FlowRun::fill) {
    return refuseAndSay(kit::Refusal::notMovedWhileRunning(kit::FlowRun::fill));
  }
  models_.flow->reorderEntry(item.id, *target);
  // Success is judged by reading the positions again: an entry still at its old position counts as
  // not moved.
  const std::map<std::string, uint64_t> after = positions();
  if (const auto still = after.find(item.id); still != after.end() && still->second == from) {
    return refuseAndSay(kit::Refusal::notMoved);
  }
  needs_.journal.record("pile.intent", {{"name", "reorder"}, {"moved", true}});
  readFlow();
  rebuild(landing);
}

void PilePresenterModel::putCardBack() {
  carry_.reset();
  carryScrolls_.reset();
  needs_.journal.record("pile.intent", {{"name", "carry.back"}});
  rebuild(spring(metrics().motion.landing));
}

// handleFrom_ doubles as the sign that a drag is under way. When there is nothing to scroll it
// stays unset, and moveHandle() and endHandle() then do nothing.
void PilePresenterModel::beginHandle() {
  if (scroll_.limit() <= 0 && scroll_.position() == 0) return;
  settleTimer_.reset();
  pointed_.reset();
  split_.reset();
  handleFrom_ = scroll_.position();
}

// The vector is the whole way since the drag began, not since the last call, because it is always
// added to the starting position.
void PilePresenterModel::moveHandle(ui::Vector by) {
  if (!handleFrom_) return;
  const double dy = side_ == kit::NotifPlacement::Side::up ? by.dy : -by.dy;
  // With 40 per place, a drag of 100 is 2.5 places.
  const double delta = dy / metrics().gesture.scrollPerPlace;
  if (needs_.movesPieces()) {
    // The pile follows the hand, a little past either end.
    scroll_.drag(*handleFrom_, delta);
    rebuild(std::nullopt);
    return;
  }
  // When pieces don't move, the pile jumps by whole places: starting at 1, a delta of 2.5 gives
  // 3.5, which rounds to 4.
  const double target = std::round(*handleFrom_ + delta);
  // Converting an infinite or NaN value to an integer is undefined, so such a target is dropped
  // before the cast.
  if (!std::isfinite(target)) return;
  const auto whole = static_cast<int64_t>(target);
  if (whole == scroll_.place()) return;
  scroll_.step(whole - scroll_.place());
  rebuild(ui::Curve::easeInOut(metrics().motion.reduced));
}

void PilePresenterModel::endHandle() {
  if (!handleFrom_) return;
  handleFrom_.reset();
  settle("drag");
}

}  // namespace tavilune::app

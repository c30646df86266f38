/*
 * Takes a card from the pointer's grip to its new place in the Flow. A lift fills carry_ and
 * grab_, moves aim the carry again and may scroll the pile, and landing clears the carry before it
 * reorders the Flow, makes the copy the next one or lets the card go back. The changes are shown
 * through a rebuild, so state is set first and the rebuild comes after. Landing needs a carry that
 * holds a row; a drag's preview has none and passes through these methods untouched. The handle is
 * a separate path that lives on handleFrom_ alone.
 */
#include "app/Interface/pile_carry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <span>

#include "app/Features/flow_model.h"
#include "app/Interface/pile_contents.h"
#include "app/Interface/pile_hits.h"
#include "app/Interface/pile_opening.h"
#include "app/Interface/pile_rebuild.h"
#include "app/Interface/pile_scrolling.h"
#include "app/Services/paste_flow_store.h"

namespace tavilune::app {

PileCarry::PileCarry(PileSide& side) : side_(side) {}

PileContents& PileCarry::contents() const { return *side_.parts.contents; }
PileScrolling& PileCarry::scrolling() const { return *side_.parts.scrolling; }
PileHits& PileCarry::hits() const { return *side_.parts.hits; }

std::vector<kit::PileRow> PileCarry::visibleOtherThan(const std::optional<std::string>& id) const {
  const kit::PileScene scene = side_.parts.rebuild->scene();
  std::vector<kit::PileRow> rows;
  for (const kit::PileRow& row : scene.visible()) {
    if (!id || row.id() != *id) rows.push_back(row);
  }
  return rows;
}

// Clears without a rebuild: the caller still has to mark the card as dragged out and then rebuilds
// once for both changes.
void PileCarry::handedOut() {
  carry_.reset();
  scrolls_.reset();
}

// The carry changes after the last check has passed, so a lift that is refused leaves an earlier
// state as it was. The card needs both a slot in the layout, which gives its frame, and a row in
// view, which gives its index.
void PileCarry::lift(const std::string& id, ui::Point at) {
  const kit::PileRow* row = contents().rowWithID(id);
  // Decks and single fields of a record stay where they are.
  if (!row || !row->item()) return;
  if (!row->item()->canBeCarried()) return;
  const std::optional<kit::PileLayout>& pile = side_.state().pile;
  if (!pile) return;
  const auto slot = std::find_if(pile->slots.begin(), pile->slots.end(),
                                 [&](const kit::PileSlot& s) { return s.id == id; });
  if (slot == pile->slots.end()) return;
  // A span owns nothing, so the scene stays in a local for as long as its rows are searched.
  const kit::PileScene scene = side_.parts.rebuild->scene();
  const std::span<const kit::PileRow> visible = scene.visible();
  const auto inView = std::find_if(visible.begin(), visible.end(),
                                   [&](const kit::PileRow& r) { return r.id() == id; });
  if (inView == visible.end()) return;
  side_.parts.hits->letGo();
  // The hold is capped to stay inside the height a carried card has. If carryingHeight were 40, a
  // hold 60 below the top would count as 36.
  grab_ = ui::Vector{at.x - slot->frame.x,
                     std::min(at.y - slot->frame.y, side_.metrics.places.carryingHeight - 4)};
  // The index is counted with the card still among the rows, yet it also fits the list without it:
  // of a, b, c, d the card b has index 1, and among a, c, d index 1 is in front of c, which is
  // where b came from.
  carry_ = Carry{.row = *row,
                 .index = inView - visible.begin(),
                 .origin = ui::Point{at.x - grab_.dx, at.y - grab_.dy},
                 .preview = std::nullopt,
                 .landing = Carry::Landing::place};
  side_.journal.record("pile.intent", {{"name", "carry"}});
  side_.parts.rebuild->rebuild(side_.moving(ui::Curve::easeOut(side_.metrics.motion.lift)));
}

// Changes the landing, and the index when the landing is a place; row, origin and preview stay.
// Off a place the old index is kept. The reason for landing nowhere goes to landsNowhere_, where
// land reads it for the journal.
bool PileCarry::aim(Carry& carry, ui::Point at, int64_t among) {
  const Carry was = carry;
  const std::optional<kit::PileLayout>& pile = side_.state().pile;
  if (!pile) {
    carry.index = kit::PileLayout::carryIndex(at, side_.parts.opening->side(), among, side_.metrics);
    carry.landing = Carry::Landing::place;
  } else {
    const kit::PileLayout::CarrySpot spot = pile->carrySpot(at, among, side_.metrics);
    switch (spot.kind) {
      case kit::PileLayout::CarrySpot::Kind::place:
        carry.landing = Carry::Landing::place;
        carry.index = spot.index;
        break;
      case kit::PileLayout::CarrySpot::Kind::notif:
        carry.landing = contents().notifIsAPlace() ? Carry::Landing::notif : Carry::Landing::nowhere;
        if (!contents().notifIsAPlace()) landsNowhere_ = "notAPlace";
        break;
      case kit::PileLayout::CarrySpot::Kind::end:
        carry.landing = Carry::Landing::nowhere;
        landsNowhere_ = "end";
        break;
      case kit::PileLayout::CarrySpot::Kind::nowhere:
        carry.landing = Carry::Landing::nowhere;
        landsNowhere_ = "nowhere";
        break;
    }
  }
  // An index counts just for a place. Going from past the end to far outside changes the reason
  // but not the landing, so it gives false and opens no gap.
  return carry.landing != was.landing ||
         (carry.landing == Carry::Landing::place && carry.index != was.index);
}

void PileCarry::move(ui::Point to, double time) {
  if (!carry_ || !carry_->row) return;
  // Works on a copy and stores it whole before the rebuild.
  Carry carry = *carry_;
  const auto among = static_cast<int64_t>(visibleOtherThan(carry.row->id()).size());
  const bool changed = aim(carry, to, among);
  carry.origin = ui::Point{to.x - grab_.dx, to.y - grab_.dy};
  carry_ = std::move(carry);
  // The card follows the pointer; the gap opens with a short animation.
  side_.parts.rebuild->rebuild(changed ? std::optional(side_.moving(ui::Curve::easeOut(side_.metrics.motion.placeOpens)))
                  : std::nullopt);
  nearAnEnd(to, time);
}

// Does not aim again: the card keeps its index while the rows scroll beneath it.
void PileCarry::tick(ui::Point at, double time) {
  if (carry_ && carry_->row) nearAnEnd(at, time);
}

void PileCarry::nearAnEnd(ui::Point at, double time) {
  const std::optional<kit::PileLayout>& pile = side_.state().pile;
  if (!pile || !carry_) return;
  const kit::PileMetrics& m = side_.metrics;
  // Depth is the distance from the bar into the pile, whichever way it opens. Upwards, y falls
  // below zero; downwards, the bar's own height comes off first.
  const double depth = side_.parts.opening->side() == kit::NotifPlacement::Side::up ? -at.y : at.y - m.notif.height;
  int64_t direction = 0;
  // The far band is two moreHeight deep and the near one a single moreHeight. At the last or first
  // place the direction has nowhere to go, and the timing is dropped as it is outside the bands.
  if (depth > pile->reach - 2 * m.places.moreHeight && scrolling().scroll().place() < scrolling().scroll().limit()) {
    direction = 1;
  } else if (depth < m.places.moreHeight && scrolling().scroll().place() > 0) {
    direction = -1;
  } else {
    scrolls_.reset();
    return;
  }
  // Entering a band starts the clock without a step, so a card that merely passes through does not
  // scroll the pile.
  if (!scrolls_) {
    scrolls_ = CarryScrolls{.since = time, .last = time};
    return;
  }
  // The pace depends on the time since the band was entered, not since the last step. With a slow
  // interval of 0.3 s, entering at 0 gives steps at about 0.3 and 0.6, until carryScrollFastAfter
  // is exceeded.
  const double interval = time - scrolls_->since > m.gesture.carryScrollFastAfter
                              ? m.gesture.carryScrollFast
                              : m.gesture.carryScrollSlow;
  if (time - scrolls_->last < interval) return;
  // Counts from the present time, so a late call makes one step and does not catch up on missed
  // ones.
  scrolls_->last = time;
  scrolling().step(direction);
  side_.parts.rebuild->rebuild(side_.moving(ui::Curve::easeOut(m.motion.settle)));
  scrolling().journal("carry");
}

// Without a point the card lands where it was last aimed, which is how a drag dropped back uses
// it.
void PileCarry::land(std::optional<ui::Point> at) {
  if (!carry_ || !carry_->row || !carry_->row->item()) return;
  const kit::PileItem item = *carry_->row->item();
  if (!side_.models.flow || !side_.models.store) return;
  const std::vector<kit::PileRow> among = visibleOtherThan(item.id);
  Carry carry = *carry_;
  if (at) aim(carry, *at, static_cast<int64_t>(among.size()));
  // The item and the carry were copied above because this empties the carry they came from.
  carry_.reset();
  scrolls_.reset();
  const ui::Curve landing = side_.spring(side_.metrics.motion.landing);
  switch (carry.landing) {
    case Carry::Landing::nowhere:
      side_.journal.record(
          "pile.intent", {{"name", "reorder"}, {"moved", false}, {"why", landsNowhere_}});
      side_.parts.rebuild->rebuild(landing);
      return;
    case Carry::Landing::notif: {
      side_.parts.hits->moveToTheFront(item.flowID(), "carry");
      return;
    }
    case Carry::Landing::place:
      reorder(item, carry.index, among);
      return;
  }
}

// Turns an index among the other rows in view into a position in the Flow. Such a position is the
// one the copy has after the move, so a copy moving later counts one less for the place it leaves.
void PileCarry::reorder(const kit::PileItem& item, int64_t index,
                                 const std::vector<kit::PileRow>& among) {
  const ui::Curve landing = side_.spring(side_.metrics.motion.landing);
  const auto refuse = [&](std::string_view why) {
    side_.journal.record("pile.intent", {{"name", "reorder"}, {"moved", false}, {"why", why}});
    side_.parts.rebuild->rebuild(landing);
  };
  const auto refuseAndSay = [&](const kit::Refusal& refusal) {
    hits().journalMove("reorder", refusal, std::nullopt);
    hits().sayRefusal(refusal);
    side_.parts.rebuild->rebuild(landing);
  };
  const std::map<std::string, uint64_t> at = contents().positions();
  const auto fromAt = at.find(item.id);
  // The copy may have left the Flow while it was held.
  if (fromAt == at.end()) return refuseAndSay(kit::Refusal::notMovedNoLongerWaits);
  const uint64_t from = fromAt->second;
  std::optional<uint64_t> target;
  // In front of the copy shown at that place, which moves back.
  if (index < static_cast<int64_t>(among.size())) {
    // A row can hold several copies; taking the first puts the card in front of the whole row.
    const std::span<const kit::PileItem> items = among[static_cast<std::size_t>(index)].items();
    if (!items.empty()) {
      if (const auto to = at.find(items.front().flowID()); to != at.end()) {
        // With a to e at 0 to 4, b moving in front of e goes from 1 to 4 - 1 = 3, giving a, c, d,
        // b, e. Moving d in front of b needs no correction and gives 1.
        target = from < to->second ? to->second - 1 : to->second;
      }
    }
  }
  // Past the last row in view: right after its last copy.
  if (!target) {
    if (among.empty() || among.back().items().empty()) return refuse("onlyPlace");
    const auto to = at.find(among.back().items().back().flowID());
    if (to == at.end()) return refuse("onlyPlace");
    // Moving b from 1 to after e at 4 gives 4, since e shifts down to 3. From behind the last copy
    // in view, the place is one past it.
    target = from < to->second ? to->second : to->second + 1;
  }
  // Checked before the run, so a card put back on its own place during a fill is not answered with
  // a refusal.
  if (*target == from) return refuse("samePlace");
  if (const auto run = side_.models.flow->runHoldingTheNextCopy(); run && *run == kit::FlowRun::fill) {
    return refuseAndSay(kit::Refusal::notMovedWhileRunning(kit::FlowRun::fill));
  }
  side_.models.flow->reorderEntry(item.id, *target);
  // Positions are read again to learn whether the move took hold; an unchanged one is told as a
  // refusal.
  const std::map<std::string, uint64_t> after = contents().positions();
  if (const auto still = after.find(item.id); still != after.end() && still->second == from) {
    return refuseAndSay(kit::Refusal::notMoved);
  }
  side_.journal.record("pile.intent", {{"name", "reorder"}, {"moved", true}});
  // The rows have to follow the new order before the rebuild shows them.
  contents().read();
  side_.parts.rebuild->rebuild(landing);
}

void PileCarry::putBack() {
  carry_.reset();
  scrolls_.reset();
  side_.journal.record("pile.intent", {{"name", "carry.back"}});
  side_.parts.rebuild->rebuild(side_.spring(side_.metrics.motion.landing));
}

void PileCarry::beginHandle() {
  // With nothing to scroll handleFrom_ stays empty, and the moves and the end that follow do
  // nothing.
  if (scrolling().scroll().limit() <= 0 && scrolling().scroll().position() == 0) return;
  scrolling().holdStill();
  side_.parts.hits->letGo();
  handleFrom_ = scrolling().scroll().position();
}

// The vector is the whole way from where the handle was taken, not the way since the last call, as
// it is added to handleFrom_ each time. Pulling towards the bar scrolls to later rows on either
// side.
void PileCarry::moveHandle(ui::Vector by) {
  if (!handleFrom_) return;
  const double dy = side_.parts.opening->side() == kit::NotifPlacement::Side::up ? by.dy : -by.dy;
  const double delta = dy / side_.metrics.gesture.scrollPerPlace;
  if (side_.movesPieces()) {
    // The pile follows the hand, a little past either end.
    scrolling().drag(*handleFrom_, delta);
    side_.parts.rebuild->rebuild(std::nullopt);
    return;
  }
  const double target = std::round(*handleFrom_ + delta);
  // Converting a NaN or an infinity to an integer is undefined, so it is stopped here.
  if (!std::isfinite(target)) return;
  const auto whole = static_cast<int64_t>(target);
  if (whole == scrolling().scroll().place()) return;
  // The step takes a difference: from 0, a pull of 1.4 places rounds to 1, and with the pile
  // already at 1 the line above returns.
  scrolling().step(whole - scrolling().scroll().place());
  side_.parts.rebuild->rebuild(side_.reduced());
}

void PileCarry::endHandle() {
  if (!handleFrom_) return;
  handleFrom_.reset();
  scrolling().settle("drag");
}

}  // namespace tavilune::app

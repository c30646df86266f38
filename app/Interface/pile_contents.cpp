/*
 * Builds what the pile shows from the store's views. Reading sorts and filters them, makes
 * numbered items, lets the records have their say, groups the result into rows and then brings the
 * scroll limit, the hits and the opened decks in line with those rows. Following the Flow or
 * opening a deck goes through the same reading, so items and rows change together. Waiting ids and
 * positions are taken from the store at the time of the call and can be newer than the rows.
 */
#include "app/Interface/pile_contents.h"

#include <algorithm>

#include "app/Features/flow_model.h"
#include "app/Interface/pile_carry.h"
#include "app/Interface/pile_hits.h"
#include "app/Interface/pile_rebuild.h"
#include "app/Interface/pile_scrolling.h"
#include "app/Services/paste_flow_store.h"
#include "kit/Interface/flow_grouping.h"
#include "kit/Interface/records_pile.h"

namespace tavilune::app {

PileContents::PileContents(PileSide& side) : side_(side) {}

// The pointers lead into the given vector, which has to stay alive and unchanged while they are
// used.
std::vector<const core::EntryView*> PileContents::inFlowOrder(const std::vector<core::EntryView>& views) {
  std::vector<const core::EntryView*> sorted;
  sorted.reserve(views.size());
  for (const auto& view : views) sorted.push_back(&view);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const core::EntryView* a, const core::EntryView* b) { return a->position < b->position; });
  return sorted;
}

kit::PileItem PileContents::pileItem(const core::EntryView& view, int64_t number, bool done) const {
  const kit::NotifItem named = side_.hooks.named(view);
  kit::PileItem made =
      kit::PileItem::waitingCopy(view.id, number, view.kind, named.kind, named.title, view.source_name, view.source_page);
  made.isDone = done;
  return made;
}

void PileContents::read() {
  // Without a store the items and rows from the last reading stay.
  if (side_.models.store == nullptr) return;
  const kit::PileMetrics& metrics = side_.metrics;
  const PasteFlowStore::State& flow = side_.models.store->state().value();
  const auto views = inFlowOrder(flow.views);
  std::vector<const core::EntryView*> waiting;
  for (const auto* view : views) {
    if (!view->consumed && !view->skipped) waiting.push_back(view);
  }

  // Numbers go on after the copies pasted in this Flow, removed ones too.
  const int64_t base = static_cast<int64_t>(std::max<uint64_t>(views.size(), flow.statusView.flow_total)) -
                       static_cast<int64_t>(waiting.size()) + 1;
  std::optional<kit::PileItem> next;
  std::vector<kit::PileItem> after;
  // The size is unsigned, so subtracting 1 from an empty list would wrap round to a huge number.
  after.reserve(waiting.empty() ? 0 : waiting.size() - 1);
  for (size_t i = 0; i < waiting.size(); ++i) {
    // With 5 views, a flow_total of 7 and 3 copies waiting, the base is 7 - 3 + 1 = 5, and the
    // copies are numbered 5, 6 and 7.
    kit::PileItem made = pileItem(*waiting[i], base + static_cast<int64_t>(i), false);
    if (i == 0) {
      next = std::move(made);
    } else {
      after.push_back(std::move(made));
    }
  }
  std::vector<kit::PileItem> done;
  // Pasted copies are gathered once nothing waits, in Flow order from 1 and no more than the pile
  // has places. Skipped ones are left out.
  if (waiting.empty()) {
    const auto places = static_cast<size_t>(metrics.places.count);
    for (const auto* view : views) {
      if (done.size() == places) break;
      if (view->consumed && !view->skipped) done.push_back(pileItem(*view, static_cast<int64_t>(done.size()) + 1, true));
    }
  }

  const kit::RecordsBoard board =
      side_.models.flow != nullptr ? side_.models.flow->recordsBoard() : side_.hooks.records();
  kit::RecordsPile::Told told =
      kit::RecordsPile::told(std::move(next), std::move(after), std::move(done), board, side_.detector);
  nextItem_ = std::move(told.next);
  waitingItems_ = std::move(told.waiting);
  doneItems_ = std::move(told.done);

  // Goes by the views found waiting, not by the items the records gave back.
  if (waiting.empty()) {
    rows_.clear();
    for (const auto& copy : doneItems_) rows_.emplace_back(copy);
    // The plain rows stand unless the records have rows of their own for a Flow that is over.
    if (auto over = kit::RecordsPile::rowsOnceOver(board, doneItems_)) rows_ = std::move(*over);
  } else {
    rows_ = kit::FlowGrouping::rows(nextItem_, waitingItems_, openedDecks_, metrics);
  }

  // Signed arithmetic lets a short pile fall below zero before it is raised to 0: 3 rows in 4
  // places give -1, so 0. A pile of pasted copies does not scroll.
  const int64_t limit =
      doneItems_.empty() ? std::max<int64_t>(0, static_cast<int64_t>(rows_.size()) - metrics.places.count) : 0;
  side_.parts.scrolling->setLimit(limit);

  side_.parts.hits->keepAmong(rows_);
  // An opened deck is no longer a row itself but is named by the rows that came out of it, so both
  // are looked for before its id is forgotten.
  std::erase_if(openedDecks_, [&](const std::string& deck) {
    return std::none_of(rows_.begin(), rows_.end(), [&](const kit::PileRow& row) {
      return row.id() == deck || (row.openedFrom && row.openedFrom->id() == deck);
    });
  });
}

void PileContents::follow() {
  const PilePresenter::PileState pileState = side_.pileState;
  if (pileState != PilePresenter::PileState::pulling && pileState != PilePresenter::PileState::open) return;
  // The id is copied, because reading replaces the item it belongs to.
  const std::optional<std::string> nextBefore = nextItem_ ? std::optional(nextItem_->id) : std::nullopt;
  const size_t waitingBefore = waitingItems_.size();
  read();
  const std::optional<std::string> nextAfter = nextItem_ ? std::optional(nextItem_->id) : std::nullopt;
  const bool nextChanged = nextBefore != nextAfter;
  PileScrolling& scrolling = *side_.parts.scrolling;
  // A new next copy brings a scrolled pile back to the bar; the scroll is journaled just when
  // there was one to undo.
  if (nextChanged && scrolling.scroll().position() != 0) {
    scrolling.rest();
    scrolling.journal("paste");
  }
  std::optional<ui::Curve> animation;
  const auto& motion = side_.metrics.motion;
  // While something is carried the rebuild gets no animation.
  if (!side_.parts.carry->carry()) {
    // A paste shows as a new next copy together with fewer behind it: a with b, c waiting becomes
    // b with c, from 2 to 1. A new copy at the end leaves the next one alone and takes the other
    // curve.
    animation = nextChanged && waitingItems_.size() < waitingBefore ? side_.spring(motion.afterPaste)
                                                                     : side_.moving(ui::Curve::easeOut(motion.arrive));
  }
  side_.parts.rebuild->rebuild(animation);
}

void PileContents::openDeck(const std::string& id) {
  openedDecks_.insert(id);
  read();
}

void PileContents::foldDeck(const std::string& id) {
  openedDecks_.erase(id);
  read();
}

// Items that carry a record do not count, even under the same id.
bool PileContents::isDone(const std::string& id) const {
  return std::any_of(doneItems_.begin(), doneItems_.end(),
                     [&](const kit::PileItem& copy) { return copy.id == id && !copy.record; });
}

// Uses the same filter as the reading, so the next copy is among them.
std::vector<std::string> PileContents::waitingIDs() const {
  if (side_.models.store == nullptr) return {};
  std::vector<std::string> ids;
  for (const auto* view : inFlowOrder(side_.models.store->views())) {
    if (!view->consumed && !view->skipped) ids.push_back(view->id);
  }
  return ids;
}

// The pointer leads into the rows and is good until the next reading replaces them.
const kit::PileRow* PileContents::rowWithID(const std::string& id) const {
  const auto found =
      std::find_if(rows_.begin(), rows_.end(), [&](const kit::PileRow& row) { return row.id() == id; });
  return found == rows_.end() ? nullptr : &*found;
}

// Pasted and skipped copies are in the map as well, since they hold positions that a move has to
// count.
std::map<std::string, uint64_t> PileContents::positions() const {
  std::map<std::string, uint64_t> at;
  if (!side_.models.store) return at;
  for (const core::EntryView& view : side_.models.store->views()) at.try_emplace(view.id, view.position);
  return at;
}

bool PileContents::notifIsAPlace() const {
  return nextItem_.has_value() && !side_.presenter.formSays().has_value();
}

}  // namespace tavilune::app

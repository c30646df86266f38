// Reading the Flow into the pile's items: the next copy, those waiting after
// it, the copies pasted once nothing waits, and the pile's rows.
#include <algorithm>

#include "app/Features/flow_model.h"
#include "app/Interface/pile_presenter_model.h"
#include "app/Services/paste_flow_store.h"
#include "kit/Interface/flow_grouping.h"
#include "kit/Interface/records_pile.h"

namespace tavilune::app {

// The pointers refer into `views`, so the vector must outlive them and stay unchanged while they
// are used. The sort is stable, so copies with equal positions keep the order in which they were
// given.
std::vector<const core::EntryView*> PilePresenterModel::inFlowOrder(const std::vector<core::EntryView>& views) {
  std::vector<const core::EntryView*> sorted;
  sorted.reserve(views.size());
  for (const auto& view : views) sorted.push_back(&view);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const core::EntryView* a, const core::EntryView* b) { return a->position < b->position; });
  return sorted;
}

// Waiting and pasted copies are built the same way, with kind and title taken from `item(view)`;
// `done` then decides which of the two the pile shows.
kit::PileItem PilePresenterModel::pileItem(const core::EntryView& view, int64_t number, bool done) {
  const kit::NotifItem named = item(view);
  kit::PileItem made =
      kit::PileItem::waitingCopy(view.id, number, view.kind, named.kind, named.title, view.source_name, view.source_page);
  made.isDone = done;
  return made;
}

void PilePresenterModel::readFlow() {
  if (models_.store == nullptr) return;
  const PasteFlowStore::State& flow = models_.store->state().value();
  const auto views = inFlowOrder(flow.views);
  std::vector<const core::EntryView*> waiting;
  for (const auto* view : views) {
    // A skipped copy goes into neither the waiting nor the done list, but it still counts in
    // `views.size()` for the numbering.
    if (!view->consumed && !view->skipped) waiting.push_back(view);
  }

  // Numbers go on after the copies pasted in this Flow, removed ones too.
  const int64_t base = static_cast<int64_t>(std::max<uint64_t>(views.size(), flow.statusView.flow_total)) -
                       static_cast<int64_t>(waiting.size()) + 1;
  std::optional<kit::PileItem> next;
  std::vector<kit::PileItem> after;
  // The size is unsigned, so an empty list must not reach the subtraction, where it would wrap to
  // a huge reservation.
  after.reserve(waiting.empty() ? 0 : waiting.size() - 1);
  // With 5 views of which 3 wait and a `flow_total` of 7, `base` is 7 - 3 + 1 = 5, so the waiting
  // copies get 5, 6 and 7. Taking the larger count keeps `base` at 1 or more when the total lags
  // behind the views.
  for (size_t i = 0; i < waiting.size(); ++i) {
    kit::PileItem made = pileItem(*waiting[i], base + static_cast<int64_t>(i), false);
    if (i == 0) {
      next = std::move(made);
    } else {
      after.push_back(std::move(made));
    }
  }
  std::vector<kit::PileItem> done;
  // Pasted copies are gathered once nothing waits: the first ones in Flow order, up to the number
  // of places, numbered from 1.
  if (waiting.empty()) {
    const auto places = static_cast<size_t>(needs_.metrics.places.count);
    for (const auto* view : views) {
      if (done.size() == places) break;
      if (view->consumed && !view->skipped) done.push_back(pileItem(*view, static_cast<int64_t>(done.size()) + 1, true));
    }
  }

  const kit::RecordsBoard board = models_.flow != nullptr ? models_.flow->recordsBoard() : records();
  kit::RecordsPile::Told told =
      kit::RecordsPile::told(std::move(next), std::move(after), std::move(done), board, needs_.detector);
  nextItem_ = std::move(told.next);
  waitingItems_ = std::move(told.waiting);
  doneItems_ = std::move(told.done);

  // This asks the Flow's own waiting list, not what `told` returned, so the choice of rows does
  // not depend on how records regrouped the items.
  if (waiting.empty()) {
    rows_.clear();
    for (const auto& copy : doneItems_) rows_.emplace_back(copy);
    // One row for each done copy is the fallback; rows given for the board replace them.
    if (auto over = kit::RecordsPile::rowsOnceOver(board, doneItems_)) rows_ = std::move(*over);
  } else {
    rows_ = kit::FlowGrouping::rows(nextItem_, waitingItems_, openedDecks_, needs_.metrics);
  }

  // With 9 rows and 5 places the pile can scroll by 4. Fewer rows than places, or done copies on
  // show, give 0.
  const int64_t limit =
      doneItems_.empty() ? std::max<int64_t>(0, static_cast<int64_t>(rows_.size()) - needs_.metrics.places.count) : 0;
  scroll_.setLimit(limit);

  // This must follow the new rows: a pointed row that has gone takes its split with it.
  if (pointed_ && std::none_of(rows_.begin(), rows_.end(), [&](const kit::PileRow& row) { return row.id() == *pointed_; })) {
    pointed_.reset();
    split_.reset();
  }
  // A deck stays open while it is a row itself or while some row was opened from it, since an
  // opened deck may be present through its copies alone.
  std::erase_if(openedDecks_, [&](const std::string& deck) {
    return std::none_of(rows_.begin(), rows_.end(), [&](const kit::PileRow& row) {
      return row.id() == deck || (row.openedFrom && row.openedFrom->id() == deck);
    });
  });
}

// A done item that stands for a record does not count, even when its id matches.
bool PilePresenterModel::isDone(const std::string& id) const {
  return std::any_of(doneItems_.begin(), doneItems_.end(),
                     [&](const kit::PileItem& copy) { return copy.id == id && !copy.record; });
}

// Reads the store afresh, so the ids are current even before `readFlow` has run, and they are the
// copies' own ids without any grouping into records.
std::vector<std::string> PilePresenterModel::waitingIDs() const {
  if (models_.store == nullptr) return {};
  std::vector<std::string> ids;
  for (const auto* view : inFlowOrder(models_.store->views())) {
    if (!view->consumed && !view->skipped) ids.push_back(view->id);
  }
  return ids;
}

// After a refresh the open pile reads the Flow again and moves to it.
void PilePresenterModel::followTheFlowInThePile() {
  if (pileState != PileState::pulling && pileState != PileState::open) return;
  // The id and the count must be taken before `readFlow` overwrites both members.
  const std::optional<std::string> nextBefore = nextItem_ ? std::optional(nextItem_->id) : std::nullopt;
  const size_t waitingBefore = waitingItems_.size();
  readFlow();
  const std::optional<std::string> nextAfter = nextItem_ ? std::optional(nextItem_->id) : std::nullopt;
  const bool nextChanged = nextBefore != nextAfter;
  if (nextChanged && scroll_.position() != 0) {
    scroll_.rest();
    journalScroll("paste");
  }
  std::optional<ui::Curve> animation;
  const auto& motion = needs_.metrics.motion;
  const bool moves = needs_.movesPieces();
  // While a piece is carried the rebuild gets no animation.
  if (!carry_) {
    // A new next copy with fewer behind it, say 3 instead of 4, moves with the paste spring. If
    // the count does not fall, as when it was already 0, the arrival curve is used.
    if (nextChanged && waitingItems_.size() < waitingBefore) {
      animation = moves ? ui::Curve::spring(motion.afterPaste.response, motion.afterPaste.damping)
                        : ui::Curve::easeInOut(motion.reduced);
    } else {
      animation = moves ? ui::Curve::easeOut(motion.arrive) : ui::Curve::easeInOut(motion.reduced);
    }
  }
  rebuild(animation);
}

}  // namespace tavilune::app

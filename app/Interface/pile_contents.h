// The Flow as the open pile shows it: the next copy, those waiting after it,
// the copies pasted once nothing waits, and the pile's rows with the decks
// opened. Reads the Flow; holds those items and rows. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Interface/pile_side.h"
#include "core/engine/flow_entry.h"
#include "kit/Interface/pile_item.h"
#include "kit/Interface/pile_scene.h"

namespace tavilune::app {

class PileContents {
 public:
  explicit PileContents(PileSide& side);
  PileContents(const PileContents&) = delete;
  PileContents& operator=(const PileContents&) = delete;

  // The views by their place in the Flow, ties in list order.
  static std::vector<const core::EntryView*> inFlowOrder(const std::vector<core::EntryView>& views);

  // Reads the Flow into the items and rows, sets how far the pile scrolls and
  // lets go of what is no longer among the rows.
  void read();
  // After the bar's refresh, the open pile follows the Flow: reads it again,
  // goes back to the next copy when it changed and rebuilds, the way a
  // paste or a new copy moves.
  void follow();

  const std::vector<kit::PileItem>& waitingItems() const { return waitingItems_; }
  const std::optional<kit::PileItem>& nextItem() const { return nextItem_; }
  const std::vector<kit::PileItem>& doneItems() const { return doneItems_; }
  const kit::PileRows& rows() const { return rows_; }
  // How many copies wait, the next one with them.
  int64_t waiting() const { return static_cast<int64_t>(waitingItems_.size()) + (nextItem_ ? 1 : 0); }
  bool isDone(const std::string& id) const;
  std::vector<std::string> waitingIDs() const;
  const kit::PileRow* rowWithID(const std::string& id) const;
  // Each copy's position in the Flow; the first of a repeated id counts.
  std::map<std::string, uint64_t> positions() const;
  // Whether the bar is a place a copy lands on as the next one.
  bool notifIsAPlace() const;

  // Opening and folding a deck read the Flow again.
  void openDeck(const std::string& id);
  void foldDeck(const std::string& id);
  // A closed pile opens again with every deck folded.
  void foldAll() { openedDecks_.clear(); }

 private:
  kit::PileItem pileItem(const core::EntryView& view, int64_t number, bool done) const;

  PileSide& side_;
  std::vector<kit::PileItem> waitingItems_;
  std::optional<kit::PileItem> nextItem_;
  std::vector<kit::PileItem> doneItems_;
  kit::PileRows rows_;
  std::set<std::string, std::less<>> openedDecks_;
};

}  // namespace tavilune::app

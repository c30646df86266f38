// The closed bar's refresh: what it says from the Flow and the timed facts,
// the menu bar's key, whether the bar shows, and the one timer that brings
// the next refresh when a fact runs out. Keeps what the bar showed last (its
// extras, the records board, the tier's words) and each copy as it names it.
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Interface/bar_side.h"
#include "base/weak_callbacks.h"
#include "kit/Environment/tier_words.h"
#include "kit/Interface/notif_content.h"
#include "kit/Interface/notif_extras.h"
#include "kit/Interface/records_board.h"

namespace tavilune::app {

class BarRefresh {
 public:
  // What only the presenter holds; every member required.
  struct Hooks {
    std::function<void(const std::function<void(PilePresenterState&)>&)> publish;
    // Publishes the whole state at once.
    std::function<void(PilePresenterState&&)> put;
    // The find's cache keeps only the copies that answer true.
    std::function<void(const std::function<bool(const std::string& id)>&)> keepFindableOnly;
    // Destination Mode holds the Flow's end.
    std::function<bool()> holdsTheFlowsEnd;
    // After a refresh the open pile follows the Flow.
    std::function<void()> followTheFlowInThePile;
  };

  BarRefresh(BarSide& side, Hooks hooks);
  BarRefresh(const BarRefresh&) = delete;
  BarRefresh& operator=(const BarRefresh&) = delete;

  // Rebuilds the bar; announcing also extends the shown time.
  void refresh(bool announcing);
  // A copy as the bar names it, named once.
  kit::NotifItem named(const core::EntryView& entry);

  const kit::TierWords& tierWords() const { return tierWords_; }
  const kit::NotifExtras& extras() const { return extras_; }
  const kit::RecordsBoard& records() const { return records_; }

 private:
  // One timer serves every deadline; it fires on the main queue at least 10 ms on.
  void schedule(std::optional<double> at);

  BarSide& side_;
  Hooks hooks_;
  kit::NotifExtras extras_{};
  kit::RecordsBoard records_{};
  kit::TierWords tierWords_{};
  std::optional<kit::NotifContent> formShown_;
  std::map<std::string, kit::NotifItem> named_;
  std::optional<platform::Timer> timer_;
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app

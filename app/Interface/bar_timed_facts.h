// The bar's timed facts (the copy just taken, a notice, a copy not kept, a
// paste ahead, an offer, a remark) and how long the bar stays shown: the one
// writer of the presenter's `shownUntil`. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Interface/bar_side.h"
#include "core/engine/flow_entry.h"
#include "kit/Interface/not_kept.h"
#include "kit/Interface/notif_facts.h"
#include "kit/Interface/notif_state.h"

namespace tavilune::app {

class BarTimedFacts {
 public:
  // What only the presenter holds; every member required.
  struct Hooks {
    std::function<void(bool announcing)> refresh;
    // A copy as the bar names it.
    std::function<kit::NotifItem(const core::EntryView&)> named;
  };

  BarTimedFacts(BarSide& side, Hooks hooks);
  BarTimedFacts(const BarTimedFacts&) = delete;
  BarTimedFacts& operator=(const BarTimedFacts&) = delete;

  // What the Flow controller and the features have the bar say.
  void copied();
  void hide();
  void say(const kit::NotifNotice& notice);
  void said(const std::string& remark);
  void copyNotKept(const kit::NotKept& why);
  void pastedAhead(const core::FlowEntry& entry, int64_t textWaiting);
  void flowCleared(int64_t count, int64_t waiting);
  void newFlowStarted(int64_t previous);
  void propose(const kit::NotifOffer& offer);
  // Shows an offer for as long as it stays, and journals it.
  void putUp(const kit::NotifOffer& offer, double at);
  std::optional<double> stayOfAWorkProposal(const std::string& kind);
  // Sends the bar's question away unanswered; false when it asks none.
  bool dismissTheOffer();

  // How long the bar stays: the reveal time from now, or the time a state
  // it just took stays; both raise, never lower, what stands.
  void reveal();
  void extendShown(const kit::NotifState& state, double at);

  // The refresh's side: the facts that ran out go, the rest are told.
  void runOut(const std::vector<const core::EntryView*>& views,
              const std::vector<const core::EntryView*>& waiting, const core::FlowStatusView& status,
              bool passesOnce, double at);
  void tell(kit::NotifFacts& facts, const std::vector<const core::EntryView*>& views);
  // When each fact runs out; none for those not shown.
  std::vector<std::optional<double>> deadlines() const;

  const std::optional<TimedFact<kit::NotifOffer>>& offer() const { return offer_; }
  void dropOffer() { offer_.reset(); }
  const std::optional<TimedFact<std::string>>& remark() const { return remark_; }
  // An offer that stays until it is answered keeps the bar shown.
  bool offerWaitsForAnAnswer() const;

 private:
  std::optional<double> stay(const kit::NotifOffer& offer);
  std::optional<double> stayOfKind(const std::string& kind);
  void journalStay(const kit::NotifOffer& offer, std::optional<double> seconds);
  // The Flow's copies done now; 0 before the store is attached.
  uint64_t flowDone() const;
  void raiseShown(double until);

  BarSide& side_;
  Hooks hooks_;
  std::optional<TimedFact<std::string>> justCopied_;  // the copy's id
  std::optional<TimedFact<kit::NotifNotice>> notice_;
  std::optional<TimedFact<kit::NotKept>> notKept_;
  std::optional<TimedFact<kit::PastedAhead>> ahead_;
  std::optional<TimedFact<kit::NotifOffer>> offer_;  // until is infinite while it stays until answered
  std::optional<TimedFact<std::string>> remark_;
  bool reasonExplainsAPaste_ = false;
};

}  // namespace tavilune::app

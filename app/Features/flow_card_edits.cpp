// The commands on one copy: remove, split, move, make it the next one.
#include "app/Features/flow_card_actions.h"

#include "base/check.h"

namespace tavilune::app {

// Returns without a notice while a run goes on, as the split and the reorder below do. Nothing
// here looks at whether the store found the id, so the follow-up runs either way.
void FlowCardActions::removeSequenceEntry(const std::string& id) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (runGoesOn()) return;
  store().remove(id);
  followUp({.clearCommandNotice = false});
}

void FlowCardActions::splitEntry(const std::string& id, const std::string& separator) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (runGoesOn()) return;
  // A false result skips the follow-up, and the notice built from the maxItems setting is shown
  // whatever made the store refuse.
  if (store().split(id, separator)) {
    followUp();
    return;
  }
  services_.feedback.present(Notice::itemNotSplit(services_.settingsStore.settings().maxItems));
}

void FlowCardActions::reorderEntry(const std::string& id, uint64_t to) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (runGoesOn()) return;
  store().reorder(id, to);
  followUp({.clearCommandNotice = false, .prune = false});
}

// The first match wins and names the run in the refusal: with runElsewhere and fillIsOn both set,
// the answer is fillForward. A batch is looked at last, and nullopt means the order is free to
// change.
std::optional<kit::FlowRun> FlowCardActions::runHoldingTheNextCopy() const {
  if (services_.destinations.runElsewhere) return kit::FlowRun::fillForward;
  if (services_.destinations.fillIsOn) return kit::FlowRun::fill;
  if (const std::optional<kit::FlowRun>& batch = flow_.state().value().batch) {
    return *batch;
  }
  return std::nullopt;
}

std::optional<kit::Refusal> FlowCardActions::setAsNext(const std::string& id) {
  TAVILUNE_CHECK_MAIN_THREAD();
  // Refused even for the copy already next: the run holds the order.
  if (const std::optional<kit::FlowRun> run = runHoldingTheNextCopy()) {
    return kit::Refusal::notMovedWhileRunning(*run);
  }
  // Only Moved changed the order, so only it runs the follow-up.
  switch (store().makeNext(id)) {
    case core::MakeNextKind::Moved:
      followUp({.clearCommandNotice = false, .prune = false});
      return std::nullopt;
    case core::MakeNextKind::AlreadyNext:
      return kit::Refusal(kit::Refusal::alreadyNext);
    case core::MakeNextKind::NotWaiting:
      return kit::Refusal(kit::Refusal::notMovedNoLongerWaits);
    case core::MakeNextKind::PasteInFlight:
      return kit::Refusal(kit::Refusal::notMovedPasteOnItsWay);
  }
  // Reached only by a kind that none of the cases names. The caller still gets a refusal, since
  // nullopt would tell it the copy moved.
  return kit::Refusal(kit::Refusal::notMoved);
}

}  // namespace tavilune::app

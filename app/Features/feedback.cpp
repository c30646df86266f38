/*
 * Sends a notice to its slot in the published map, to the bar, or to both, as the surfaces ask.
 * Only the bar half needs connect() to have run, because the gauge and the words are read there.
 */
#include "app/Features/feedback.h"

#include "base/check.h"

namespace tavilune::app {

Feedback::Feedback(Needs needs) : say_(std::move(needs.say)) { TAVILUNE_CHECK(say_ != nullptr); }

void Feedback::connect(Connections connections) {
  // Both functions are checked here, so the readers below only check that connections exist. A
  // second connect fails the check.
  TAVILUNE_CHECK(!connections_ && connections.gauge && connections.words);
  connections_ = std::move(connections);
}

Feedback::Gauge Feedback::gauge() const {
  TAVILUNE_CHECK(connections_.has_value());
  return connections_->gauge();
}

kit::TierWords Feedback::words() const {
  TAVILUNE_CHECK(connections_.has_value());
  return connections_->words();
}

void Feedback::setShown(Notice::Slot slot, std::optional<Notice> notice) {
  // Edits a copy and sets it once, so the published map is never half changed.
  Shown next = shown_.value();
  if (notice) {
    next.insert_or_assign(slot, *notice);
  } else {
    next.erase(slot);
  }
  shown_.set(std::move(next));
}

void Feedback::present(const Notice& notice, Surfaces on) {
  if (on.shown) setShown(on.slot.value_or(notice.slot()), notice);
  if (!on.bar) return;
  const std::optional<kit::Refusal> refusal = notice.refusal();
  if (!refusal) return;  // such notices stay in their slot
  const Gauge g = gauge();
  say_(refusal->noticeIn(words()), g.pending, g.limit);
}

}  // namespace tavilune::app

#include "app/Features/feedback.h"

#include "base/check.h"

namespace tavilune::app {

Feedback::Feedback(Needs needs) : say_(std::move(needs.say)) { TAVILUNE_CHECK(say_ != nullptr); }

void Feedback::setShown(Notice::Slot slot, std::optional<Notice> notice) {
  Shown next = shown_.value();
  if (notice) {
    next.insert_or_assign(slot, *notice);
  } else {
    next.erase(slot);
  }
  shown_.set(std::move(next));
}

void Feedback::present(const Notice& notice, Surfaces on) {
  if (on.shown) setShown(notice.slot(), notice);
  if (!on.bar) return;
  const std::optional<kit::Refusal> refusal = notice.refusal();
  if (!refusal) return;  // such notices stay in their slot
  const Gauge g = gauge();
  say_(refusal->noticeIn(words()), g.pending, g.limit);
}

}  // namespace tavilune::app

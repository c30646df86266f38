/*
 * Cuts waits to the time left before a deadline that an Answer sets for its lifetime. The member
 * cappedWaitMs collects thread, deadline and time, and the static one does the arithmetic. Answers
 * must end in the reverse order of their start, because each puts back the deadline it found.
 */
#include "kit/Paste/key_budget.h"

#include <algorithm>

namespace tavilune::kit {

KeyBudget::KeyBudget(const platform::Clock& clock, std::function<bool()> isMainThread)
    : clock_(clock), isMainThread_(std::move(isMainThread)) {}

int64_t KeyBudget::cappedWaitMs(int64_t limitMs, std::optional<uint64_t> deadline, uint64_t nowNs,
                                bool onMainThread) {
  const int64_t limit = std::max<int64_t>(limitMs, 0);
  if (!onMainThread || !deadline) return limit;
  // Must come before the unsigned subtraction, which would wrap round to a huge wait.
  if (*deadline <= nowNs) return 0;
  const auto leftMs = static_cast<int64_t>((*deadline - nowNs) / 1'000'000);
  return std::min(limit, leftMs);
}

int64_t KeyBudget::cappedWaitMs(int64_t limitMs) const {
  // An empty isMainThread_ counts as another thread, and the wait is then not cut.
  const bool onMain = isMainThread_ && isMainThread_();
  return cappedWaitMs(limitMs, onMain ? deadline : std::nullopt, clock_.uptimeNanoseconds(), onMain);
}

KeyBudget::Answer::Answer(KeyBudget& budget) : budget_(budget), saved_(budget.deadline) {
  budget_.deadline = budget_.clock_.uptimeNanoseconds() + budgetNanoseconds;
}

KeyBudget::Answer::~Answer() { budget_.deadline = saved_; }

}  // namespace tavilune::kit

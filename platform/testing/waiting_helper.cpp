// A helper thread running one clock-bound wait for a test.
#include "platform/testing/waiting_helper.h"

namespace tavilune::platform::testing {

// Runs on the helper thread. `outcome_` needs no lock, as it is read only after the join in
// `finish`.
WaitingHelper::WaitingHelper(sim::Desktop& desktop, std::function<bool()> wait)
    : desktop_(desktop), thread_([this, wait = std::move(wait)] {
        bool answer = wait();
        outcome_ = Outcome{.answer = answer, .endedAt = desktop_.clock().uptime()};
      }) {}

WaitingHelper::~WaitingHelper() {
  // Still joinable when `finish` was never called; destroying a joinable thread would end the
  // process.
  if (thread_.joinable()) thread_.join();
}

void WaitingHelper::awaitSleeping() {
  desktop_.virtualClock().awaitSleepers(1);
}

bool WaitingHelper::isSleeping() const {
  return desktop_.virtualClock().sleepers() == 1;
}

WaitingHelper::Outcome WaitingHelper::finish() {
  // Call `finish` once: joining a second time throws.
  thread_.join();
  return *outcome_;
}

}  // namespace tavilune::platform::testing

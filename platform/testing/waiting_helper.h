// A helper thread that runs one clock-bound wait while the test moves virtual
// time around it, and reports what the wait answered and when it ended.
#pragma once

#include <functional>
#include <optional>
#include <thread>

#include "platform/sim/desktop.h"

namespace tavilune::platform::testing {

class WaitingHelper {
 public:
  struct Outcome {
    bool answer;
    Nanoseconds endedAt;
  };

  WaitingHelper(sim::Desktop& desktop, std::function<bool()> wait);
  ~WaitingHelper();
  WaitingHelper(const WaitingHelper&) = delete;
  WaitingHelper& operator=(const WaitingHelper&) = delete;

  // Returns once the helper sleeps on the clock (it must be going to).
  void awaitSleeping();
  // The helper is asleep on the clock, having seen the latest time.
  bool isSleeping() const;
  // Joins the helper.
  Outcome finish();

 private:
  sim::Desktop& desktop_;
  std::optional<Outcome> outcome_;
  std::thread thread_;
};

}  // namespace tavilune::platform::testing

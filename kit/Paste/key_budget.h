// The deadline by which the main thread must answer a key event for the key
// tap. While it is set, every limited main-thread wait shrinks to what is
// left of it, so the whole answer stays within the budget.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/clock.h"

namespace tavilune::kit {

class KeyBudget {
 public:
  static constexpr uint64_t budgetNanoseconds = 150'000'000;

  // `isMainThread` says whether the caller runs on the main thread.
  KeyBudget(const platform::Clock& clock, std::function<bool()> isMainThread);

  // Uptime in nanoseconds; read and written on the main thread only.
  std::optional<uint64_t> deadline;

  // A wait of `limitMs`, cut to the whole milliseconds left before the
  // deadline (0 once passed) on the main thread while the deadline is set.
  int64_t cappedWaitMs(int64_t limitMs) const;
  static int64_t cappedWaitMs(int64_t limitMs, std::optional<uint64_t> deadline, uint64_t nowNs,
                              bool onMainThread);

  // Sets the deadline for one answer and puts the earlier one back after it,
  // so a nested answer cannot lengthen an outer one.
  class Answer {
   public:
    explicit Answer(KeyBudget& budget);
    ~Answer();
    Answer(const Answer&) = delete;
    Answer& operator=(const Answer&) = delete;

   private:
    KeyBudget& budget_;
    std::optional<uint64_t> saved_;
  };

 private:
  const platform::Clock& clock_;
  std::function<bool()> isMainThread_;
};

}  // namespace tavilune::kit

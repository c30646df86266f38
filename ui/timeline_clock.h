// The clock a view that changes with time alone reads each time it is drawn,
// as a timeline would: its picture follows the clock between updates of its
// tree. A host puts its own timeline in the environment of the tree it shows.
#pragma once

#include <atomic>
#include <cmath>
#include <limits>

#include "platform/clock.h"

namespace tavilune::ui {

// The host's clock, or while a picture is drawn the moment it began: a
// picture drawn twice (recorded, then painted) shows one moment in both.
class Timeline {
 public:
  explicit Timeline(const platform::Clock& clock) : clock_(clock) {}
  Timeline(const Timeline&) = delete;
  Timeline& operator=(const Timeline&) = delete;

  double wallSeconds() const {
    const double held = held_.load(std::memory_order_relaxed);
    return std::isnan(held) ? clock_.wallSeconds() : held;
  }

  // The present moment, answered until the hold ends.
  class [[nodiscard]] Hold {
   public:
    explicit Hold(const Timeline& timeline) : timeline_(timeline) {
      timeline_.held_.store(timeline_.clock_.wallSeconds(), std::memory_order_relaxed);
    }
    ~Hold() { timeline_.held_.store(kNone, std::memory_order_relaxed); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    const Timeline& timeline_;
  };
  Hold hold() const { return Hold(*this); }

 private:
  static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  const platform::Clock& clock_;
  mutable std::atomic<double> held_{kNone};
};

struct TimelineClockKey {
  using Value = const Timeline*;
  static Value defaultValue() { return nullptr; }
};

}  // namespace tavilune::ui

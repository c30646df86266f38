// Letting the simulated desktop's work land and its time pass, stepped or live.
#include "app/Scenario/step_pace.h"

#include <algorithm>
#include <string>

namespace tavilune::app::scenario {

StepPace::StepPace(platform::sim::Desktop& desktop) : desktop_(desktop) {}

void StepPace::settle() {
  auto& keys = desktop_.keyEvents();
  if (desktop_.mode() == platform::sim::Desktop::Mode::Stepped) {
    keys.waitUntil([&] { return keys.inFlight() == 0; }, [&] { desktop_.runUntilIdle(); });
    desktop_.runUntilIdle();
    return;
  }
  // Keys travel on other threads; a short beat makes the live loop look again.
  auto beat = desktop_.executor().main().startRepeatingTimer(std::chrono::milliseconds(5), [] {});
  desktop_.run([&] { return keys.inFlight() == 0; });
}

void StepPace::pass(platform::Nanoseconds duration) {
  if (desktop_.mode() == platform::sim::Desktop::Mode::Stepped) {
    desktop_.advance(duration);
    return;
  }
  const auto until = desktop_.clock().uptime() + duration;
  auto wake = desktop_.executor().main().startTimer(duration, [] {});
  desktop_.run([&] { return desktop_.clock().uptime() >= until; });
}

Outcome StepPace::until(std::chrono::milliseconds limit, const std::function<Outcome()>& holds) {
  const auto deadline = desktop_.clock().uptime() + std::chrono::duration_cast<platform::Nanoseconds>(limit);
  // Stepped, time moves to the next piece of due work; live, in short beats.
  constexpr platform::Nanoseconds beat = std::chrono::milliseconds(10);
  while (true) {
    Outcome outcome = holds();
    const auto now = desktop_.clock().uptime();
    if (!outcome) return std::nullopt;
    if (now >= deadline) {
      outcome->found += " after " + std::to_string(limit.count()) + " ms";
      return outcome;
    }
    platform::Nanoseconds step = std::min(beat, deadline - now);
    if (desktop_.mode() == platform::sim::Desktop::Mode::Stepped) {
      const auto next = desktop_.executor().nextDue();
      step = std::min(deadline - now, next && *next > now ? *next - now : beat);
    }
    pass(step);
    settle();
  }
}

}  // namespace tavilune::app::scenario

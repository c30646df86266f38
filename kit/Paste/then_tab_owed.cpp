/*
 * Works out from the system's counters whether the person pressed or clicked anything since a
 * paste. Each look yields the moment to judge and a copy of the owed Tab, which the caller must
 * keep: its doubt start is what lets a doubt run out at a later look.
 */
#include "kit/Paste/then_tab_owed.h"

#include <algorithm>

namespace tavilune::kit::ThenTab {

namespace {

// The counters wrap at 32 bits; their difference does too.
int64_t since(uint32_t now, uint32_t then, int64_t claimed) {
  // Subtracted before widening: from 4294967295 to 1 gives 2, where 64-bit values would go
  // negative and end as 0.
  const auto counted = static_cast<int64_t>(static_cast<uint32_t>(now - then));
  return std::max<int64_t>(counted - claimed, 0);
}

}  // namespace

int64_t keysSince(const OwedTab& owed, const Readings& readings) {
  // The tap's keys are already in tapKeys and would count twice.
  if (readings.tapTellsOfKeys) return 0;
  return since(readings.keysPressed, owed.keys, owed.ownKeys);
}

int64_t clicksSince(const OwedTab& owed, const Readings& readings) {
  return since(readings.clicks, owed.clicks, owed.ownClicks);
}

Look lookAt(const OwedTab& owed, const Readings& readings, const Timing& timing) {
  Look look{.moment = {}, .owed = owed};
  const int64_t keys = keysSince(owed, readings);
  const int64_t clicks = clicksSince(owed, readings);
  bool inDoubt = false;
  if (keys + clicks == 0) {
    look.owed.doubtSinceMs.reset();
  } else {
    // Further events do not restart the doubt: with claimMs 100, one first seen at 1000 lasts
    // through 1099.
    if (!look.owed.doubtSinceMs) look.owed.doubtSinceMs = readings.nowMs;
    inDoubt = readings.nowMs - *look.owed.doubtSinceMs < timing.claimMs;
  }
  look.moment = Moment{
      .elapsedMs = readings.nowMs - owed.sinceMs,
      .modifiersDown = readings.modifiersDown,
      .personKeys = owed.tapKeys + (inDoubt ? 0 : keys),
      .personClicks = inDoubt ? 0 : clicks,
      .sameAppInFront = readings.frontPID == owed.pid,
      .flowOn = readings.flowOn,
      .stillOn = readings.stillOn,
      .inDoubt = inDoubt,
  };
  return look;
}

OwedTab claimTrigger(OwedTab owed, const Readings& readings) {
  // Claims one event at most, a key before a click; any others left over raise a new doubt at the
  // next look.
  if (keysSince(owed, readings) > 0) {
    owed.ownKeys += 1;
  } else if (clicksSince(owed, readings) > 0) {
    owed.ownClicks += 1;
  }
  owed.doubtSinceMs.reset();
  return owed;
}

}  // namespace tavilune::kit::ThenTab

// The one Tab owed after a paste, and what the system's counters say of it:
// the moment a step reads, and which keys and clicks since the paste were the
// application's own. Pure: the readings come in, a new owed Tab goes out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "kit/Paste/then_tab.h"

namespace tavilune::kit::ThenTab {

struct OwedTab {
  std::optional<int32_t> pid{};          // the front application when the Tab became owed
  std::optional<std::string> bundleID{}; // the application the paste went to
  int64_t sinceMs = 0;
  uint32_t keys = 0;                     // the system's counters at that moment
  uint32_t clicks = 0;
  int64_t tapKeys = 0;                   // keys the key tap reported since
  int64_t refused = 0;                   // pastes refused because of this Tab
  int64_t ownKeys = 0;                   // keys and clicks since, claimed as the system's own
  int64_t ownClicks = 0;
  std::optional<int64_t> doubtSinceMs{}; // extra keys or clicks first seen, not yet claimed
  int64_t turn = 0;                      // the paste that owes this Tab
  bool operator==(const OwedTab&) const = default;
};

// What the senses read at one look.
struct Readings {
  int64_t nowMs = 0;
  bool modifiersDown = false;
  bool tapTellsOfKeys = false;
  uint32_t keysPressed = 0;
  uint32_t clicks = 0;
  std::optional<int32_t> frontPID{};
  bool flowOn = true;
  bool stillOn = true;
  bool operator==(const Readings&) const = default;
};

struct Look {
  Moment moment;
  OwedTab owed;  // with its doubt updated
  bool operator==(const Look&) const = default;
};

// The moment of an owed Tab; the doubt window moves with the readings.
Look lookAt(const OwedTab& owed, const Readings& readings, const Timing& timing);

// A system paste is about to go: the key or click that triggered it is the
// system's own, not the person typing. The doubt is cleared.
OwedTab claimTrigger(OwedTab owed, const Readings& readings);

// Keys and clicks the counters saw since the Tab became owed, less those
// claimed; never below 0. Keys are 0 while the key tap reports them itself.
int64_t keysSince(const OwedTab& owed, const Readings& readings);
int64_t clicksSince(const OwedTab& owed, const Readings& readings);

}  // namespace tavilune::kit::ThenTab

// A snapshot of the Flow as read from its JSON text, before it is checked and
// put in place: the copies with their flags, the cursor, the counter and the switches.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/flow/snapshot_error.h"
#include "core/item/clipboard_entry.h"

namespace tavilune::core {

inline constexpr std::uint32_t kSnapshotVersion = 1;

struct FlowSnapshot {
  std::uint32_t version = 0;
  std::vector<ClipboardEntry> items;
  std::vector<bool> consumed;
  std::vector<bool> skipped;
  std::uint64_t cursor = 0;
  bool locked = false;
  bool enabled = false;
  std::uint64_t pasted_gone = 0;
  bool plain_text = false;
  bool join_lines = false;

  // Whether the snapshot may replace the Flow: none when it may, else the
  // first refusal in the order the checks are made.
  std::optional<SnapshotErrorKind> validate() const;
};

}  // namespace tavilune::core

// Everything the Flow holds, as one plain value: its list, its switches, the
// settings, the undo state and the previous Flow.
#pragma once

#include <optional>

#include "core/flow/flow_list.h"
#include "core/flow/previous_flow.h"
#include "core/flow/undo_snapshot.h"
#include "core/settings/settings.h"

namespace tavilune::core {

inline constexpr std::size_t kMaxPasteRecords = 64;

struct FlowState {
  FlowList list;
  bool enabled = false;
  bool locked = false;  // no copy joins and no copy is split
  Settings settings;
  std::optional<UndoSnapshot> undo;
  std::optional<PreviousFlow> previous;
};

}  // namespace tavilune::core

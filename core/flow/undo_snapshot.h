// The one-level undo state: the Flow's list as it stood before the last
// undoable change. Switches, settings and the paste session are never undone.
#pragma once

#include "core/flow/flow_list.h"

namespace tavilune::core {

struct UndoSnapshot {
  FlowList list;
  // Set by Clear Flow: undoing it also forgets the Flow it put aside.
  bool forget_previous = false;

  bool operator==(const UndoSnapshot&) const = default;
};

}  // namespace tavilune::core

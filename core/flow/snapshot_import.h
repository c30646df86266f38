// Putting a read snapshot in place of the Flow, all or nothing: the checks
// first, then the copies, flags, cursor, counter and switches in one step.
#pragma once

#include <optional>

#include "core/flow/flow_engine.h"
#include "core/flow/snapshot_format.h"

namespace tavilune::core {

// None when the snapshot was installed; otherwise the refusal, with the Flow,
// its undo state and the previous Flow untouched. Sizes are recomputed from the
// bytes; undo, paste records and the previous Flow go; settings and session stay.
std::optional<SnapshotErrorKind> import_snapshot(FlowEngine& flow, FlowSnapshot snapshot);

}  // namespace tavilune::core

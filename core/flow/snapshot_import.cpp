// Installing a checked snapshot through the Flow's one hook for a loaded state.
#include "core/flow/snapshot_import.h"

#include <utility>

namespace tavilune::core {

std::optional<SnapshotErrorKind> import_snapshot(FlowEngine& flow, FlowSnapshot snapshot) {
  if (const auto refusal = snapshot.validate()) return refusal;
  FlowList list;
  list.entries = std::move(snapshot.items);
  for (ClipboardEntry& entry : list.entries)
    entry.recompute_size();  // the file's value is not kept
  list.consumed = std::move(snapshot.consumed);
  list.skipped = std::move(snapshot.skipped);
  list.cursor = snapshot.cursor;
  list.pasted_gone = snapshot.pasted_gone;
  list.plain_text = snapshot.plain_text;
  list.join_lines = snapshot.join_lines;
  flow.install_loaded_flow(std::move(list), snapshot.enabled, snapshot.locked);
  return std::nullopt;
}

}  // namespace tavilune::core

// Installing a checked snapshot through the Flow's one hook for a loaded state.
#include "core/flow/snapshot_import.h"

#include <utility>

namespace tavilune::core {

std::optional<SnapshotErrorKind> import_snapshot(FlowEngine& flow, FlowSnapshot snapshot) {
  if (const auto refusal = snapshot.validate()) return refusal;
  std::vector<PlacedCopy> copies;
  copies.reserve(snapshot.items.size());
  for (std::size_t i = 0; i < snapshot.items.size(); ++i) {
    const Place place = !snapshot.consumed[i] ? Place::Waiting
                        : snapshot.skipped[i] ? Place::Skipped
                                              : Place::Behind;
    copies.push_back(PlacedCopy{std::move(snapshot.items[i]), place});
  }
  FlowList list;
  list.sequence = FlowSequence(std::move(copies), snapshot.cursor);
  list.pasted_gone = snapshot.pasted_gone;
  list.plain_text = snapshot.plain_text;
  list.join_lines = snapshot.join_lines;
  flow.install_loaded_flow(std::move(list), snapshot.enabled, snapshot.locked);
  return std::nullopt;
}

}  // namespace tavilune::core

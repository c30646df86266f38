// Any text handed to the snapshot import is either refused, leaving the Flow
// as it was, or installed; an installed one exports to a text that imports again
// to the same Flow, byte for byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/check.h"
#include "core/flow/flow_engine.h"
#include "core/flow/snapshot_import.h"
#include "core/flow/snapshot_reader.h"
#include "core/flow/snapshot_writer.h"

namespace {

using namespace tavilune::core;

FlowEngine flow_with_a_copy() {
  FlowState state;
  state.enabled = true;
  state.list.sequence = FlowSequence(
      {{ClipboardEntry::with_id("kept", 1, {Representation::plain_text("kept")}), Place::Waiting}},
      0);
  FlowEngine flow(std::move(state));
  flow.take_undo_snapshot();
  return flow;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view payload(reinterpret_cast<const char*>(data), size);
  FlowEngine flow = flow_with_a_copy();
  const FlowList before = flow.state().list;

  auto snapshot = read_snapshot(payload);
  if (!snapshot || import_snapshot(flow, std::move(*snapshot))) {
    TAVILUNE_CHECK(flow.state().list == before);
    TAVILUNE_CHECK(flow.can_undo());
    return 0;
  }

  const std::string exported = export_snapshot_json(flow);
  auto again = read_snapshot(exported);
  TAVILUNE_CHECK(again.has_value());
  FlowEngine restored;
  TAVILUNE_CHECK(!import_snapshot(restored, std::move(*again)));
  TAVILUNE_CHECK(restored.state().list == flow.state().list);
  TAVILUNE_CHECK(export_snapshot_json(restored) == exported);
  return 0;
}

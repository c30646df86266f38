// Where each record of the Flow stands (waiting, current, done, skipped or to
// redo) and the counts of the records run, table by table.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/flow/flow_engine.h"

namespace tavilune::core::records {

enum class RecordStateKind { Waiting, Current, Done, Skipped, ToRedo };

struct RecordRef {
  const ClipboardEntry* copy = nullptr;
  const RecordData* record = nullptr;
  RecordStateKind state = RecordStateKind::Waiting;
};

struct RecordsTally {
  std::uint64_t total = 0;  // waiting + skipped + to_redo + sent
  std::uint64_t waiting = 0;
  std::uint64_t sent = 0;  // done, and those that left the list after their paste
  std::uint64_t skipped = 0;
  std::uint64_t to_redo = 0;

  bool operator==(const RecordsTally&) const = default;
};

// The state of the copy at `position`, which must be a record.
RecordStateKind state_at(const FlowEngine& flow, std::size_t position);

// Nothing when no copy has that id or it is not a record.
std::optional<RecordStateKind> record_state(const FlowEngine& flow, std::string_view id);

// Every record in the list, in Flow order.
std::vector<RecordRef> records(const FlowEngine& flow);

// The next copy when it is a record.
const ClipboardEntry* current_record(const FlowEngine& flow);

// Records that left the list count as sent only when their paste took them
// out; those removed in other ways count nowhere.
RecordsTally records_tally(const FlowEngine& flow);

}  // namespace tavilune::core::records

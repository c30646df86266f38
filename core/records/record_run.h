// Editing a records run: skip a record, flag it to be done again, stop every
// record that waits, redo one from its first field, and start over.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/flow/flow_engine.h"

namespace tavilune::core::records {

// Each answers false (or 0) and changes nothing when refused; otherwise it
// is one undoable step.
bool skip_record(FlowEngine& flow, std::string_view id);
bool flag_record(FlowEngine& flow, std::string_view id);
std::uint64_t stop_records(FlowEngine& flow);
bool redo_record(FlowEngine& flow, std::string_view id);
// Start Over that also restarts every record in progress or flagged.
bool start_over_with_records(FlowEngine& flow);

}  // namespace tavilune::core::records

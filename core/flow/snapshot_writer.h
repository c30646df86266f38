// Writing the Flow as the snapshot's compact JSON text, byte for byte the
// same for the same Flow; it reads the live state in place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/flow/flow_engine.h"

namespace tavilune::core {

// Never fails: should the text not fit in memory, the answer is empty (nothing to save).
std::string export_snapshot_json(const FlowEngine& flow);
// The same text as a byte string, written in place: no second copy of a large text.
std::vector<std::uint8_t> export_snapshot_bytes(const FlowEngine& flow);
// The same from a state taken out of the engine earlier.
std::vector<std::uint8_t> export_snapshot_bytes(const FlowState& state);

}  // namespace tavilune::core

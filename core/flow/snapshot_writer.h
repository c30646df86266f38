// Writing the Flow as the snapshot's compact JSON text, byte for byte the
// same for the same Flow; it reads the live state in place.
#pragma once

#include <string>

#include "core/flow/flow_engine.h"

namespace tavilune::core {

// Never fails: should the text not fit in memory, the answer is empty (nothing to save).
std::string export_snapshot_json(const FlowEngine& flow);

}  // namespace tavilune::core

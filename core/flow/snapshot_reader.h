// Reading a snapshot's JSON text into a FlowSnapshot. It takes no lock and
// touches no engine: the engine reads the text first, then checks and installs.
#pragma once

#include <optional>
#include <string_view>

#include "core/flow/snapshot_format.h"

namespace tavilune::core {

// None when the text is not exactly one snapshot object of this format
// (the snapshot is then Malformed). The checks of FlowSnapshot::validate come after.
std::optional<FlowSnapshot> read_snapshot(std::string_view payload);

}  // namespace tavilune::core

// The short name under which an engine event is written to the journal: the
// case's name, without its payload.
#pragma once

#include <string_view>

#include "core/flow/flow_event.h"

namespace tavilune::app {

std::string_view journalCaseName(const core::FlowEventKind& event);

}  // namespace tavilune::app

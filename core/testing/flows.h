// Flows for the core's tests: on, with the roomy settings, holding the copies
// a test names; and their ids and places read back in one line.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/flow/flow_engine.h"
#include "core/testing/copies.h"
#include "core/testing/settings.h"

namespace tavilune::core::testing {

// A Flow that is on, with roomy settings unless given.
FlowEngine flow_on(Settings settings = roomy_settings());
// A Flow that is on and holds these copies as they are (records kept), the
// cursor at 0.
FlowEngine flow_holding(std::vector<PlacedCopy> copies, Settings settings = roomy_settings());
// Captures each copy and checks that it joined.
void add_all(FlowEngine& flow, std::initializer_list<ClipboardEntry> copies);
using Ids = std::vector<std::string>;
// The ids in Flow order.
Ids ids(const FlowEngine& flow);
// The same Flow with its paste records gone, as when they were dropped.
FlowEngine without_paste_records(const FlowEngine& flow);
// One letter per copy: lower case waiting, upper case behind ("aBc").
std::string flags(const FlowEngine& flow);

}  // namespace tavilune::core::testing

// Small makers of copies, settings and Flows for the core's tests, so a test
// states only what matters to its case.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/flow/flow_engine.h"
#include "core/item/clipboard_entry.h"

namespace tavilune::core {
// Readable failure messages for representations.
void PrintTo(const Representation& representation, std::ostream* out);
}  // namespace tavilune::core

namespace tavilune::core::testing {

Representation rep(std::string_view type, std::string_view bytes);
ClipboardEntry copy_of(std::string id, std::vector<Representation> representations,
                       std::uint64_t created_at = 1);
ClipboardEntry text_copy(std::string id, std::string_view text, std::uint64_t created_at = 1);
ClipboardEntry file_copy(std::string id, std::string_view path = "file:///tmp/a.txt");
ClipboardEntry image_copy(std::string id);

// Generous limits, Refuse, nothing removed after paste.
Settings roomy_settings();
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

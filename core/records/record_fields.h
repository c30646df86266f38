// A record in the Flow pastes one field per paste: the report of a field sent,
// and Back, which steps a record back by one field before it steps back a copy.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "core/flow/flow_engine.h"

namespace tavilune::core {

namespace record_field {
// No such copy, no record, or the field sent was the record's last: consume the usual way.
struct NotHandled {};
// The report no longer matches the record (after Back or a redo): nothing changes.
struct Stale {};
// The record moved on by one field and stays the next copy.
struct Advanced {
  ClipboardEntry entry;  // the record's copy, its next field already advanced
};
}  // namespace record_field

using RecordFieldSent =
    std::variant<record_field::NotHandled, record_field::Stale, record_field::Advanced>;

RecordFieldSent record_field_sent(FlowEngine& flow, std::string_view id, std::uint32_t field);
// Back: one field inside the record in progress, else the Flow's own Back.
std::optional<ClipboardEntry> step_back_a_field(FlowEngine& flow);

}  // namespace tavilune::core

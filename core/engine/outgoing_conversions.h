// The core's own values turned into the records the application reads.
// Every answer is a copy, except representation bytes: those are immutable and
// shared, so handing out a large paste costs nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/engine/flow_entry.h"
#include "core/engine/flow_outcome_kind.h"
#include "core/engine/flow_status_view.h"
#include "core/engine/paste_ticket.h"
#include "core/engine/representation_data.h"
#include "core/engine/settings_data.h"
#include "core/flow/consume_outcome.h"
#include "core/flow/previous_flow.h"
#include "core/item/clipboard_entry.h"
#include "core/session/session.h"

namespace tavilune::core {

FlowEntry to_ffi_entry(const ClipboardEntry& entry);
std::optional<FlowEntry> to_ffi_entry(const std::optional<ClipboardEntry>& entry);
// The copy at `position` of the list, with its two flags.
EntryView to_entry_view(const ClipboardEntry& entry, bool consumed, bool skipped,
                        std::uint64_t position);
// Each representation with its bytes shared, not copied.
std::vector<RepresentationData> to_ffi_reps(const std::vector<Representation>& representations);
PasteTicket to_ffi_ticket(const SessionTicket& ticket);
FlowOutcomeKind outcome_kind(const ConsumeOutcome& outcome);
PreviousFlowView to_previous_view(const PreviousFlowSummary& summary);

}  // namespace tavilune::core

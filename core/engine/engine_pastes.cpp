// The engine's methods that hand out pastes, take their reports, consume
// copies and read or change what the next paste is armed to deliver.
#include <utility>

#include "base/overloaded.h"
#include "core/engine/incoming_conversions.h"
#include "core/engine/outgoing_conversions.h"
#include "core/engine/tavilune_engine.h"
#include "core/records/record_fields.h"

namespace tavilune::core {

// Nothing is consumed here: the ticket stays open in the session until finish_paste reports its
// tx.
std::optional<PasteTicket> TaviluneEngine::begin_paste() {
  return locked([](Core& core) -> std::optional<PasteTicket> {
    auto ticket = core.session.begin_paste(core.flow);
    if (!ticket) return std::nullopt;
    return to_ffi_ticket(*ticket);
  });
}

PasteChoiceKind TaviluneEngine::begin_paste_into(bool files_only) {
  return locked([&](Core& core) -> PasteChoiceKind {
    // Each lambda names PasteChoiceKind as its return type because std::visit needs one common
    // type, and the three alternatives it builds differ.
    return std::visit(
        base::overloaded{
            [](const paste_choice::Deliver& deliver) -> PasteChoiceKind {
              return paste_choice_kind::Deliver{.ticket = to_ffi_ticket(deliver.ticket)};
            },
            [](const paste_choice::WouldMakeAFile&) -> PasteChoiceKind {
              return paste_choice_kind::WouldMakeAFile{};
            },
            [](const paste_choice::Nothing&) -> PasteChoiceKind {
              return paste_choice_kind::Nothing{};
            },
        },
        core.session.begin_paste_into(core.flow, files_only));
  });
}

// An empty answer is not always an error: it comes for an unknown or already reported tx, but also
// for a paste that was not sent and for a Repeat, which consumes nothing.
std::optional<FlowOutcomeKind> TaviluneEngine::finish_paste(std::uint64_t tx, bool sent) {
  return locked([&](Core& core) -> std::optional<FlowOutcomeKind> {
    auto outcome = core.session.finish_paste(core.flow, tx, sent);
    if (!outcome) return std::nullopt;
    return outcome_kind(*outcome);
  });
}

FlowOutcomeKind TaviluneEngine::consume_next() {
  return locked([](Core& core) { return outcome_kind(core.flow.consume_next()); });
}

void TaviluneEngine::consume_all() {
  locked([](Core& core) { core.flow.consume_all(); });
}

// Ids that match no copy are passed over, and the others are still consumed.
void TaviluneEngine::consume_selected(std::vector<std::string> ids) {
  ids = valid_texts(std::move(ids));
  locked([&](Core& core) { core.flow.consume_selected(ids); });
}

bool TaviluneEngine::wants_paste() {
  return locked([](Core& core) { return core.session.wants_paste(core.flow); });
}

bool TaviluneEngine::take_pass_through() {
  return locked([](Core& core) { return core.session.take_pass_through(); });
}

ArmingKind TaviluneEngine::arming() {
  return locked([](Core& core) { return ArmingKind(core.session.arming()); });
}

// Arms the session to deliver the last pasted copy again; the next paste then carries it without
// consuming it.
std::optional<FlowEntry> TaviluneEngine::arm_repeat() {
  return locked([](Core& core) { return to_ffi_entry(core.session.arm_repeat(core.flow)); });
}

// Asks the Flow alone and leaves the session as it is, so unlike arm_repeat it does not change
// what the next paste delivers.
std::optional<FlowEntry> TaviluneEngine::repeat_last() {
  return locked([](Core& core) { return to_ffi_entry(core.flow.repeat_last()); });
}

std::optional<FlowEntry> TaviluneEngine::skip_next() {
  return locked([](Core& core) {
    // Disarming comes first and happens even when there is nothing to skip; otherwise an armed
    // Repeat would still decide the next paste after the Flow has moved.
    core.session.disarm();
    return to_ffi_entry(core.flow.skip_next());
  });
}

std::optional<FlowEntry> TaviluneEngine::step_back() {
  return locked([](Core& core) {
    core.session.disarm();
    return to_ffi_entry(step_back_a_field(core.flow));
  });
}

}  // namespace tavilune::core

// The core's own values turned into the records the application reads.
// Every answer is a copy, except representation bytes: those are immutable and
// shared, so handing out a large paste costs nothing.
#include "core/engine/outgoing_conversions.h"
#include "base/overloaded.h"

#include "core/engine/kind_names.h"
#include "core/engine/preview.h"

namespace tavilune::core {

// Kind and preview are derived from the copy separately. Without a known preview, a copy that is
// one empty plain text and carries no record gets the kind "blank" and an empty preview.
FlowEntry to_ffi_entry(const ClipboardEntry& entry) {
  return FlowEntry{.id = entry.id,
                   .created_at = entry.created_at,
                   .estimated_size = entry.estimated_size,
                   .kind = std::string(kind_of(entry)),
                   .preview = preview_of(entry)};
}

std::optional<FlowEntry> to_ffi_entry(const std::optional<ClipboardEntry>& entry) {
  if (!entry) return std::nullopt;
  return to_ffi_entry(*entry);
}

EntryView to_entry_view(const ClipboardEntry& entry, bool consumed, bool skipped,
                        std::uint64_t position) {
  // Going through to_ffi_entry keeps a copy's kind and preview the same in the lists as in a bare
  // entry. The temporary is local, so its texts can be moved out.
  FlowEntry flow_entry = to_ffi_entry(entry);
  EntryView view{.id = std::move(flow_entry.id),
                 .created_at = flow_entry.created_at,
                 .estimated_size = flow_entry.estimated_size,
                 .kind = std::move(flow_entry.kind),
                 .preview = std::move(flow_entry.preview),
                 .consumed = consumed,
                 .skipped = skipped,
                 .position = position,
                 .source_app = std::nullopt,
                 .source_name = std::nullopt,
                 .source_page = std::nullopt};
  // Without a source all three fields stay empty; with one, app and name are filled together and
  // the page may still be missing.
  if (entry.source) {
    view.source_app = entry.source->app;
    view.source_name = entry.source->name;
    view.source_page = entry.source->page;
  }
  return view;
}

std::vector<RepresentationData> to_ffi_reps(const std::vector<Representation>& representations) {
  std::vector<RepresentationData> out;
  out.reserve(representations.size());
  for (const auto& rep : representations) {
    // The appended piece travels beside the shared bytes; joining the two would need a new buffer.
    out.push_back(RepresentationData{
        .type_identifier = rep.type_identifier, .data = Bytes(rep.bytes), .appended = rep.appended});
  }
  return out;
}

PasteTicket to_ffi_ticket(const SessionTicket& ticket) {
  // The payload comes from the ticket and not from its entry, since what is written can differ
  // from the copy shown, as with one field of a record.
  return PasteTicket{.tx = ticket.tx,
                     .entry = to_ffi_entry(ticket.entry),
                     .payload = to_ffi_reps(ticket.payload),
                     .text_left_waiting = ticket.text_left_waiting,
                     .consumes = ticket.consumes};
}

FlowOutcomeKind outcome_kind(const ConsumeOutcome& outcome) {
  // Each branch names FlowOutcomeKind as its return type because std::visit needs one type from
  // all of them, and the three structs differ. An alternative added to ConsumeOutcome fails to
  // compile until a branch here accepts it.
  return std::visit(
      base::overloaded{
          [](const consume_outcome::Pasted& pasted) -> FlowOutcomeKind {
            return flow_outcome::Pasted{.entry = to_ffi_entry(pasted.entry),
                                        .modified_text = std::nullopt,
                                        .completes = pasted.completes};
          },
          [](const consume_outcome::NothingToPaste&) -> FlowOutcomeKind {
            return flow_outcome::NothingToPaste{};
          },
          [](const consume_outcome::AlreadyComplete&) -> FlowOutcomeKind {
            return flow_outcome::AlreadyComplete{};
          }},
      outcome);
}

PreviousFlowView to_previous_view(const PreviousFlowSummary& summary) {
  return PreviousFlowView{.count = summary.count,
                          .waiting = summary.waiting,
                          .new_flow = summary.new_flow,
                          .seconds_left = summary.seconds_left};
}

}  // namespace tavilune::core

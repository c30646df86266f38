// The paste session: copies the person makes become decisions about the Flow,
// and each paste is a numbered ticket consumed only when that ticket is reported sent.
#include "core/session/session.h"

#include <algorithm>

#include "core/item/confidentiality_markers.h"
#include "core/records/record_fields.h"

namespace tavilune::core {

namespace {

// One marked type is enough to mark the whole list, and only type identifiers are looked at, never
// the bytes. An empty list counts as unmarked.
bool any_marked(const std::vector<Representation>& representations) {
  return std::any_of(representations.begin(), representations.end(), [](const Representation& r) {
    return sensitive_kind(r.type_identifier).has_value();
  });
}

// What one ticket delivers, before the payload rules shape it.
struct Pick {
  // Not owned: the pointer comes from the Flow, so begin_paste_into copies the entry into the
  // ticket before it returns.
  const ClipboardEntry* entry = nullptr;
  std::optional<std::uint32_t> field;
  std::optional<std::uint64_t> text_left_waiting;
  bool consumes = true;
  bool file_ahead = false;
  bool skip_separator = false;
};

// The index is widened before one is added, so a large field number does not wrap in 32 bits. Of
// three fields, only index 2 is the last.
bool is_last_field(const RecordData& record, std::uint32_t field) {
  return static_cast<std::size_t>(field) + 1 == record.fields.size();
}

}  // namespace

CopyObservation Session::observe_copy_from(FlowEngine& flow, std::string id,
                                           std::uint64_t created_at,
                                           std::vector<Representation> representations,
                                           bool excluded, std::optional<Source> source) {
  // observe_checked_copy makes the same test, but here it comes first so that a copy about to be
  // ignored is not checked at all.
  if (!flow.enabled() || representations.empty()) return {};
  return observe_checked_copy(flow, std::move(id), created_at,
                              CheckedCopy::of(std::move(representations)), excluded,
                              std::move(source));
}

CopyObservation Session::observe_checked_copy(FlowEngine& flow, std::string id,
                                              std::uint64_t created_at, const CheckedCopy& copy,
                                              bool excluded, std::optional<Source> source) {
  CopyObservation observation;
  if (!flow.enabled() || copy.read().empty()) return observation;
  // An excluded copy never reaches the Flow, so the event stays absent. The next paste is let
  // through instead, and the copy still becomes the stash unless it is marked.
  if (excluded) {
    state_.arming = arming::PassThroughOnce{};
    if (copy.marked()) {
      state_.stash.reset();
    } else {
      state_.stash = copy.read();
    }
    return observation;
  }

  // The earlier stash is set aside because a Locked answer below puts it back.
  std::optional<std::vector<Representation>> held = std::move(state_.stash);
  // The stash is filled before the Flow answers, so a copy refused for lack of room is still kept
  // here. Only the Sensitive and Locked answers undo this.
  state_.stash = copy.read();
  state_.arming = arming::Next{};
  std::optional<std::string> next_id;
  if (flow.settings().full_behavior == FullBehaviorKind::DropOldest) {
    // The id is copied, since the capture below may evict the entry this pointer refers to. When a
    // full Flow refuses instead, next_id stays empty and dropped_next stays false.
    if (const auto* next = flow.peek_next()) next_id = next->id;
  }
  FlowEventKind event =
      flow.capture_checked(copy.stamped(std::move(id), created_at, std::move(source)));

  if (std::holds_alternative<flow_event::Sensitive>(event)) {
    state_.stash.reset();
    state_.arming = arming::PassThroughOnce{};
  } else if (std::holds_alternative<flow_event::Locked>(event)) {
    state_.stash = std::move(held);
  }
  // Drops take the oldest copies first, so the next copy survived exactly when
  // it is still the next one.
  const ClipboardEntry* next_now = next_id ? flow.peek_next() : nullptr;
  // With room for two and "a", "b" waiting, capturing "c" evicts "a": next_id is "a", the next
  // copy is now "b", so this is true.
  observation.dropped_next = next_id && (next_now == nullptr || next_now->id != *next_id);
  observation.event = std::move(event);
  return observation;
}

CopyObservation Session::observe_copy(FlowEngine& flow, std::string id, std::uint64_t created_at,
                                      std::vector<Representation> representations, bool excluded) {
  return observe_copy_from(flow, std::move(id), created_at, std::move(representations), excluded,
                           std::nullopt);
}

// Chooses a copy, shapes its payload, then numbers the ticket. Nothing is consumed here; that
// waits for finish_paste with the ticket's number.
PasteChoice Session::begin_paste_into(FlowEngine& flow, bool files_only) {
  if (!flow.enabled()) return paste_choice::Nothing{};
  Pick pick;
  if (const auto* repeat = std::get_if<arming::Repeat>(&state_.arming)) {
    pick.entry = flow.entry_for_payload(repeat->id);
    // The copy to repeat can no longer be found, so the arming is cleared and this same paste goes
    // on to the next waiting copy.
    if (pick.entry == nullptr) state_.arming = arming::Next{};
  }
  if (pick.entry != nullptr) {
    // A refused repeat stays armed, so a later paste into a place that takes text still delivers
    // it.
    if (files_only && pick.entry->is_textual()) return paste_choice::WouldMakeAFile{};
    pick.consumes = false;
    pick.skip_separator = flow.pending_count() == 0;
    const auto& record = pick.entry->record;
    // The record's next is the field still to be pasted, so the one before it was sent last: next
    // 2 repeats field 1. Testing for at least 1 first keeps the unsigned subtraction from
    // wrapping; at 0 the record is repeated whole.
    if (record && record->next >= 1 && record->next - 1 < record->fields.size()) {
      pick.field = record->next - 1;
      pick.skip_separator = pick.skip_separator && is_last_field(*record, *pick.field);
    }
  } else {
    const ClipboardEntry* next = flow.peek_next();
    if (next == nullptr) return paste_choice::Nothing{};
    const bool only_one = flow.pending_count() == 1;
    if (files_only && next->is_textual()) {
      pick.entry = flow.first_waiting_file();
      if (pick.entry == nullptr) return paste_choice::WouldMakeAFile{};
      pick.text_left_waiting = flow.waiting_text_count();
      pick.file_ahead = true;
    } else {
      pick.entry = next;
      const auto& record = next->record;
      if (record && record->next < record->fields.size()) {
        // A record is followed by no separator only when it is the sole waiting copy and this is
        // its last field.
        pick.field = record->next;
        pick.skip_separator = only_one && is_last_field(*record, *pick.field);
      } else {
        pick.skip_separator = only_one;
      }
    }
  }

  const ClipboardEntry& whole = *pick.entry;
  ClipboardEntry payload;
  if (pick.field) {
    const std::string& text = whole.record->fields[*pick.field];
    payload = flow.payload_entry(
        ClipboardEntry::with_id(whole.id, whole.created_at, {Representation::plain_text(text)}),
        pick.skip_separator);
  } else {
    payload = flow.payload_entry(whole, pick.skip_separator);
  }
  // Returning before the counter moves means an empty payload uses no number and leaves an earlier
  // delivery in flight.
  if (payload.representations.empty()) return paste_choice::Nothing{};

  const std::uint64_t tx = ++state_.tx_counter;
  // This replaces a delivery not yet reported, so the older ticket's number no longer matches in
  // finish_paste.
  state_.delivery = Delivery{whole.id, pick.field, tx, pick.consumes, pick.file_ahead};
  return paste_choice::Deliver{SessionTicket{tx, whole, std::move(payload.representations),
                                             pick.text_left_waiting, pick.consumes}};
}

std::optional<SessionTicket> Session::begin_paste(FlowEngine& flow) {
  PasteChoice choice = begin_paste_into(flow, false);
  if (auto* deliver = std::get_if<paste_choice::Deliver>(&choice))
    return std::move(deliver->ticket);
  return std::nullopt;
}

std::optional<ConsumeOutcome> Session::finish_paste(FlowEngine& flow, std::uint64_t tx, bool sent) {
  if (!state_.delivery || state_.delivery->tx != tx) return std::nullopt;
  const Delivery delivery = std::move(*state_.delivery);
  // The delivery is cleared before sent is looked at, so a failed paste also ends its ticket and a
  // second report of the same number finds nothing.
  state_.delivery.reset();
  if (!sent) return std::nullopt;
  if (!delivery.consumes) {
    const auto* repeat = std::get_if<arming::Repeat>(&state_.arming);
    // Disarms only while the arming still names this copy; one changed since the ticket was handed
    // out is left alone.
    if (repeat != nullptr && repeat->id == delivery.id) state_.arming = arming::Next{};
    return std::nullopt;
  }
  if (!flow.enabled()) return std::nullopt;
  // A file handed out ahead is not the next copy, so it is consumed by id and skips the check
  // below.
  if (delivery.file_ahead) return flow.consume_entry(delivery.id);
  const ClipboardEntry* next = flow.peek_next();
  // The Flow may have changed since the ticket was made. Without this check the paste of one copy
  // could consume another.
  if (next == nullptr || next->id != delivery.id) return std::nullopt;
  if (!delivery.field) return flow.consume_next();
  RecordFieldSent answer = record_field_sent(flow, delivery.id, *delivery.field);
  if (auto* advanced = std::get_if<record_field::Advanced>(&answer)) {
    return consume_outcome::Pasted{std::move(advanced->entry), false};
  }
  if (std::holds_alternative<record_field::Stale>(answer)) return std::nullopt;
  // Reached when the field's answer is neither Advanced nor Stale: the record is then consumed
  // like an ordinary copy.
  return flow.consume_next();
}

bool Session::wants_paste(const FlowEngine& flow) const {
  if (!flow.enabled()) return false;
  if (flow.pending_count() > 0) return true;
  const auto* repeat = std::get_if<arming::Repeat>(&state_.arming);
  return repeat != nullptr && flow.entry_for_payload(repeat->id) != nullptr;
}

std::optional<ClipboardEntry> Session::arm_repeat(FlowEngine& flow) {
  std::optional<ClipboardEntry> copy;
  const ClipboardEntry* next = flow.peek_next();
  // A record partly pasted comes before the last pasted copy, so the repeat sends again the field
  // just delivered.
  if (next != nullptr && next->record && next->record->next > 0) {
    copy = *next;
  } else {
    copy = flow.repeat_last();
  }
  if (copy) state_.arming = arming::Repeat{copy->id};
  return copy;
}

bool Session::take_pass_through() {
  if (!std::holds_alternative<arming::PassThroughOnce>(state_.arming)) return false;
  state_.arming = arming::Next{};
  return true;
}

void Session::remember_clipboard(const FlowEngine& flow,
                                 std::vector<Representation> representations) {
  if (!flow.enabled() || representations.empty()) return;
  // Marked contents also clear what was kept before, while an empty list leaves it as it was.
  if (any_marked(representations)) {
    state_.stash.reset();
  } else {
    state_.stash = std::move(representations);
  }
}

}  // namespace tavilune::core

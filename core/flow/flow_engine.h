// The Flow: the ordered copies, each waiting or behind, with every decision
// about what a new copy does to it and what a paste takes out of it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/flow/consume_outcome.h"
#include "core/flow/flow_event.h"
#include "core/flow/flow_state.h"
#include "core/flow/make_next_kind.h"
#include "core/flow/paste_payload.h"
#include "core/flow/replacement.h"
#include "core/limits/limits.h"

namespace tavilune::core {

// A copy's position and the pieces a split would make of it.
struct SplitParts {
  std::size_t position = 0;
  std::vector<std::string> pieces;
};

class FlowEngine {
 public:
  FlowEngine() = default;
  explicit FlowEngine(Settings settings);
  // A Flow holding this state as it is.
  explicit FlowEngine(FlowState state) : state_(std::move(state)) {}

  // The whole state, read only: views and the snapshot writer read it in place.
  const FlowState& state() const { return state_; }
  const FlowSequence& sequence() const { return state_.list.sequence; }
  // Puts a loaded Flow in place of this one: the list (its paste records dropped,
  // each copy's size recomputed from its bytes) and the two switches. Undo, paste
  // records and the previous Flow go; the settings stay. The caller has already
  // refused a list that holds a sensitive copy.
  void install_loaded_flow(FlowList list, bool enabled, bool locked);

  // Switches and settings.
  bool enabled() const { return state_.enabled; }
  bool locked() const { return state_.locked; }
  void set_enabled(bool on) { state_.enabled = on; }
  void set_locked(bool on) { state_.locked = on; }
  void set_plain_text(bool on) { state_.list.plain_text = on; }
  void set_join_lines(bool on) { state_.list.join_lines = on; }
  const Settings& settings() const { return state_.settings; }
  void update_settings(Settings settings) { state_.settings = std::move(settings); }
  Limits limits() const { return {state_.settings.max_items, state_.settings.max_memory_bytes}; }

  // A copy arrives: Captured, or one of the refusals.
  FlowEventKind capture(ClipboardEntry entry);
  // A copy whose bytes were checked already (`CheckedCopy::stamped`): reads none of them.
  FlowEventKind capture_checked(ClipboardEntry entry);

  // Consumption.
  ConsumeOutcome consume_next();
  // Nothing when the id is unknown or its copy is behind.
  std::optional<ConsumeOutcome> consume_entry(std::string_view id);
  // Positions valid and strictly ascending.
  void consume_positions(std::span<const std::size_t> positions);
  void consume_selected(const std::vector<std::string>& ids);
  void consume_all();
  void record_paste(PasteRecord record);
  std::optional<ClipboardEntry> skip_next();
  std::optional<ClipboardEntry> step_back();
  std::optional<ClipboardEntry> repeat_last() const;
  bool record_is_live(const PasteRecord& record) const;

  // Queries.
  std::optional<std::size_t> next_position() const;
  std::optional<std::size_t> position_of(std::string_view id) const;
  const ClipboardEntry* peek_next() const;
  const ClipboardEntry* entry_by_id(std::string_view id) const;
  std::vector<const ClipboardEntry*> pending_refs() const;
  std::vector<ClipboardEntry> pending() const;
  std::uint64_t pending_count() const;
  std::uint64_t consumed_count() const;
  std::uint64_t total_count() const { return sequence().size(); }
  std::vector<std::string> all_waiting_ids() const;
  bool is_waiting(std::size_t position) const { return sequence()[position].waiting(); }
  bool is_complete() const;
  bool is_finished() const;
  // Behind copies plus those removed after paste.
  std::uint64_t flow_done() const;
  // Every copy of this Flow, removed ones included.
  std::uint64_t flow_total() const;
  std::uint64_t used() const;

  // Editing and undo.
  void take_undo_snapshot();
  void discard_undo() { state_.undo.reset(); }
  bool can_undo() const { return state_.undo.has_value(); }
  bool undo();
  bool remove(std::string_view id);
  void clear();
  bool reorder(std::string_view id, std::uint64_t to);
  MakeNextKind make_next(std::string_view id);
  bool reverse_pending();
  bool start_over();
  std::optional<SplitParts> split_parts(std::string_view id, std::string_view separator) const;
  std::vector<std::string> split_preview(std::string_view id, std::string_view separator) const;
  bool split_entry(std::string_view id, std::string_view separator);
  // Puts the replacements, all waiting, in place of the waiting copy at
  // `position` as one undoable step, unless more would wait than max_items
  // allows or the Flow would grow past its memory bound.
  ReplaceAnswer replace_waiting(std::size_t position, std::vector<Replacement> replacements);

  // The steps records take between pastes; the callers take the undo snapshot.
  // The copy at `position` goes behind with a paste record, so Back finds it.
  void put_behind(std::size_t position, bool skipped);
  void set_place(std::size_t position, Place place) { state_.list.sequence.set_place(position, place); }
  // The copy at `position` must carry a record.
  RecordData& record_at(std::size_t position) { return state_.list.sequence.record_at(position); }
  // The copy and its place end at `to`; the cursor stays.
  void move_copy(std::size_t from, std::size_t to) { state_.list.sequence.move(from, to); }
  // Puts the copy the paste record at `index` keeps back in the list at its
  // old place, taking the record off; answers where it now stands. The
  // cursor stays: each caller says where it goes.
  std::size_t put_back_kept(std::size_t index, Place place);

  // The previous Flow; times in whole seconds since 1970.
  void set_aside(std::uint64_t now, bool new_flow);
  bool clear_at(std::uint64_t now);
  // Nothing once its time is over; only expire_previous forgets it then.
  std::optional<PreviousFlowSummary> previous_flow(std::uint64_t now) const;
  bool restore_previous(std::uint64_t now);
  bool expire_previous(std::uint64_t now);
  void forget_previous() { state_.previous.reset(); }

  // Payloads and Paste All; none changes anything.
  ClipboardEntry with_text_options(const ClipboardEntry& entry) const;
  ClipboardEntry with_sequential_separator(const ClipboardEntry& entry, bool skip_separator) const;
  std::optional<std::string> sequential_separator_for(const ClipboardEntry& entry) const;
  ClipboardEntry payload_entry(const ClipboardEntry& entry, bool skip_separator) const;
  PasteAllSupportKind paste_all_supported() const;
  PasteAllSupportKind paste_selected_supported(const std::vector<std::string>& ids) const;
  PasteAllPlan paste_all_plan() const;
  PasteAllPlan paste_selected_plan(const std::vector<std::string>& ids) const;
  std::uint64_t waiting_text_count() const;
  const ClipboardEntry* first_waiting_file() const;
  // The copy in the list, else the latest paste record keeping one with that id.
  const ClipboardEntry* entry_for_payload(std::string_view id) const;

 private:
  // Drops the oldest paste records, keeping count of the records they held.
  void drop_oldest_paste_records(std::size_t count);
  std::vector<const ClipboardEntry*> selected_refs(const std::vector<std::string>& ids) const;
  // Whether a copy the Flow holds or may bring back has this id.
  bool id_in_use(std::string_view id) const;

  FlowState state_;
};

}  // namespace tavilune::core

// The one object through which the application reaches the Flow. It is shared
// and reference-counted; every call runs whole under its one lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/engine/copy_report.h"
#include "core/engine/destination_views.h"
#include "core/engine/engine_core.h"
#include "core/engine/engine_lock.h"
#include "core/engine/flow_entry.h"
#include "core/engine/flow_outcome_kind.h"
#include "core/engine/flow_status_view.h"
#include "core/engine/paste_ticket.h"
#include "core/engine/records_views.h"
#include "core/engine/representation_data.h"
#include "core/engine/settings_data.h"
#include "core/fits/copy_text_reading.h"
#include "core/item/checked_copy.h"
#include "core/engine/several_views.h"
#include "core/flow/flow_event.h"
#include "core/flow/make_next_kind.h"
#include "core/flow/paste_payload.h"
#include "core/flow/sequence_edits.h"
#include "core/item/representation.h"
#include "core/session/arming.h"

namespace tavilune::core {

struct FlowSnapshot;

// The Flow as it stood when it was taken: the list and its switches, whose
// copies share their bytes with the engine. Writing its snapshot takes no
// lock, so a large Flow is written without holding the engine up.
class TakenSnapshot {
 public:
  explicit TakenSnapshot(FlowState state) : state_(std::move(state)) {}
  // The snapshot bytes export_snapshot would have given at that moment.
  std::vector<std::uint8_t> bytes() const;

 private:
  FlowState state_;
};

// The methods are grouped by area below, each group defined in its own
// engine_<area>.cpp, and every body runs through locked(). Texts given to a
// method (ids, type identifiers, source names, separators) are made valid
// UTF-8 before they are used.
class TaviluneEngine {
  struct CreateKey {
    explicit CreateKey() = default;
  };

 public:
  // Making one: a new engine whose Flow is off and empty, with these settings as given.
  static std::shared_ptr<TaviluneEngine> create(SettingsData settings);
  TaviluneEngine(CreateKey, SettingsData settings);
  TaviluneEngine(const TaviluneEngine&) = delete;
  TaviluneEngine& operator=(const TaviluneEngine&) = delete;

  // Copies entering, and the remembered clipboard (engine_copies.cpp). The
  // application's readings come as the core's own representations, so they
  // are converted once; the RepresentationData forms serve everyone else.
  CopyReport observe_copy(std::string id, std::uint64_t created_at,
                          std::vector<RepresentationData> representations, bool excluded,
                          std::optional<SourceData> source);
  CopyReport observe_copy(std::string id, std::uint64_t created_at,
                          std::vector<Representation> representations, bool excluded,
                          std::optional<SourceData> source);
  // The byte work of a copy coming in, done without the engine (any thread):
  // a reading checked where it was read joins the Flow reading none of its
  // bytes, and carries what its text reads as for the proposal after it and
  // for Paste What Fits. An excluded copy given by its representations is
  // never kept, so its text is not read.
  static CheckedCopy check_copy(std::vector<Representation> representations);
  CopyReport observe_copy(std::string id, std::uint64_t created_at, const CheckedCopy& copy,
                          bool excluded, std::optional<SourceData> source);
  std::optional<FlowEventKind> capture(const FlowEntry& entry);
  std::optional<FlowEventKind> capture_with_data(const FlowEntry& entry,
                                                 std::vector<RepresentationData> representations);
  std::optional<FlowEventKind> capture_from(const FlowEntry& entry,
                                            std::vector<RepresentationData> representations,
                                            std::optional<SourceData> source);
  std::optional<FlowEventKind> capture_from(const FlowEntry& entry,
                                            std::vector<Representation> representations,
                                            std::optional<SourceData> source);
  void remember_clipboard(std::vector<RepresentationData> representations);
  void remember_clipboard(std::vector<Representation> representations);
  void clear_stash();

  // Pastes, consumption and arming (engine_pastes.cpp).
  std::optional<PasteTicket> begin_paste();
  PasteChoiceKind begin_paste_into(bool files_only);
  std::optional<FlowOutcomeKind> finish_paste(std::uint64_t tx, bool sent);
  FlowOutcomeKind consume_next();
  void consume_all();
  void consume_selected(std::vector<std::string> ids);
  bool wants_paste();
  bool take_pass_through();
  ArmingKind arming();
  std::optional<FlowEntry> arm_repeat();
  std::optional<FlowEntry> repeat_last();
  std::optional<FlowEntry> skip_next();
  std::optional<FlowEntry> step_back();

  // Switches and settings (engine_switches.cpp).
  std::optional<FlowEventKind> set_enabled(bool enabled);
  std::optional<FlowEventKind> set_locked(bool locked);
  void set_plain_text(bool on);
  void set_join_lines(bool on);
  void update_settings(SettingsData settings);

  // Views of the Flow (engine_views.cpp).
  std::vector<EntryView> all_entries();
  // Brings `views`, all_entries as it stood at `since`, up to the list now,
  // rebuilding only the copies edited since (all of them for a mark of
  // another list, or one too old); answers the mark to keep for next time.
  SequenceEdits::Mark refresh_entries(std::vector<EntryView>& views, SequenceEdits::Mark since);
  std::optional<FlowEntry> entry_by_id(std::string id);
  FlowStatusView status();
  std::uint64_t total_count();
  std::uint64_t consumed_count();
  std::uint64_t waiting_text_count();
  bool is_enabled();
  bool is_locked();
  bool is_finished();
  bool can_undo();
  bool plain_text();
  bool join_lines();
  SettingsData settings();

  // Contents of copies (engine_contents.cpp).
  std::vector<RepresentationData> stash();
  std::vector<RepresentationData> entry_payload(std::string id);
  std::vector<RepresentationData> entry_representations(std::string id);
  std::vector<RepresentationData> pending_entry_representations();
  // The copy's text for a search, its first `max_bytes` only.
  std::string entry_search_text(std::string id,
                                std::size_t max_bytes = std::numeric_limits<std::size_t>::max());
  // The copy's text as the fitting rules read it; none for a copy with no
  // such text, a confidential one or an id not in the Flow.
  std::optional<FitText> fit_text(std::string id);
  AugmentedEntry with_sequential_separator(FlowEntry entry, bool skip_separator);
  // What the sequential separator appends to this copy when it is pasted,
  // without reading the copy's bytes; none when nothing is appended.
  std::optional<std::string> sequential_separator(std::string id);

  // Editing (engine_editing.cpp).
  bool split_entry(std::string id, std::string separator);
  std::vector<std::string> split_preview(std::string id, std::string separator);
  bool reorder(std::string id, std::uint64_t to);
  MakeNextKind make_next(std::string id);
  bool remove(std::string id);
  void clear();
  bool clear_flow(std::uint64_t now);
  bool undo();
  bool start_over();
  bool reverse_pending();

  // The previous Flow (engine_previous.cpp).
  std::optional<PreviousFlowView> previous_flow(std::uint64_t now);
  bool restore_previous(std::uint64_t now);
  bool expire_previous(std::uint64_t now);
  void forget_previous();

  // Paste All and Paste Selected; nothing here consumes a copy (engine_paste_all.cpp).
  std::string paste_all_text();
  std::vector<std::vector<std::uint8_t>> paste_all_file_data();
  PasteAllSupportKind paste_all_supported();
  std::string paste_selected_text(std::vector<std::string> ids);
  std::vector<std::vector<std::uint8_t>> paste_selected_file_data(std::vector<std::string> ids);
  PasteAllSupportKind paste_selected_supported(std::vector<std::string> ids);

  // The Flow as versioned JSON, and back (engine_snapshot.cpp). An import that is refused throws its
  // SnapshotErrorKind and leaves the whole engine as it was.
  std::vector<std::uint8_t> export_snapshot();
  TakenSnapshot take_snapshot();
  void import_snapshot(std::vector<std::uint8_t> payload);
  // The same from the text as a file's read gives it, without a copy; the
  // text is let go once read, before the Flow is installed.
  void import_snapshot(std::string payload);

  // Records: proposing and keeping a table as records, the records board and
  // the edits of a records run (engine_records.cpp). The edits drop an armed
  // Repeat or pass-through first, even when they then change nothing.
  std::optional<TableProposal> records_proposal(std::string id);
  RecordsKeepKind records_keep(std::string id, bool first_row_names);
  RecordsView records_view();
  std::vector<RecordFieldView> record_fields(std::string id);
  bool records_redo(std::string id);
  bool records_skip(std::string id);
  bool records_flag(std::string id);
  std::uint32_t records_stop();

  // Several items and paste shapes (engine_shapes.cpp). Only items_keep
  // changes anything: the arming, and the Flow when the copy is kept.
  CopyReadingKind copy_reading(std::string id);
  ItemsKeepKind items_keep(std::string id);
  std::optional<ShapePreview> shape_preview(PasteShapeKind shape);
  ShapedKind paste_all_as(PasteShapeKind shape);
  ShapedKind copy_all_as_one_row();

  // Destination rounds and runs (engine_destinations.cpp).
  std::uint32_t begin_destination_round(std::optional<std::int64_t> requested);
  bool begin_destination_reassignment(std::string entry_id);
  std::optional<std::string> pin_destination(std::string destination_id);
  std::optional<std::string> unpin_last_destination();
  std::uint32_t destination_pins_left();
  bool end_destination_round();
  std::vector<DestinationAssignment> destination_assignments();
  std::optional<std::string> destination_of(std::string entry_id);
  void unassign_destination(std::string entry_id);
  void discard_destinations();
  void prune_destinations();
  std::vector<DestinationAssignment> runnable_destinations();
  std::vector<DestinationStep> begin_destination_run(std::vector<DestinationAssignment> assignments,
                                                     bool can_fill);
  DestinationNextKind next_destination_step(bool can_fill);
  std::optional<DestinationVerdict> report_destination_step(DestinationOutcomeKind outcome,
                                                            std::uint64_t spacing);
  void request_destination_abort();
  bool is_destination_run_active();
  std::optional<DestinationRunSummary> finish_destination_run();
  std::vector<std::uint32_t> destination_retry_selection();

 private:
  // Installs what was read from a snapshot's text; none when it was malformed.
  void install_snapshot(std::optional<FlowSnapshot> snapshot);

  // Runs body(core) under the engine lock: the frame every method shares.
  template <class Body>
  decltype(auto) locked(Body&& body) {
    static_assert(!std::is_reference_v<std::invoke_result_t<Body, Core&>>,
                  "an answer is handed out after the lock is released: it must not refer into "
                  "the core");
    return lock_.run([&]() -> decltype(auto) { return std::forward<Body>(body)(core_); });
  }

  EngineLock lock_;
  Core core_;
};

}  // namespace tavilune::core

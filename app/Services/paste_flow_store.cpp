/*
 * Passes copies and pastes between the application and the engine, and republishes the engine's
 * state after changes. Copies get a fresh id and a whole-second time, go to the engine through
 * `changing`, and `refresh` then publishes the result. Preparing a paste translates the engine's
 * choice into the store's own variant without publishing. Some reads here use the published views
 * and status while others ask the engine directly, so the two agree only once a change has been
 * followed by `refresh`.
 */
#include "app/Services/paste_flow_store.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/Services/flow_session_store.h"
#include "base/check.h"
#include "base/overloaded.h"
#include "core/item/random_id.h"
#include "core/item/text_decoding.h"

namespace tavilune::app {
namespace {

std::string newCopyID() {
  std::string id = core::random_uuid_v4();
  // Taking `unsigned char` matters: `std::toupper` is undefined for negative values other than
  // EOF, which a plain `char` may hold.
  std::transform(id.begin(), id.end(), id.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return id;
}

}  // namespace

PasteFlowStore::Representations PasteFlowStore::representations(Reading reading) {
  Representations out;
  out.reserve(reading.size());
  // The non-const reference lets each type and its bytes be moved out of the by-value `reading`,
  // so large clipboard contents are not duplicated here.
  for (auto& [type, bytes] : reading) {
    out.push_back(core::Representation::adopt(std::move(type), std::move(bytes)));
  }
  return out;
}

PasteFlowStore::PasteFlowStore(Needs needs)
    : clock_(needs.clock),
      engine_(core::TaviluneEngine::create(std::move(needs.engineSettings))) {}

std::uint64_t PasteFlowStore::now() const {
  const double seconds = clock_.wallSeconds();
  // Fractions are dropped, so 12.9 seconds gives 12. Zero, negative and NaN readings all fail the
  // comparison and give 0, which keeps the conversion to unsigned defined.
  return seconds > 0 ? static_cast<std::uint64_t>(std::floor(seconds)) : 0;
}

platform::Stream<core::ArmingKind> PasteFlowStore::armingStream() const {
  return state_.stream().map([](const State& s) { return s.arming; }).removeDuplicates();
}
platform::Stream<bool> PasteFlowStore::plainTextStream() const {
  return state_.stream().map([](const State& s) { return s.plainText; }).removeDuplicates();
}
platform::Stream<bool> PasteFlowStore::joinLinesStream() const {
  return state_.stream().map([](const State& s) { return s.joinLines; }).removeDuplicates();
}

// The views are brought up to date in place, the published state taken back
// when nobody holds it: a copy or a paste rebuilds the views it touched, not
// every view of a long Flow.
void PasteFlowStore::refresh() {
  State next = state_.reclaim();
  // The mark tells the engine how far `next.views` already follows its list, so the two must
  // advance together. Changing the views elsewhere without the mark would make the next
  // incremental update start from the wrong place.
  viewsMark_ = engine_->refresh_entries(next.views, viewsMark_);
  next.statusView = engine_->status();
  next.arming = engine_->arming();
  next.plainText = engine_->plain_text();
  next.joinLines = engine_->join_lines();
  state_.set(std::move(next));
}

core::CopyReport PasteFlowStore::observeCopy(Representations representations, bool excluded,
                                             std::optional<core::SourceData> source) {
  return changing([&](core::TaviluneEngine& engine) {
    return engine.observe_copy(newCopyID(), now(), std::move(representations), excluded,
                               std::move(source));
  });
}

core::CopyReport PasteFlowStore::observeCopy(const core::CheckedCopy& copy, bool excluded,
                                             std::optional<core::SourceData> source) {
  return changing([&](core::TaviluneEngine& engine) {
    return engine.observe_copy(newCopyID(), now(), copy, excluded, std::move(source));
  });
}

core::CopyReport PasteFlowStore::observeCopy(Reading reading, bool excluded,
                                             std::optional<core::SourceData> source) {
  return observeCopy(representations(std::move(reading)), excluded, std::move(source));
}

std::optional<core::FlowEventKind> PasteFlowStore::capture(Representations representations,
                                                           std::optional<core::SourceData> source) {
  core::FlowEntry entry;
  entry.id = newCopyID();
  entry.created_at = now();
  // The size is taken while the representations are still here; the call below moves them into the
  // engine.
  entry.estimated_size = core::representations_size(representations);
  return changing([&](core::TaviluneEngine& engine) {
    return engine.capture_from(entry, std::move(representations), std::move(source));
  });
}

std::optional<core::FlowEventKind> PasteFlowStore::capture(Reading reading,
                                                           std::optional<core::SourceData> source) {
  return capture(representations(std::move(reading)), std::move(source));
}

// Nothing is published here, since `State` has no field for the remembered clipboard.
void PasteFlowStore::rememberClipboard(Representations representations) {
  engine_->remember_clipboard(std::move(representations));
}

void PasteFlowStore::rememberClipboard(Reading reading) {
  rememberClipboard(representations(std::move(reading)));
}

void PasteFlowStore::clearStash() { engine_->clear_stash(); }

// The session does the restoring, outside `changing`, so the refresh has to be made here. When it
// reports false, the published state is left untouched and no subscriber is notified.
bool PasteFlowStore::restoreFrom(FlowSessionStore& session) {
  if (!session.restoreIfExists()) return false;
  refresh();
  return true;
}

PasteFlowStore::NextPaste PasteFlowStore::prepareNextPaste(bool filesOnly) {
  core::PasteChoiceKind choice = engine_->begin_paste_into(filesOnly);
  // `choice` is a named, non-const variant so that the `Deliver` branch can move the entry and
  // payload out of the ticket.
  return std::visit(
      base::overloaded{
          [](core::paste_choice_kind::Deliver& deliver) -> NextPaste {
            core::PasteTicket& ticket = deliver.ticket;
            std::optional<std::int64_t> left;
            // The count goes from unsigned to signed, so anything above INT64_MAX is capped there
            // instead of turning negative. An absent count stays absent, which is distinct from 0.
            if (ticket.text_left_waiting) {
              left = static_cast<std::int64_t>(
                  std::min<std::uint64_t>(*ticket.text_left_waiting, INT64_MAX));
            }
            return PreparedPaste{.entry = std::move(ticket.entry),
                                 .payload = std::move(ticket.payload),
                                 .tx = ticket.tx,
                                 .consumes = ticket.consumes,
                                 .textLeftWaiting = left};
          },
          [](core::paste_choice_kind::Nothing&) -> NextPaste { return Nothing{}; },
          [](core::paste_choice_kind::WouldMakeAFile&) -> NextPaste { return WouldMakeAFile{}; },
      },
      choice);
}

bool PasteFlowStore::takePassThrough() {
  const bool taken = engine_->take_pass_through();
  // The bar follows the arming the pass-through used up.
  if (taken) refresh();
  return taken;
}

// The first UTF-8 plain text representation decides: if its bytes are ill-formed the search ends
// with no value, and later representations are not tried. Other types are passed over.
std::optional<std::string> PasteFlowStore::textPayload(const std::string& id) const {
  for (const core::RepresentationData& rep : engine_->entry_representations(id)) {
    if (rep.type_identifier != core::kUtf8PlainText) continue;
    std::string text(rep.data.begin(), rep.data.end());
    // Ill-formed bytes are no text to paste.
    if (!core::is_valid_utf8(text)) return std::nullopt;
    return text;
  }
  return std::nullopt;
}

void PasteFlowStore::setAsNext(const std::string& id) {
  std::vector<core::EntryView> sorted = views();
  // `views()` is copied and sorted because the search for the next copy below relies on ascending
  // positions.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.position < b.position; });
  const auto given =
      std::find_if(sorted.begin(), sorted.end(), [&](const auto& v) { return v.id == id; });
  if (given == sorted.end() || given->consumed || given->skipped) return;
  const auto next = std::find_if(sorted.begin(), sorted.end(),
                                 [](const auto& v) { return !v.consumed && !v.skipped; });
  if (next == sorted.end() || next->id == id) return;
  // The given copy takes the position of the first one neither consumed nor skipped. With position
  // 0 consumed, 1 skipped, and 2 and 3 waiting, naming the copy at 3 calls `reorder(id, 2)`.
  reorder(id, next->position);
}

std::optional<std::string> PasteFlowStore::separator(const core::FlowEntry& after) const {
  // The count comes from the published status, not the live engine. With 0 or 1 pending, no
  // further copy follows to be separated from, so the engine is not asked.
  if (statusView().pending < 2) return std::nullopt;
  return engine_->sequential_separator(after.id);
}

}  // namespace tavilune::app

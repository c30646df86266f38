// The engine's methods through which copies enter: the person's copies go
// through the paste session, the other captures straight to the Flow.
#include <utility>

#include "core/engine/incoming_conversions.h"
#include "core/engine/preview.h"
#include "core/engine/tavilune_engine.h"
#include "core/fits/copy_text_reading.h"
#include "core/several/reading.h"

namespace tavilune::core {
namespace {

// The copy a capture hands the Flow, built whole before the lock is taken.
ClipboardEntry cleaned_copy(ClipboardEntry copy) {
  // The captures that go straight to the Flow pass through here, so internal markers and auxiliary
  // icons are gone before the Flow sees the copy.
  return copy.without_internal_markers().without_auxiliary_icons();
}

// The byte work every copy needs, without reading what its text reads as.
CheckedCopy checked_unread(std::vector<Representation> representations) {
  // The representations are made valid first, because the preview on the next line is built from
  // what the checked copy kept of them.
  CheckedCopy copy = CheckedCopy::of(valid_representations(std::move(representations)));
  copy.learn_preview(preview_of(copy.kept()));
  return copy;
}

// Takes only the id and the creation time from the entry. Its declared size, kind and preview are
// not used: an entry declaring 1 byte but given 40 bytes of data counts as 40.
ClipboardEntry copy_with_data(const FlowEntry& entry, std::vector<Representation> representations,
                              std::optional<SourceData> source) {
  ClipboardEntry copy = ClipboardEntry::with_id(valid_text(entry.id), entry.created_at,
                                                valid_representations(std::move(representations)));
  return cleaned_copy(copy.with_source(to_source(std::move(source))));
}

}  // namespace

// First of three overloads that lead into one another: this one converts the representations, the
// next one checks the bytes, and the last one takes the lock and hands the result to the session.
CopyReport TaviluneEngine::observe_copy(std::string id, std::uint64_t created_at,
                                        std::vector<RepresentationData> representations,
                                        bool excluded, std::optional<SourceData> source) {
  return observe_copy(std::move(id), created_at, to_representations(std::move(representations)),
                      excluded, std::move(source));
}

CopyReport TaviluneEngine::observe_copy(std::string id, std::uint64_t created_at,
                                        std::vector<Representation> representations, bool excluded,
                                        std::optional<SourceData> source) {
  // An excluded copy still gets its bytes checked and its preview made, but its text is not read
  // for records or values. The choice falls here because the last overload receives a copy already
  // checked.
  return observe_copy(std::move(id), created_at,
                      excluded ? checked_unread(std::move(representations))
                               : check_copy(std::move(representations)),
                      excluded, std::move(source));
}

// Uses no engine state and takes no lock, so it can run where the copy is read, and the result can
// be given to observe_copy later.
CheckedCopy TaviluneEngine::check_copy(std::vector<Representation> representations) {
  CheckedCopy copy = checked_unread(std::move(representations));
  // A copy marked confidential or temporary is never read.
  if (!copy.marked()) {
    // Both readings are made from the kept representations, not from the ones passed in, so they
    // describe the bytes that travel on with the copy.
    copy.learn_readings(several::know_reading(copy.kept()), know_text_reading(copy.kept()));
  }
  return copy;
}

// The id and the source are converted before the lock is taken, which leaves only the session's
// own work inside it. The checked copy comes by const reference and still belongs to the caller.
CopyReport TaviluneEngine::observe_copy(std::string id, std::uint64_t created_at,
                                        const CheckedCopy& copy, bool excluded,
                                        std::optional<SourceData> source) {
  id = valid_text(std::move(id));
  auto from = to_source(std::move(source));
  return locked([&](Core& core) {
    CopyObservation observed = core.session.observe_checked_copy(
        core.flow, std::move(id), created_at, copy, excluded, std::move(from));
    return CopyReport{.event = std::move(observed.event), .dropped_next = observed.dropped_next};
  });
}

// Builds a copy from metadata alone, so it joins without bytes: an entry declaring 1000 bytes of
// text is listed with size 0 and kind "other". The session is bypassed, which leaves the stash and
// the arming as they were.
std::optional<FlowEventKind> TaviluneEngine::capture(const FlowEntry& entry) {
  ClipboardEntry copy = cleaned_copy(to_metadata_copy(entry));
  return locked([&](Core& core) -> std::optional<FlowEventKind> {
    return core.flow.capture(std::move(copy));
  });
}

std::optional<FlowEventKind> TaviluneEngine::capture_with_data(
    const FlowEntry& entry, std::vector<RepresentationData> representations) {
  // No source is passed on, so any source named in the entry's own fields is not carried over;
  // capture_from is the way to give one.
  ClipboardEntry copy =
      copy_with_data(entry, to_representations(std::move(representations)), std::nullopt);
  return locked([&](Core& core) -> std::optional<FlowEventKind> {
    return core.flow.capture(std::move(copy));
  });
}

std::optional<FlowEventKind> TaviluneEngine::capture_from(
    const FlowEntry& entry, std::vector<RepresentationData> representations,
    std::optional<SourceData> source) {
  return capture_from(entry, to_representations(std::move(representations)), std::move(source));
}

std::optional<FlowEventKind> TaviluneEngine::capture_from(const FlowEntry& entry,
                                                          std::vector<Representation> representations,
                                                          std::optional<SourceData> source) {
  // Built before the lock and then moved into the Flow, so the byte work does not hold up other
  // callers.
  ClipboardEntry copy = copy_with_data(entry, std::move(representations), std::move(source));
  return locked([&](Core& core) -> std::optional<FlowEventKind> {
    return core.flow.capture(std::move(copy));
  });
}

void TaviluneEngine::remember_clipboard(std::vector<RepresentationData> representations) {
  remember_clipboard(to_representations(std::move(representations)));
}

void TaviluneEngine::remember_clipboard(std::vector<Representation> representations) {
  // Validated outside the lock for the same reason as in the captures. The session also receives
  // the Flow, but what is remembered shows up as the stash.
  auto reps = valid_representations(std::move(representations));
  locked([&](Core& core) { core.session.remember_clipboard(core.flow, std::move(reps)); });
}

void TaviluneEngine::clear_stash() {
  locked([](Core& core) { core.session.clear_stash(); });
}

}  // namespace tavilune::core

// The engine's views of the Flow: the list of copies, the counters and flags,
// and the settings. None of them changes anything.
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "core/engine/incoming_conversions.h"
#include "core/engine/outgoing_conversions.h"
#include "core/engine/tavilune_engine.h"

namespace tavilune::core {

std::vector<EntryView> TaviluneEngine::all_entries() {
  return locked([](Core& core) {
    const FlowSequence& sequence = core.flow.sequence();
    std::vector<EntryView> views;
    views.reserve(sequence.size());
    for (std::size_t i = 0; i < sequence.size(); ++i) {
      const PlacedCopy& placed = sequence[i];
      views.push_back(to_entry_view(placed.copy, placed.behind(), placed.skipped(), i));
    }
    return views;
  });
}

SequenceEdits::Mark TaviluneEngine::refresh_entries(std::vector<EntryView>& views,
                                                    SequenceEdits::Mark since) {
  return locked([&](Core& core) {
    const FlowSequence& sequence = core.flow.sequence();
    const auto view = [&](std::size_t i) {
      const PlacedCopy& placed = sequence[i];
      return to_entry_view(placed.copy, placed.behind(), placed.skipped(), i);
    };
    std::optional<std::vector<SequenceEdits::Touched>> touched = sequence.edits().since(since);
    // Views before the first moved copy stay, but for the ones edited in place.
    std::size_t kept = std::min(views.size(), sequence.size());
    bool moved = false;
    if (touched) {
      for (const SequenceEdits::Touched& edit : *touched) {
        if (edit.to != SequenceEdits::open) continue;
        kept = std::min(kept, edit.from);
        moved = true;
      }
    }
    // Without a moving edit the list kept its length; views of another length
    // were not taken at that mark.
    if (!touched || (!moved && views.size() != sequence.size())) {
      touched.reset();
      kept = 0;
    }
    views.resize(kept);
    if (touched) {
      for (const SequenceEdits::Touched& edit : *touched) {
        for (std::size_t i = edit.from; i < std::min(edit.to, kept); ++i) views[i] = view(i);
      }
    }
    views.reserve(sequence.size());
    for (std::size_t i = kept; i < sequence.size(); ++i) views.push_back(view(i));
    return sequence.edits().mark();
  });
}

std::optional<FlowEntry> TaviluneEngine::entry_by_id(std::string id) {
  id = valid_text(std::move(id));
  return locked([&](Core& core) -> std::optional<FlowEntry> {
    const ClipboardEntry* entry = core.flow.entry_by_id(id);
    if (!entry) return std::nullopt;
    return to_ffi_entry(*entry);
  });
}

FlowStatusView TaviluneEngine::status() {
  return locked([](Core& core) {
    const FlowEngine& flow = core.flow;
    return FlowStatusView{.enabled = flow.enabled(),
                          .pending = flow.pending_count(),
                          .total = flow.total_count(),
                          .complete = flow.is_complete(),
                          .flow_total = flow.flow_total(),
                          .flow_done = flow.flow_done()};
  });
}

std::uint64_t TaviluneEngine::total_count() {
  return locked([](Core& core) { return core.flow.total_count(); });
}

std::uint64_t TaviluneEngine::consumed_count() {
  return locked([](Core& core) { return core.flow.consumed_count(); });
}

std::uint64_t TaviluneEngine::waiting_text_count() {
  return locked([](Core& core) { return core.flow.waiting_text_count(); });
}

bool TaviluneEngine::is_enabled() {
  return locked([](Core& core) { return core.flow.enabled(); });
}

bool TaviluneEngine::is_locked() {
  return locked([](Core& core) { return core.flow.locked(); });
}

bool TaviluneEngine::is_finished() {
  return locked([](Core& core) { return core.flow.is_finished(); });
}

bool TaviluneEngine::can_undo() {
  return locked([](Core& core) { return core.flow.can_undo(); });
}

bool TaviluneEngine::plain_text() {
  return locked([](Core& core) { return core.flow.state().list.plain_text; });
}

bool TaviluneEngine::join_lines() {
  return locked([](Core& core) { return core.flow.state().list.join_lines; });
}

SettingsData TaviluneEngine::settings() {
  return locked([](Core& core) { return core.flow.settings(); });
}

}  // namespace tavilune::core

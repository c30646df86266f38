// The engine's editing methods: split, move, Make Next, remove, clear, Clear
// Flow, Undo, Start Over and Reverse Order.
#include <algorithm>
#include <utility>

#include "core/engine/incoming_conversions.h"
#include "core/engine/tavilune_engine.h"
#include "core/records/record_run.h"

namespace tavilune::core {

bool TaviluneEngine::split_entry(std::string id, std::string separator) {
  id = valid_text(std::move(id));
  separator = valid_text(std::move(separator));
  return locked([&](Core& core) { return core.flow.split_entry(id, separator); });
}

std::vector<std::string> TaviluneEngine::split_preview(std::string id, std::string separator) {
  id = valid_text(std::move(id));
  separator = valid_text(std::move(separator));
  return locked([&](Core& core) { return core.flow.split_preview(id, separator); });
}

bool TaviluneEngine::reorder(std::string id, std::uint64_t to) {
  id = valid_text(std::move(id));
  return locked([&](Core& core) { return core.flow.reorder(id, to); });
}

// Decided whole under the lock, so a paste handed out is either refused the
// move or hands out the new next copy: it is never consumed twice.
MakeNextKind TaviluneEngine::make_next(std::string id) {
  id = valid_text(std::move(id));
  return locked([&](Core& core) {
    const std::vector<std::string> waiting = core.flow.all_waiting_ids();
    const auto it = std::find(waiting.begin(), waiting.end(), id);
    if (it == waiting.end()) return MakeNextKind::NotWaiting;
    if (it == waiting.begin()) return MakeNextKind::AlreadyNext;
    if (core.session.paste_in_flight()) return MakeNextKind::PasteInFlight;
    return core.flow.make_next(id);
  });
}

bool TaviluneEngine::remove(std::string id) {
  id = valid_text(std::move(id));
  return locked([&](Core& core) { return core.flow.remove(id); });
}

void TaviluneEngine::clear() {
  locked([](Core& core) {
    core.session.disarm();
    core.flow.clear();
  });
}

bool TaviluneEngine::clear_flow(std::uint64_t now) {
  return locked([&](Core& core) {
    core.session.disarm();
    return core.flow.clear_at(now);
  });
}

bool TaviluneEngine::undo() {
  return locked([](Core& core) { return core.flow.undo(); });
}

// A record half pasted counts as progress even when no copy is behind: it
// waits again from its first field, and that change is undoable too.
bool TaviluneEngine::start_over() {
  return locked([](Core& core) {
    core.session.disarm();
    return records::start_over_with_records(core.flow);
  });
}

bool TaviluneEngine::reverse_pending() {
  return locked([](Core& core) { return core.flow.reverse_pending(); });
}

}  // namespace tavilune::core

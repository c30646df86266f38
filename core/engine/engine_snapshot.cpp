// The engine's snapshot of the Flow: written under the lock as one consistent
// picture, read before the lock and installed under it all or nothing.
#include <string>
#include <string_view>
#include <utility>

#include "core/engine/tavilune_engine.h"
#include "core/flow/snapshot_error.h"
#include "core/flow/snapshot_import.h"
#include "core/flow/snapshot_reader.h"
#include "core/flow/snapshot_writer.h"

namespace tavilune::core {

std::vector<std::uint8_t> TaviluneEngine::export_snapshot() {
  return locked([](Core& core) { return export_snapshot_bytes(core.flow); });
}

TakenSnapshot TaviluneEngine::take_snapshot() {
  return locked([](Core& core) {
    // Only what the snapshot holds: undo and the previous Flow stay behind.
    const FlowState& now = core.flow.state();
    FlowState taken;
    taken.list = now.list;
    taken.enabled = now.enabled;
    taken.locked = now.locked;
    return TakenSnapshot(std::move(taken));
  });
}

std::vector<std::uint8_t> TakenSnapshot::bytes() const { return export_snapshot_bytes(state_); }

namespace {

// The text goes as soon as it is read: it and the Flow read from it are the
// two large things held at once, never a third.
template <class Text>
std::optional<FlowSnapshot> read_and_let_go(Text& payload) {
  std::optional<FlowSnapshot> snapshot = read_snapshot(
      std::string_view(reinterpret_cast<const char*>(payload.data()), payload.size()));
  payload = Text();  // its memory goes now, not only its contents
  return snapshot;
}

}  // namespace

void TaviluneEngine::import_snapshot(std::vector<std::uint8_t> payload) {
  install_snapshot(read_and_let_go(payload));
}

void TaviluneEngine::import_snapshot(std::string payload) {
  install_snapshot(read_and_let_go(payload));
}

void TaviluneEngine::install_snapshot(std::optional<FlowSnapshot> snapshot) {
  if (!snapshot) throw SnapshotErrorKind::Malformed;
  const std::optional<SnapshotErrorKind> refusal = locked([&](Core& core) {
    return ::tavilune::core::import_snapshot(core.flow, std::move(*snapshot));
  });
  if (refusal) throw *refusal;
}

}  // namespace tavilune::core

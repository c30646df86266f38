// The engine's methods for the Flow put aside: what can be said of it, Bring
// Back, and letting it go.
#include "core/engine/outgoing_conversions.h"
#include "core/engine/tavilune_engine.h"

namespace tavilune::core {

std::optional<PreviousFlowView> TaviluneEngine::previous_flow(std::uint64_t now) {
  return locked([&](Core& core) -> std::optional<PreviousFlowView> {
    // A Flow whose time is over is let go as soon as anyone asks about it.
    core.flow.expire_previous(now);
    auto summary = core.flow.previous_flow(now);
    if (!summary) return std::nullopt;
    return to_previous_view(*summary);
  });
}

bool TaviluneEngine::restore_previous(std::uint64_t now) {
  return locked([&](Core& core) {
    core.session.disarm();
    return core.flow.restore_previous(now);
  });
}

bool TaviluneEngine::expire_previous(std::uint64_t now) {
  return locked([&](Core& core) { return core.flow.expire_previous(now); });
}

void TaviluneEngine::forget_previous() {
  locked([](Core& core) { core.flow.forget_previous(); });
}

}  // namespace tavilune::core

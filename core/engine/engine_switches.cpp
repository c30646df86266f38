// The engine's switches and settings: on and off, locked, Plain Text, Join
// Lines, and the settings record the application hands over.
#include <utility>

#include "core/engine/incoming_conversions.h"
#include "core/engine/tavilune_engine.h"

namespace tavilune::core {

std::optional<FlowEventKind> TaviluneEngine::set_enabled(bool enabled) {
  return locked([&](Core& core) -> std::optional<FlowEventKind> {
    core.session.disarm();
    core.flow.set_enabled(enabled);
    return std::nullopt;
  });
}

std::optional<FlowEventKind> TaviluneEngine::set_locked(bool locked_now) {
  return locked([&](Core& core) -> std::optional<FlowEventKind> {
    if (core.flow.locked() == locked_now) return std::nullopt;
    core.flow.set_locked(locked_now);
    if (locked_now) return flow_event::Locked{};
    return std::nullopt;
  });
}

void TaviluneEngine::set_plain_text(bool on) {
  locked([&](Core& core) { core.flow.set_plain_text(on); });
}

void TaviluneEngine::set_join_lines(bool on) {
  locked([&](Core& core) { core.flow.set_join_lines(on); });
}

void TaviluneEngine::update_settings(SettingsData settings) {
  Settings converted = to_settings(std::move(settings));
  locked([&](Core& core) { core.flow.update_settings(std::move(converted)); });
}

}  // namespace tavilune::core

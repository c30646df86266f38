// Making an engine: its Flow starts off and empty with the application's
// settings, its paste session with nothing armed but the next copy.
#include "core/engine/tavilune_engine.h"

#include "core/engine/incoming_conversions.h"

namespace tavilune::core {

std::shared_ptr<TaviluneEngine> TaviluneEngine::create(SettingsData settings) {
  return std::make_shared<TaviluneEngine>(CreateKey{}, std::move(settings));
}

TaviluneEngine::TaviluneEngine(CreateKey, SettingsData settings)
    : core_{.flow = FlowEngine(to_settings(std::move(settings))), .session = Session{}} {}

}  // namespace tavilune::core

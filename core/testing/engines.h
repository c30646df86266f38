// Engines for the core's tests: made with the roomy settings and already on,
// and the few steps many tests take through them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/engine/tavilune_engine.h"
#include "core/testing/copies.h"
#include "core/testing/settings.h"

namespace tavilune::core::testing {

// An engine made with these settings and turned on.
std::shared_ptr<TaviluneEngine> enabled_engine(SettingsData settings = roomy_settings());
// Observes a plain-text copy made in an ordinary application.
CopyReport observe_text(TaviluneEngine& engine, std::string id, std::string_view text,
                        std::uint64_t created_at = 100);
std::vector<std::string> ids_of(const std::vector<EntryView>& entries);
// Begins a paste and reports it sent; the id of the copy the ticket carried.
std::string paste_one(TaviluneEngine& engine);

}  // namespace tavilune::core::testing

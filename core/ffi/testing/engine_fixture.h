// Small makers shared by the engine's tests: roomy settings, representations
// from text, and an engine that is already on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ffi/tavilune_engine.h"

namespace tavilune::core::engine_testing {

inline constexpr std::string_view kPlainText = "public.utf8-plain-text";
inline constexpr std::string_view kFileUrlType = "public.file-url";

// Limits no test reaches unless it sets its own.
SettingsData roomy_settings();
RepresentationData rep(std::string_view type, std::string_view bytes);
RepresentationData text_rep(std::string_view text);
std::vector<RepresentationData> text_copy(std::string_view text);
std::vector<RepresentationData> file_copy(std::string_view url);

// An engine made with these settings and turned on.
std::shared_ptr<TaviluneEngine> enabled_engine(SettingsData settings = roomy_settings());
// Observes a plain-text copy made in an ordinary application.
CopyReport observe_text(TaviluneEngine& engine, std::string id, std::string_view text,
                        std::uint64_t created_at = 100);
std::vector<std::string> ids_of(const std::vector<EntryView>& entries);
// Begins a paste and reports it sent; the id of the copy the ticket carried.
std::string paste_one(TaviluneEngine& engine);
std::string text_of(const std::vector<std::uint8_t>& bytes);

}  // namespace tavilune::core::engine_testing

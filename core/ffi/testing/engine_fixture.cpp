// Small makers shared by the engine's tests: roomy settings, representations
// from text, and an engine that is already on.
#include "core/ffi/testing/engine_fixture.h"

#include <gtest/gtest.h>

namespace tavilune::core::engine_testing {

SettingsData roomy_settings() {
  return SettingsData{.max_items = 1000,
                      .max_memory_bytes = 1ull << 32,
                      .full_behavior = FullBehaviorKind::Refuse,
                      .remove_after_paste = false,
                      .separator = SeparatorKind::Newline,
                      .custom_separator = "",
                      .clear_on_quit = true,
                      .sequential_separator_on = false,
                      .sequential_separator_kind = SeparatorKind::Comma,
                      .sequential_custom_separator = ""};
}

RepresentationData rep(std::string_view type, std::string_view bytes) {
  return RepresentationData{.type_identifier = std::string(type),
                            .data = std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
}

RepresentationData text_rep(std::string_view text) {
  return rep(kPlainText, text);
}

std::vector<RepresentationData> text_copy(std::string_view text) {
  return {text_rep(text)};
}

std::vector<RepresentationData> file_copy(std::string_view url) {
  return {rep(kFileUrlType, url)};
}

std::shared_ptr<TaviluneEngine> enabled_engine(SettingsData settings) {
  auto engine = TaviluneEngine::create(std::move(settings));
  engine->set_enabled(true);
  return engine;
}

CopyReport observe_text(TaviluneEngine& engine, std::string id, std::string_view text,
                        std::uint64_t created_at) {
  return engine.observe_copy(std::move(id), created_at, text_copy(text), false,
                             SourceData{.app = "com.example.editor", .name = "Editor", .page = {}});
}

std::vector<std::string> ids_of(const std::vector<EntryView>& entries) {
  std::vector<std::string> ids;
  for (const auto& entry : entries) ids.push_back(entry.id);
  return ids;
}

std::string paste_one(TaviluneEngine& engine) {
  auto ticket = engine.begin_paste();
  if (!ticket) {
    ADD_FAILURE() << "no paste was handed out";
    return {};
  }
  engine.finish_paste(ticket->tx, true);
  return ticket->entry.id;
}

std::string text_of(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace tavilune::core::engine_testing

// Engines for the core's tests.
#include "core/testing/engines.h"

#include <gtest/gtest.h>

namespace tavilune::core::testing {

std::shared_ptr<TaviluneEngine> enabled_engine(SettingsData settings) {
  auto engine = TaviluneEngine::create(std::move(settings));
  engine->set_enabled(true);
  return engine;
}

CopyReport observe_text(TaviluneEngine& engine, std::string id, std::string_view text,
                        std::uint64_t created_at) {
  return engine.observe_copy(std::move(id), created_at, text_reps(text), false,
                             Source{.app = "com.example.editor", .name = "Editor", .page = {}});
}

std::vector<std::string> ids_of(const std::vector<EntryView>& entries) {
  std::vector<std::string> ids;
  for (const auto& entry : entries) ids.push_back(entry.id);
  return ids;
}

std::string paste_one(TaviluneEngine& engine) {
  auto ticket = engine.begin_paste();
  if (!ticket) {
    // GoogleTest's fatal assertions need a function returning void, so this records a failure and
    // returns an empty id, and the test goes on.
    ADD_FAILURE() << "no paste was handed out";
    return {};
  }
  // The ticket's tx tells the engine which paste is finished. The id is then read from the ticket,
  // whatever finishing did to the copy in the engine.
  engine.finish_paste(ticket->tx, true);
  return ticket->entry.id;
}

}  // namespace tavilune::core::testing

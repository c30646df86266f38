#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/engine/tavilune_engine.h"
#include "core/testing/engines.h"
#include "core/flow/snapshot_error.h"

namespace tavilune::core {
namespace {

using namespace testing;

std::vector<std::uint8_t> bytes_of(std::string_view text) {
  return {text.begin(), text.end()};
}

std::optional<SnapshotErrorKind> refusal_of(TaviluneEngine& engine, std::string_view payload) {
  try {
    engine.import_snapshot(bytes_of(payload));
  } catch (SnapshotErrorKind kind) {
    return kind;
  }
  return std::nullopt;
}

TEST(EngineSnapshot, AnEmptyFlowThatIsOnExportsAsTheSmallestSnapshot) {
  auto engine = enabled_engine();
  EXPECT_EQ(text_of(engine->export_snapshot()),
            R"({"version":1,"items":[],"consumed":[],"skipped":[],"cursor":0,)"
            R"("locked":false,"enabled":true})");
}

TEST(EngineSnapshot, ARoundTripRestoresTheFlowButNotUndoNorThePreviousFlow) {
  auto engine = enabled_engine();
  observe_text(*engine, "a", "first", 10);
  observe_text(*engine, "b", "second", 11);
  paste_one(*engine);
  engine->set_plain_text(true);
  engine->remove("b");
  ASSERT_TRUE(engine->can_undo());
  const auto before = engine->all_entries();
  const auto saved = engine->export_snapshot();

  auto restored = TaviluneEngine::create(roomy_settings());
  restored->import_snapshot(saved);
  EXPECT_EQ(restored->all_entries(), before);
  EXPECT_TRUE(restored->is_enabled());
  EXPECT_TRUE(restored->plain_text());
  EXPECT_FALSE(restored->can_undo());
  EXPECT_EQ(restored->export_snapshot(), saved);
}

TEST(EngineSnapshot, CopiesWithoutAnIdOfTheirOwnStillMakeAFlowThatLoads) {
  const std::string cleaned_twice = "a\xef\xbf\xbd";
  struct Case {
    const char* name;
    std::vector<std::string> ids;
    bool remove_after_paste;
    std::vector<std::string> kept_ids;  // ids the copies answer to afterwards
  } cases[] = {
      {"empty ids", {"", ""}, false, {}},
      {"the same id twice", {"a", "a"}, false, {"a"}},
      {"two invalid ids cleaned into one text", {"a\xff", "a\xfe"}, false, {cleaned_twice}},
      {"the id of a copy kept for Back", {"a", "b", "a"}, true, {"b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsData settings = roomy_settings();
    settings.remove_after_paste = c.remove_after_paste;
    auto engine = enabled_engine(settings);
    for (std::size_t i = 0; i < c.ids.size(); ++i) {
      if (i == 2) paste_one(*engine);
      const CopyReport report = observe_text(*engine, c.ids[i], "text " + std::to_string(i));
      EXPECT_TRUE(std::holds_alternative<flow_event::Captured>(*report.event)) << "it joins";
    }
    const std::vector<std::string> ids = ids_of(engine->all_entries());
    for (const std::string& id : c.kept_ids) EXPECT_EQ(std::ranges::count(ids, id), 1) << id;

    auto restored = TaviluneEngine::create(roomy_settings());
    EXPECT_EQ(refusal_of(*restored, text_of(engine->export_snapshot())), std::nullopt);
    EXPECT_EQ(restored->all_entries(), engine->all_entries());
    if (c.remove_after_paste) {
      engine->step_back();
      EXPECT_EQ(ids_of(engine->all_entries()).size(), 3u) << "Back brings the kept copy in";
      EXPECT_EQ(refusal_of(*restored, text_of(engine->export_snapshot())), std::nullopt);
    }
  }
}

TEST(EngineSnapshot, ARefusedImportLeavesTheWholeEngineAsItWas) {
  struct Case {
    const char* name;
    std::string payload;
    SnapshotErrorKind expected;
  } cases[] = {
      {"empty payload", "", SnapshotErrorKind::Malformed},
      {"not json", "{\"version\":1,", SnapshotErrorKind::Malformed},
      {"another version",
       R"({"version":2,"items":[],"consumed":[],"skipped":[],"cursor":0,)"
       R"("locked":false,"enabled":true})",
       SnapshotErrorKind::UnsupportedVersion},
      {"a concealed copy",
       R"({"version":1,"items":[{"id":"s","created_at":1,"estimated_size":0,"representations":)"
       R"([{"type_identifier":"org.nspasteboard.ConcealedType","bytes":""}]}],)"
       R"("consumed":[false],"skipped":[false],"cursor":0,"locked":false,"enabled":true})",
       SnapshotErrorKind::SensitiveEntry},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto engine = enabled_engine();
    observe_text(*engine, "a", "first", 1000);
    observe_text(*engine, "b", "second", 1000);
    engine->clear_flow(1000);
    observe_text(*engine, "c", "third", 1001);
    engine->remove("c");
    const auto entries = engine->all_entries();
    const auto saved = engine->export_snapshot();

    EXPECT_EQ(refusal_of(*engine, c.payload), c.expected);
    EXPECT_EQ(engine->all_entries(), entries);
    EXPECT_EQ(engine->export_snapshot(), saved);
    EXPECT_TRUE(engine->can_undo());
    EXPECT_EQ(engine->previous_flow(1001)->count, 2u);
    EXPECT_EQ(engine->stash(), text_reps("third"));
  }
}

TEST(EngineSnapshot, AnImportKeepsTheSessionAndThePasteInFlight) {
  auto engine = enabled_engine();
  observe_text(*engine, "a", "first");
  const auto saved = engine->export_snapshot();
  const auto ticket = engine->begin_paste();
  engine->import_snapshot(saved);
  EXPECT_EQ(engine->stash(), text_reps("first"));
  EXPECT_TRUE(engine->finish_paste(ticket->tx, true).has_value());
}

}  // namespace
}  // namespace tavilune::core

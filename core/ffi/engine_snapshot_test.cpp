#include <gtest/gtest.h>

#include <string>

#include "core/ffi/tavilune_engine.h"
#include "core/ffi/testing/engine_fixture.h"
#include "core/flow/snapshot_error.h"

namespace tavilune::core {
namespace {

using namespace engine_testing;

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
    EXPECT_EQ(engine->stash(), text_copy("third"));
  }
}

TEST(EngineSnapshot, AnImportKeepsTheSessionAndThePasteInFlight) {
  auto engine = enabled_engine();
  observe_text(*engine, "a", "first");
  const auto saved = engine->export_snapshot();
  const auto ticket = engine->begin_paste();
  engine->import_snapshot(saved);
  EXPECT_EQ(engine->stash(), text_copy("first"));
  EXPECT_TRUE(engine->finish_paste(ticket->tx, true).has_value());
}

}  // namespace
}  // namespace tavilune::core

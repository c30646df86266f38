#include <gtest/gtest.h>

#include <string>

#include "core/engine/tavilune_engine.h"
#include "core/testing/engines.h"

namespace tavilune::core {
namespace {

using namespace testing;

// A lone continuation byte, a truncated sequence and an overlong encoding.
const std::string kBroken =
    "a\x80"
    "b\xE2\x82"
    "c\xC0\xAF";
const std::string kReplaced =
    "a\uFFFD"
    "b\uFFFD"
    "c\uFFFD\uFFFD";

TEST(EngineTextBoundary, TextsEnterAsValidUtf8SoTheSavedFlowReadsBack) {
  auto engine = enabled_engine();
  engine->observe_copy("copy-" + kBroken, 1, {rep_data("public." + kBroken, "data"), rep_data(kPlainText, "t")},
                       false, SourceData{.app = kBroken, .name = kBroken, .page = kBroken});
  const FlowEntry bare{
      .id = kBroken, .created_at = 2, .estimated_size = 0, .kind = "", .preview = ""};
  engine->capture(bare);

  const auto entries = engine->all_entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].id, "copy-" + kReplaced);
  EXPECT_EQ(entries[0].source_app, kReplaced);
  EXPECT_EQ(entries[0].source_name, kReplaced);
  EXPECT_EQ(entries[0].source_page, kReplaced);
  EXPECT_EQ(entries[1].id, kReplaced);
  EXPECT_EQ(engine->entry_representations("copy-" + kBroken)[0].type_identifier,
            "public." + kReplaced);

  auto restored = TaviluneEngine::create(roomy_settings());
  restored->import_snapshot(engine->export_snapshot());
  EXPECT_EQ(restored->all_entries(), entries);
}

TEST(EngineTextBoundary, IdsGivenBackFindTheCopyTheyNamed) {
  auto engine = enabled_engine();
  observe_text(*engine, kBroken, "one");
  observe_text(*engine, "plain", "two");
  EXPECT_TRUE(engine->entry_by_id(kBroken).has_value());
  EXPECT_EQ(engine->entry_search_text(kBroken), "one");
  EXPECT_EQ(engine->make_next("plain"), MakeNextKind::Moved);
  EXPECT_EQ(engine->reorder(kBroken, 0), true);
  EXPECT_TRUE(engine->remove(kBroken));
  EXPECT_EQ(engine->total_count(), 1u);
}

TEST(EngineTextBoundary, ASeparatorNeverCutsACharacterInHalf) {
  auto engine = enabled_engine();
  observe_text(*engine, "a", "caf\u00e9 et th\u00e9");
  EXPECT_TRUE(engine->split_preview("a", "\xC3").empty());
  EXPECT_FALSE(engine->split_entry("a", "\xC3"));
}

TEST(EngineTextBoundary, SettingsTextsAreKeptValid) {
  SettingsData settings = roomy_settings();
  settings.separator = SeparatorKind::Custom;
  settings.custom_separator = " | ";
  settings.sequential_custom_separator = "";
  auto engine = TaviluneEngine::create(settings);
  EXPECT_EQ(engine->settings(), settings);  // valid texts come back byte for byte

  settings.custom_separator = kBroken;
  engine->update_settings(settings);
  EXPECT_EQ(engine->settings().custom_separator, kReplaced);
}

}  // namespace
}  // namespace tavilune::core

#include <gtest/gtest.h>

#include "core/engine/tavilune_engine.h"
#include "core/testing/engines.h"

namespace tavilune::core {
namespace {

using namespace testing;

TEST(EngineCopies, ANewEngineIsOffAndTakesNoCopy) {
  auto engine = TaviluneEngine::create(roomy_settings());
  EXPECT_FALSE(engine->is_enabled());
  const CopyReport report = observe_text(*engine, "a", "hello");
  EXPECT_EQ(report, (CopyReport{.event = std::nullopt, .dropped_next = false}));
  EXPECT_TRUE(engine->stash().empty());
  EXPECT_EQ(engine->total_count(), 0u);
  EXPECT_EQ(engine->arming(), ArmingKind(arming::Next{}));
  EXPECT_FALSE(engine->can_undo());
  EXPECT_FALSE(engine->previous_flow(0).has_value());
  EXPECT_EQ(engine->status(), FlowStatusView{});
}

TEST(EngineCopies, AnExcludedCopyPassesThroughOnceAndBecomesTheStash) {
  auto engine = enabled_engine();
  const CopyReport report = engine->observe_copy("x", 1, text_reps("from a vault"), true, {});
  EXPECT_FALSE(report.event.has_value());
  EXPECT_EQ(engine->total_count(), 0u);
  EXPECT_EQ(engine->stash(), text_reps("from a vault"));
  EXPECT_TRUE(engine->take_pass_through());
  EXPECT_FALSE(engine->take_pass_through());
}

TEST(EngineCopies, AnObservedCopyJoinsWithItsSourceAndDropsTheNextOneWhenFull) {
  SettingsData settings = roomy_settings();
  settings.max_items = 2;
  settings.full_behavior = FullBehaviorKind::DropOldest;
  auto engine = enabled_engine(settings);
  EXPECT_EQ(observe_text(*engine, "a", "one").event,
            FlowEventKind(flow_event::Captured{.index = 0, .total = 1}));
  observe_text(*engine, "b", "two");
  const CopyReport third = observe_text(*engine, "c", "three");
  EXPECT_EQ(third.event, FlowEventKind(flow_event::Captured{.index = 1, .total = 2}));
  EXPECT_TRUE(third.dropped_next);
  const auto entries = engine->all_entries();
  EXPECT_EQ(ids_of(entries), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(entries[1].source_app, "com.example.editor");
  EXPECT_EQ(entries[1].source_name, "Editor");
  EXPECT_FALSE(entries[1].source_page.has_value());
  EXPECT_EQ(engine->stash(), text_reps("three"));
}

TEST(EngineCopies, CaptureOfBareEntryJoinsWithoutBytesAndLeavesTheSessionAlone) {
  auto engine = enabled_engine();
  engine->observe_copy("s", 1, text_reps("stashed"), true, {});  // arms a pass-through
  const FlowEntry entry{
      .id = "meta", .created_at = 5, .estimated_size = 1000, .kind = "text", .preview = "ignored"};
  EXPECT_EQ(engine->capture(entry), FlowEventKind(flow_event::Captured{.index = 0, .total = 1}));
  EXPECT_EQ(engine->entry_by_id("meta"), (FlowEntry{.id = "meta",
                                                    .created_at = 5,
                                                    .estimated_size = 0,
                                                    .kind = "other",
                                                    .preview = "(other)"}));
  EXPECT_EQ(engine->stash(), text_reps("stashed"));
  EXPECT_EQ(engine->arming(), ArmingKind(arming::PassThroughOnce{}));
}

TEST(EngineCopies, CaptureWithDataCountsTheBytesItWasGivenAndDropsInternalTypes) {
  auto engine = enabled_engine();
  const FlowEntry entry{.id = "d", .created_at = 5, .estimated_size = 1, .kind = "", .preview = ""};
  engine->capture_from(entry,
                       {rep_data(kPlainText, "0123456789"), rep_data("public.html", std::string(30, 'h')),
                        rep_data("com.tavilune.own", "mark")},
                       SourceData{.app = "app", .name = "App", .page = "https://example.com"});
  const auto entries = engine->all_entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].estimated_size, 40u);
  EXPECT_EQ(entries[0].source_page, "https://example.com");
  EXPECT_EQ(engine->entry_representations("d").size(), 2u);
}

TEST(EngineCopies, LockingAnswersLockedOnlyWhenItChangesTheFlow) {
  auto engine = enabled_engine();
  EXPECT_EQ(engine->set_locked(true), FlowEventKind(flow_event::Locked{}));
  EXPECT_EQ(engine->set_locked(true), std::nullopt);
  EXPECT_EQ(observe_text(*engine, "a", "x").event, FlowEventKind(flow_event::Locked{}));
  EXPECT_EQ(engine->set_locked(false), std::nullopt);
  EXPECT_FALSE(engine->is_locked());
}

TEST(EngineCopies, RememberedClipboardIsTheStashUntilCleared) {
  auto engine = enabled_engine();
  observe_text(*engine, "a", "in the flow");
  engine->remember_clipboard(text_reps("before"));
  EXPECT_EQ(engine->stash(), text_reps("before"));
  engine->clear_stash();
  EXPECT_TRUE(engine->stash().empty());
}

}  // namespace
}  // namespace tavilune::core

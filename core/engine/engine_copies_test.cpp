/*
 * Drives a whole engine through its public methods and checks how copies enter it. Copies that the
 * person makes go through observe_copy and touch both the Flow and the session's stash and arming,
 * while the captures reach the Flow alone; several tests tell the two apart by reading the stash
 * afterwards. The later tests cover the readings a copy can carry: they are learned in check_copy,
 * before any engine is involved, and answered later by copy_reading, records_proposal and
 * fit_text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/engine/tavilune_engine.h"
#include "core/fits/copy_text_reading.h"
#include "core/several/reading.h"
#include "core/testing/engines.h"

namespace tavilune::core {
namespace {

using namespace testing;

// While the engine is off, a copy leaves no trace: no event, no stash, no count, and a status
// equal to a default one. Comparing the whole report also shows that nothing was evicted.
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

// Exclusion keeps the copy out of the Flow but arms one pass-through. The first take answers true
// and uses it up, so the second answers false.
TEST(EngineCopies, AnExcludedCopyPassesThroughOnceAndBecomesTheStash) {
  auto engine = enabled_engine();
  const CopyReport report = engine->observe_copy("x", 1, text_reps("from a vault"), true, {});
  EXPECT_FALSE(report.event.has_value());
  EXPECT_EQ(engine->total_count(), 0u);
  EXPECT_EQ(engine->stash(), text_reps("from a vault"));
  EXPECT_TRUE(engine->take_pass_through());
  EXPECT_FALSE(engine->take_pass_through());
}

// With room for two, the third copy evicts "a". Nothing had been pasted, so "a" was also the copy
// the next paste would have delivered, and dropped_next is set.
TEST(EngineCopies, AnObservedCopyJoinsWithItsSourceAndDropsTheNextOneWhenFull) {
  SettingsData settings = roomy_settings();
  settings.max_items = 2;
  settings.full_behavior = FullBehaviorKind::DropOldest;
  auto engine = enabled_engine(settings);
  EXPECT_EQ(observe_text(*engine, "a", "one").event,
            FlowEventKind(flow_event::Captured{.index = 0, .total = 1}));
  observe_text(*engine, "b", "two");
  const CopyReport third = observe_text(*engine, "c", "three");
  // Counted after the eviction: "b" moved to index 0, so "c" lands at index 1 and the total stays
  // 2.
  EXPECT_EQ(third.event, FlowEventKind(flow_event::Captured{.index = 1, .total = 2}));
  EXPECT_TRUE(third.dropped_next);
  const auto entries = engine->all_entries();
  EXPECT_EQ(ids_of(entries), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(entries[1].source_app, "com.example.editor");
  EXPECT_EQ(entries[1].source_name, "Editor");
  EXPECT_FALSE(entries[1].source_page.has_value());
  EXPECT_EQ(engine->stash(), text_reps("three"));
}

// The excluded copy comes first to give the session a stash and an armed pass-through; the capture
// must then change neither.
TEST(EngineCopies, CaptureOfBareEntryJoinsWithoutBytesAndLeavesTheSessionAlone) {
  auto engine = enabled_engine();
  engine->observe_copy("s", 1, text_reps("stashed"), true, {});  // arms a pass-through
  const FlowEntry entry{
      .id = "meta", .created_at = 5, .estimated_size = 1000, .kind = "text", .preview = "ignored"};
  EXPECT_EQ(engine->capture(entry), FlowEventKind(flow_event::Captured{.index = 0, .total = 1}));
  // The size of 1000, the kind "text" and the preview given above are all replaced, because they
  // are worked out from the representations and there are none.
  EXPECT_EQ(engine->entry_by_id("meta"), (FlowEntry{.id = "meta",
                                                    .created_at = 5,
                                                    .estimated_size = 0,
                                                    .kind = "other",
                                                    .preview = "(other)"}));
  EXPECT_EQ(engine->stash(), text_reps("stashed"));
  EXPECT_EQ(engine->arming(), ArmingKind(arming::PassThroughOnce{}));
}

// The size is 10 bytes of plain text plus 30 of HTML, 40 in all, and not the 1 the entry declares.
// The representation of type com.tavilune.own is dropped, so its 4 bytes don't count and two
// representations remain.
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

// The second set_locked(true) finds the Flow already locked and answers nothing. A copy made
// meanwhile is answered with Locked instead of Captured, and unlocking answers no event.
TEST(EngineCopies, LockingAnswersLockedOnlyWhenItChangesTheFlow) {
  auto engine = enabled_engine();
  EXPECT_EQ(engine->set_locked(true), FlowEventKind(flow_event::Locked{}));
  EXPECT_EQ(engine->set_locked(true), std::nullopt);
  EXPECT_EQ(observe_text(*engine, "a", "x").event, FlowEventKind(flow_event::Locked{}));
  EXPECT_EQ(engine->set_locked(false), std::nullopt);
  EXPECT_FALSE(engine->is_locked());
}

// The observed copy has already become the stash, so this also shows that remembering the
// clipboard replaces an earlier stash.
TEST(EngineCopies, RememberedClipboardIsTheStashUntilCleared) {
  auto engine = enabled_engine();
  observe_text(*engine, "a", "in the flow");
  engine->remember_clipboard(text_reps("before"));
  EXPECT_EQ(engine->stash(), text_reps("before"));
  engine->clear_stash();
  EXPECT_TRUE(engine->stash().empty());
}

// A copy checked where it was read carries what its text reads as, so that
// the proposal after it and Paste What Fits answer as they would reading it.
TEST(EngineCopies, ACheckedCopyReadsAsItsTextDoesWhereverItWasRead) {
  // One line is 16 bytes, so 4096 lines make exactly 65536. The comparison lets that through once
  // more, and the text ends at 4097 lines, 65552 bytes, just past 64 KiB.
  std::string long_text;
  while (long_text.size() <= (std::size_t{64} << 10)) long_text += "a line of words\n";
  // The bytes 0xFF and 0xFE occur in no valid UTF-8, so this case takes both engines through text
  // that has to be repaired.
  const std::string invalid = "Milk\n\xff\xfe\nBread";
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"lines", "Milk\nEggs\nBread"},
      {"cells", "Ann\t\tParis"},
      {"table", "name,town\nAnn,Paris\nBo,Rome"},
      {"one value", "ada@example.com"},
      {"a name", "Ada Lovelace"},
      {"longer than any value", long_text},
      {"invalid UTF-8", invalid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto checked = enabled_engine();
    auto read_later = enabled_engine();
    // This engine receives the readings together with the copy. The other one gets the same text
    // through capture_from, which attaches no readings, so its answers come from reading the text
    // later.
    checked->observe_copy("id", 1, TaviluneEngine::check_copy({Representation::plain_text(c.text)}), false, {});
    FlowEntry entry;
    entry.id = "id";
    read_later->capture_from(entry, {Representation::plain_text(c.text)}, {});
    EXPECT_EQ(checked->copy_reading("id"), read_later->copy_reading("id"));
    EXPECT_EQ(checked->records_proposal("id"), read_later->records_proposal("id"));
    const std::optional<FitText> fit = checked->fit_text("id");
    const std::optional<FitText> fit_later = read_later->fit_text("id");
    // Must stop the test on a mismatch, because both values are dereferenced below; when neither
    // engine has a fit, the case is done.
    ASSERT_EQ(fit.has_value(), fit_later.has_value());
    if (!fit) continue;
    EXPECT_EQ(fit->text, fit_later->text);
    EXPECT_EQ(fit->reading.kinds, fit_later->reading.kinds);
    EXPECT_EQ(fit->reading.name_word_count, fit_later->reading.name_word_count);
  }
}

// The main thread only takes the finished result: what the check read is the
// answer, the text is not read again.
TEST(EngineCopies, TheProposalAndTheFitTakeWhatTheCheckRead) {
  CheckedCopy copy = TaviluneEngine::check_copy({Representation::plain_text("Milk\nEggs\nBread")});
  ASSERT_NE(copy.kept().known_reading, nullptr);
  ASSERT_NE(copy.kept().known_text_reading, nullptr);
  // The view is taken from the copy's kept text, not from the literal, because a known reading
  // records the address and size of the bytes it was made from.
  const std::string_view text = copy.kept().find(kUtf8PlainText)->text_view();
  // Plants readings in place of the real ones. Three grocery words are no email address, so the
  // Email expected below can only come from the planted reading, not from reading the text again.
  copy.learn_readings(
      std::make_shared<const several::KnownReading>(several::KnownReading{
          .text = text.data(), .size = text.size(), .reading = several::Records{}}),
      std::make_shared<const KnownTextReading>(KnownTextReading{
          .text = text.data(), .size = text.size(), .reading = TextReading{.kinds = {ValueKind::Email}}}));
  auto engine = enabled_engine();
  engine->observe_copy("list", 1, copy, false, {});
  EXPECT_TRUE(std::holds_alternative<copy_reading::Records>(engine->copy_reading("list")));
  ASSERT_TRUE(engine->fit_text("list"));
  EXPECT_EQ(engine->fit_text("list")->reading.kinds, std::vector<ValueKind>{ValueKind::Email});
}

// The marker has no data, so its type alone must be enough to mark the copy. The text is the same
// list that does get both readings in the test above.
TEST(EngineCopies, AConcealedOrTransientCopyIsCheckedWithoutReadingItsText) {
  for (const char* marker : {"org.nspasteboard.ConcealedType", "org.nspasteboard.TransientType"}) {
    SCOPED_TRACE(marker);
    const CheckedCopy marked = TaviluneEngine::check_copy(
        {Representation::plain_text("Milk\nEggs\nBread"), Representation::make(marker, {})});
    EXPECT_EQ(marked.kept().known_reading, nullptr);
    EXPECT_EQ(marked.kept().known_text_reading, nullptr);
  }
}

}  // namespace
}  // namespace tavilune::core

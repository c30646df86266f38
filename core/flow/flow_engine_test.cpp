// Tests of the Flow: what a new copy does to it, consumption, the paste
// records behind Back and Repeat, and the counters.
#include "core/flow/flow_engine.h"

#include <gtest/gtest.h>

#include "core/testing/flows.h"

namespace tavilune::core {
namespace {

using testing::without_paste_records;

using namespace testing;

Settings limited(std::uint64_t items, std::uint64_t memory, FullBehaviorKind full) {
  Settings settings = roomy_settings();
  settings.max_items = items;
  settings.max_memory_bytes = memory;
  settings.full_behavior = full;
  return settings;
}

Settings removing() {
  Settings settings = roomy_settings();
  settings.remove_after_paste = true;
  return settings;
}

const ClipboardEntry& pasted(const ConsumeOutcome& outcome) {
  return std::get<consume_outcome::Pasted>(outcome).entry;
}

TEST(FlowEngineTest, RefusalsComeInTheirFixedOrder) {
  const ClipboardEntry secret = copy_of(
      "s", {rep("public.utf8-plain-text", "pw"), rep("org.nspasteboard.ConcealedType", "")});
  struct Case {
    const char* name;
    bool enabled;
    bool locked;
    ClipboardEntry copy;
    FlowEventKind expected;
  } cases[] = {
      {"off comes before locked", false, true, text_copy("a", "x"), flow_event::Disabled{}},
      {"locked comes before sensitive", true, true, secret, flow_event::Locked{}},
      {"sensitive", true, false, secret, flow_event::Sensitive{}},
      {"transient", true, false, copy_of("t", {rep("org.nspasteboard.TransientType", "")}),
       flow_event::Sensitive{}},
      {"auto-generated", true, false, copy_of("g", {rep("com.typeit4me.clipping", "x")}),
       flow_event::Sensitive{}},
      {"accepted", true, false, text_copy("a", "x"), flow_event::Captured{0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FlowEngine flow(roomy_settings());
    flow.set_enabled(c.enabled);
    flow.set_locked(c.locked);
    EXPECT_EQ(flow.capture(c.copy), c.expected);
    EXPECT_EQ(flow.total_count(),
              std::holds_alternative<flow_event::Captured>(c.expected) ? 1u : 0u);
  }
}

TEST(FlowEngineTest, LimitsCountWaitingCopiesAndAllBytes) {
  struct Case {
    const char* name;
    Settings settings;
    std::size_t behind;  // how many of the first copies are pasted before the new one
    ClipboardEntry copy;
    FlowEventKind expected;
    Ids after;
  } cases[] = {
      {"refuse: three wait, one behind",
       limited(3, 1000, FullBehaviorKind::Refuse),
       1,
       text_copy("e", "e"),
       flow_event::LimitTooManyItems{},
       {"a", "b", "c", "d"}},
      {"refuse: memory left too small",
       limited(9, 5, FullBehaviorKind::Refuse),
       0,
       text_copy("e", "ee"),
       flow_event::LimitTooMuchMemory{2, 1},
       {"a", "b", "c", "d"}},
      {"drop oldest: a too large copy evicts nothing",
       limited(3, 5, FullBehaviorKind::DropOldest),
       1,
       text_copy("e", "eeeeee"),
       flow_event::LimitTooMuchMemory{6, 1},
       {"a", "b", "c", "d"}},
      {"drop oldest: full count evicts the oldest waiting",
       limited(3, 9, FullBehaviorKind::DropOldest),
       1,
       text_copy("e", "e"),
       flow_event::Captured{3, 4},
       {"a", "c", "d", "e"}},
      {"drop oldest: memory evicts behind copies first",
       limited(9, 5, FullBehaviorKind::DropOldest),
       1,
       text_copy("e", "ee"),
       flow_event::Captured{3, 4},
       {"b", "c", "d", "e"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FlowEngine flow = flow_on(roomy_settings());
    add_all(flow,
            {text_copy("a", "a"), text_copy("b", "b"), text_copy("c", "c"), text_copy("d", "d")});
    for (std::size_t i = 0; i < c.behind; ++i) flow.consume_next();
    flow.update_settings(c.settings);
    EXPECT_EQ(flow.capture(c.copy), c.expected);
    EXPECT_EQ(ids(flow), c.after);
  }
}

TEST(FlowEngineTest, EvictionKeepsTheCursorOnItsCopy) {
  FlowEngine flow = flow_on();
  add_all(flow, {text_copy("a", "a"), text_copy("b", "b"), text_copy("c", "c")});
  flow.consume_next();
  ASSERT_TRUE(flow.reorder("a", 2));
  ASSERT_EQ(flags(flow), "bcA");
  ASSERT_EQ(flow.sequence().cursor(), 1u);
  flow.update_settings(limited(2, 100, FullBehaviorKind::DropOldest));
  EXPECT_EQ(flow.capture(text_copy("d", "d")), FlowEventKind(flow_event::Captured{2, 3}));
  EXPECT_EQ(flags(flow), "cAd");
  EXPECT_EQ(flow.sequence().cursor(), 0u);
}

TEST(FlowEngineTest, ACopyAfterEveryCopyIsBehindStartsANewFlow) {
  FlowEngine flow = flow_on();
  add_all(flow, {text_copy("a", "a"), text_copy("b", "b")});
  flow.consume_next();
  flow.skip_next();
  EXPECT_EQ(flow.capture(text_copy("c", "c", 500)), FlowEventKind(flow_event::Captured{0, 1}));
  EXPECT_EQ(ids(flow), Ids{"c"});
  ASSERT_TRUE(flow.state().previous.has_value());
  EXPECT_EQ(flow.state().previous->list.sequence.size(), 2u);
  EXPECT_TRUE(flow.state().previous->new_flow);
  EXPECT_EQ(flow.state().previous->set_aside_at, 500u);
  EXPECT_EQ(flow.state().list.paste_records.size(), 0u);
  EXPECT_FALSE(flow.can_undo());

  FlowEngine gone = flow_on(removing());
  add_all(gone, {text_copy("a", "a")});
  gone.consume_next();
  ASSERT_EQ(gone.state().list.pasted_gone, 1u);
  EXPECT_EQ(gone.capture(text_copy("b", "b")), FlowEventKind(flow_event::Captured{0, 1}));
  EXPECT_EQ(gone.state().list.pasted_gone, 0u);
  EXPECT_FALSE(gone.state().previous.has_value());
}

TEST(FlowEngineTest, ANewFlowIsMeasuredAgainstAnEmptyList) {
  FlowEngine flow = flow_on(limited(1, 4, FullBehaviorKind::Refuse));
  add_all(flow, {text_copy("a", "aaaa")});
  flow.consume_next();
  EXPECT_EQ(flow.capture(text_copy("b", "bbbbb")),
            FlowEventKind(flow_event::LimitTooMuchMemory{5, 4}));
  EXPECT_EQ(flags(flow), "A") << "a refused copy puts nothing aside";
  EXPECT_EQ(flow.capture(text_copy("b", "bbbb")), FlowEventKind(flow_event::Captured{0, 1}));
}

TEST(FlowEngineTest, CapturedCopiesAreCanonicalAndCarryNoRecord) {
  FlowEngine flow = flow_on();
  ClipboardEntry copy = copy_of("a", {rep("public.url", "https://example.com")});
  copy.record = RecordData{"t", 1, 1, {}, {"x"}, 0, false};
  add_all(flow, {copy});
  const ClipboardEntry& stored = flow.sequence()[0].copy;
  EXPECT_FALSE(stored.record.has_value());
  EXPECT_NE(stored.find(kUtf8PlainText), nullptr);
}

TEST(FlowEngineTest, EachCopyIsConsumedOnceInOrder) {
  FlowEngine flow = flow_on();
  EXPECT_EQ(flow.consume_next(), ConsumeOutcome(consume_outcome::NothingToPaste{}));
  add_all(flow, {text_copy("a", "a"), text_copy("b", "b")});
  ConsumeOutcome first = flow.consume_next();
  EXPECT_EQ(pasted(first).id, "a");
  EXPECT_FALSE(std::get<consume_outcome::Pasted>(first).completes);
  ConsumeOutcome second = flow.consume_next();
  EXPECT_EQ(pasted(second).id, "b");
  EXPECT_TRUE(std::get<consume_outcome::Pasted>(second).completes);
  EXPECT_EQ(flow.consume_next(), ConsumeOutcome(consume_outcome::AlreadyComplete{}));
  EXPECT_TRUE(flow.is_complete());
  flow.set_enabled(false);
  EXPECT_EQ(flow.consume_next(), ConsumeOutcome(consume_outcome::NothingToPaste{}));
  EXPECT_FALSE(flow.is_complete());
  EXPECT_TRUE(flow.is_finished());
  EXPECT_EQ(flow.flow_done(), 2u);
}

TEST(FlowEngineTest, ConsumeEntryTakesAWaitingCopyOutOfTurn) {
  FlowEngine flow = flow_on();
  add_all(flow, {text_copy("a", "a"), testing::file_copy("f")});
  ASSERT_TRUE(flow.consume_entry("f").has_value());
  EXPECT_EQ(flags(flow), "aF");
  EXPECT_FALSE(flow.consume_entry("f").has_value()) << "already behind";
  EXPECT_FALSE(flow.consume_entry("zz").has_value());
  EXPECT_EQ(flow.sequence().cursor(), 0u) << "out of turn leaves the cursor";
}

TEST(FlowEngineTest, RemovedAfterPasteCopiesComeBackInTheirPlaces) {
  FlowEngine flow = flow_on(removing());
  add_all(flow,
          {text_copy("a", "a"), text_copy("b", "b"), text_copy("c", "c"), text_copy("d", "d")});
  flow.consume_selected({"c", "b", "nope"});
  EXPECT_EQ(ids(flow), (Ids{"a", "d"}));
  EXPECT_EQ(flow.state().list.pasted_gone, 2u);
  EXPECT_EQ(flow.flow_total(), 4u);
  EXPECT_EQ(flow.flow_done(), 2u);
  EXPECT_EQ(flow.step_back()->id, "c");
  EXPECT_EQ(ids(flow), (Ids{"a", "c", "d"}));
  EXPECT_EQ(flow.step_back()->id, "b");
  EXPECT_EQ(ids(flow), (Ids{"a", "b", "c", "d"}));
  EXPECT_EQ(flags(flow), "abcd");
  EXPECT_EQ(flow.state().list.pasted_gone, 0u);

  EXPECT_EQ(pasted(flow.consume_next()).id, "a");
  EXPECT_EQ(ids(flow), (Ids{"b", "c", "d"}));
  EXPECT_EQ(flow.sequence().cursor(), 0u);
}

TEST(FlowEngineTest, PasteRecordsAreKeptOncePerIdAndBounded) {
  FlowEngine flow = flow_on();
  add_all(flow, {text_copy("a", "a"), text_copy("b", "b")});
  flow.consume_next();
  flow.step_back();
  flow.consume_next();
  EXPECT_EQ(flow.state().list.paste_records.size(), 1u);

  for (int i = 0; i < 65; ++i) flow.record_paste(PasteRecord{std::to_string(i), 0, {}, false});
  EXPECT_EQ(flow.state().list.paste_records.size(), 64u);
  EXPECT_EQ(flow.state().list.paste_records.front().id, "1");

  const auto record_ids = [&] {
    Ids out;
    for (const auto& record : flow.state().list.paste_records) out.push_back(record.id);
    return out;
  };
  flow = without_paste_records(flow);
  flow.update_settings(limited(9, 5, FullBehaviorKind::Refuse));
  flow.record_paste(PasteRecord{"a", 0, {}, false});
  flow.record_paste(PasteRecord{"x", 0, text_copy("x", "xxx"), false});
  flow.record_paste(PasteRecord{"y", 0, text_copy("y", "yy"), false});
  EXPECT_EQ(record_ids(), (Ids{"a", "x", "y"})) << "exactly at the bound";
  flow.record_paste(PasteRecord{"z", 0, text_copy("z", "zzz"), false});
  EXPECT_EQ(record_ids(), (Ids{"y", "z"})) << "oldest dropped first";
  flow.record_paste(PasteRecord{"w", 0, text_copy("w", "wwwwwwwww"), false});
  EXPECT_EQ(record_ids(), (Ids{"w"})) << "the newest stays even alone over the bound";
}

TEST(FlowEngineTest, BackWithoutARecordTakesTheLastBehindCopyInFlowOrder) {
  FlowEngine flow = flow_on();
  add_all(flow, {text_copy("a", "a"), text_copy("b", "b"), text_copy("c", "c")});
  flow.consume_selected({"c"});
  flow.consume_selected({"a"});
  flow = without_paste_records(flow);
  EXPECT_EQ(flow.step_back()->id, "c") << "not a, the last one pasted";
  EXPECT_EQ(flags(flow), "Abc");
  EXPECT_EQ(flow.sequence().cursor(), 2u);
  EXPECT_EQ(flow.step_back()->id, "a");
  EXPECT_FALSE(flow.step_back().has_value()) << "nothing behind";
}

TEST(FlowEngineTest, BackDiscardsRecordsThatAreNoLongerLive) {
  FlowEngine flow = flow_on();
  add_all(flow, {text_copy("a", "a"), text_copy("b", "b"), text_copy("c", "c")});
  flow.consume_next();
  flow.consume_next();
  flow.remove("b");
  EXPECT_EQ(flow.step_back()->id, "a");
  EXPECT_TRUE(flow.state().list.paste_records.empty());
}

TEST(FlowEngineTest, SkipIsUndoableAndRepeatIgnoresIt) {
  FlowEngine flow = flow_on(removing());
  add_all(flow, {text_copy("a", "a"), text_copy("b", "b"), text_copy("c", "c")});
  flow.consume_next();
  EXPECT_EQ(flow.skip_next()->id, "b");
  EXPECT_EQ(ids(flow), (Ids{"b", "c"})) << "Skip never removes";
  EXPECT_TRUE(flow.sequence()[0].skipped());
  EXPECT_EQ(flow.repeat_last()->id, "a") << "repeated from its record though removed";
  EXPECT_TRUE(flow.undo());
  EXPECT_EQ(flags(flow), "bc");
  EXPECT_EQ(flow.repeat_last()->id, "a");
}

TEST(FlowEngineTest, BackOfASkipRestoresTheCopy) {
  FlowEngine flow = flow_on();
  add_all(flow, {text_copy("a", "a"), text_copy("b", "b")});
  flow.skip_next();
  flow.consume_next();
  EXPECT_EQ(flow.step_back()->id, "b");
  EXPECT_EQ(flow.step_back()->id, "a");
  EXPECT_EQ(flags(flow), "ab");
  EXPECT_FALSE(flow.sequence()[0].skipped());
  EXPECT_EQ(flow.sequence().cursor(), 0u);
}

TEST(FlowEngineTest, CountersSaturateInsteadOfWrapping) {
  FlowEngine flow = flow_on();
  FlowList list;
  list.sequence = FlowSequence({{text_copy("a", "a"), Place::Behind}}, 0);
  list.pasted_gone = UINT64_MAX;
  flow.install_loaded_flow(list, true, false);
  EXPECT_EQ(flow.flow_done(), UINT64_MAX);
  EXPECT_EQ(flow.flow_total(), UINT64_MAX);
}

TEST(FlowEngineTest, InstallingALoadedFlowDropsUndoRecordsAndThePreviousFlow) {
  FlowEngine flow = flow_on();
  add_all(flow, {text_copy("a", "a"), text_copy("b", "b")});
  flow.consume_next();
  flow.clear_at(10);
  add_all(flow, {text_copy("c", "c")});
  flow.remove("c");
  ASSERT_TRUE(flow.can_undo());
  ClipboardEntry x = text_copy("x", "x");
  x.estimated_size = 99;
  FlowList list;
  list.sequence = FlowSequence({{x, Place::Waiting}}, 0);
  list.paste_records = {PasteRecord{"x", 0, {}, false}};
  list.join_lines = true;
  flow.install_loaded_flow(list, false, true);
  EXPECT_FALSE(flow.can_undo());
  EXPECT_FALSE(flow.state().previous.has_value());
  EXPECT_TRUE(flow.state().list.paste_records.empty());
  EXPECT_TRUE(flow.locked());
  EXPECT_FALSE(flow.enabled());
  EXPECT_TRUE(flow.state().list.join_lines);
  EXPECT_EQ(ids(flow), Ids{"x"});
  EXPECT_EQ(flow.sequence()[0].copy.estimated_size, 1u);
}

}  // namespace
}  // namespace tavilune::core

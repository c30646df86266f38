// Tests of the previous Flow: put aside by Clear Flow or by a new Flow, and
// within reach for 600 seconds.
#include <gtest/gtest.h>

#include "core/flow/flow_engine.h"
#include "core/testing/flows.h"
#include "core/records/keep_as_records.h"
#include "core/records/record_fields.h"
#include "core/records/record_state.h"

namespace tavilune::core {
namespace {

using testing::add_all;
using testing::flags;
using testing::flow_on;
using testing::ids;
using testing::roomy_settings;
using testing::text_copy;
using Ids = std::vector<std::string>;

// Three copies, two behind, cleared at time 1000.
FlowEngine cleared_at_1000() {
  FlowEngine flow = flow_on();
  add_all(flow, {text_copy("a", "a"), text_copy("b", "b"), text_copy("c", "c")});
  flow.consume_next();
  flow.consume_next();
  flow.set_join_lines(true);
  EXPECT_TRUE(flow.clear_at(1000));
  return flow;
}

TEST(PreviousFlowTest, ItCanComeBackForSixHundredSecondsOnly) {
  struct Case {
    std::uint64_t now;
    std::optional<PreviousFlowSummary> summary;
  } cases[] = {
      {1000, PreviousFlowSummary{3, 1, false, 600}},
      {1599, PreviousFlowSummary{3, 1, false, 1}},
      {1600, std::nullopt},
      {99999, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now);
    FlowEngine flow = cleared_at_1000();
    EXPECT_EQ(flow.total_count(), 0u);
    EXPECT_EQ(flow.previous_flow(c.now), c.summary);
    EXPECT_EQ(flow.restore_previous(c.now), c.summary.has_value());
    EXPECT_FALSE(flow.state().previous.has_value()) << "brought back or forgotten";
  }
}

TEST(PreviousFlowTest, ThePreviousFlowExpiresOnceAtItsDeadlineAndCanBeForgottenSooner) {
  FlowEngine flow = cleared_at_1000();
  EXPECT_FALSE(flow.expire_previous(1599));
  EXPECT_TRUE(flow.expire_previous(1600));
  EXPECT_FALSE(flow.expire_previous(1600));
  FlowEngine other = cleared_at_1000();
  other.forget_previous();
  EXPECT_FALSE(other.previous_flow(1000).has_value());
}

TEST(PreviousFlowTest, BringBackPutsTheOldCopiesFirst) {
  FlowEngine flow = cleared_at_1000();
  EXPECT_FALSE(flow.state().list.join_lines) << "the new Flow starts plain";
  add_all(flow, {text_copy("d", "d"), text_copy("e", "e")});
  flow.set_plain_text(true);
  ASSERT_TRUE(flow.restore_previous(1599));
  EXPECT_EQ(ids(flow), (Ids{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(flags(flow), "ABcde");
  EXPECT_EQ(flow.sequence().cursor(), 2u) << "nothing new was behind: the old cursor";
  EXPECT_TRUE(flow.state().list.plain_text) << "the current switches stay";
  EXPECT_FALSE(flow.state().list.join_lines);
  EXPECT_EQ(flow.state().list.paste_records.size(), 2u);
  EXPECT_FALSE(flow.can_undo());
  EXPECT_EQ(flow.consume_next().index(), 0u);
  EXPECT_EQ(flags(flow), "ABCde");
}

TEST(PreviousFlowTest, BringBackShiftsTheNewFlowsCursorAndRecords) {
  Settings settings = roomy_settings();
  settings.remove_after_paste = true;
  FlowEngine flow = flow_on(settings);
  add_all(flow, {text_copy("a", "a"), text_copy("b", "b")});
  ASSERT_TRUE(flow.clear_at(10));
  add_all(flow, {text_copy("c", "c"), text_copy("d", "d"), text_copy("e", "e")});
  flow.consume_selected({"d"});
  flow.skip_next();
  ASSERT_EQ(flags(flow), "Ce");
  ASSERT_TRUE(flow.restore_previous(20));
  EXPECT_EQ(ids(flow), (Ids{"a", "b", "c", "e"}));
  EXPECT_EQ(flow.sequence().cursor(), 3u);
  EXPECT_EQ(flow.state().list.pasted_gone, 1u);
  EXPECT_EQ(flow.step_back()->id, "c");
  EXPECT_EQ(flow.step_back()->id, "d");
  EXPECT_EQ(ids(flow), (Ids{"a", "b", "c", "d", "e"})) << "kept copy back at its shifted place";
}

TEST(PreviousFlowTest, WithEverythingNewTheOldSwitchesComeBack) {
  FlowEngine flow = cleared_at_1000();
  ASSERT_TRUE(flow.restore_previous(1001));
  EXPECT_TRUE(flow.state().list.join_lines);
}

TEST(PreviousFlowTest, UndoOfClearFlowForgetsWhatItPutAside) {
  FlowEngine flow = cleared_at_1000();
  ASSERT_TRUE(flow.undo());
  EXPECT_EQ(flow.total_count(), 3u);
  EXPECT_FALSE(flow.previous_flow(1000).has_value());
}

// After cleared_at_1000, one more copy pasted and removed from the list: the
// Flow has had a copy but holds none.
FlowEngine emptied_by_pastes() {
  FlowEngine flow = cleared_at_1000();
  Settings settings = roomy_settings();
  settings.remove_after_paste = true;
  flow.update_settings(settings);
  add_all(flow, {text_copy("d", "d")});
  flow.consume_next();
  EXPECT_EQ(flow.total_count(), 0u);
  EXPECT_EQ(flow.state().list.pasted_gone, 1u);
  return flow;
}

TEST(PreviousFlowTest, ClearingAFlowWithNothingInItsListKeepsTheOneHeld) {
  FlowEngine flow = emptied_by_pastes();
  EXPECT_TRUE(flow.clear_at(1100));
  EXPECT_EQ(flow.state().list.pasted_gone, 0u);
  EXPECT_EQ(flow.previous_flow(1100), (PreviousFlowSummary{3, 1, false, 500}));
  EXPECT_TRUE(flow.undo()) << "the clear is undoable";
  EXPECT_EQ(flow.state().list.pasted_gone, 1u);
  EXPECT_TRUE(flow.previous_flow(1100).has_value()) << "its undo forgets nothing it did not make";

  EXPECT_FALSE(flow_on().clear_at(5));
}

TEST(PreviousFlowTest, ANewFlowAfterCopiesLeftTheListKeepsTheOneHeld) {
  FlowEngine flow = emptied_by_pastes();
  add_all(flow, {text_copy("e", "e", 1200)});
  EXPECT_EQ(flow.previous_flow(1200), (PreviousFlowSummary{3, 1, false, 400}));
}

// Keeps a two-column table of `rows` records and pastes the first `pasted`
// of them field by field, each record leaving the list after its last field.
void keep_and_paste(FlowEngine& flow, const std::string& id, int rows, int pasted) {
  std::string table;
  for (int r = 0; r < rows; ++r) table += "v" + std::to_string(r) + "\tw\n";
  add_all(flow, {text_copy(id, table)});
  ASSERT_TRUE(std::holds_alternative<records::keep_records::Kept>(
      records::keep_as_records(flow, id, false)));
  for (int i = 0; i < pasted; ++i) {
    const ClipboardEntry* next = flow.peek_next();
    ASSERT_TRUE(next != nullptr && next->record);
    ASSERT_TRUE(
        std::holds_alternative<record_field::Advanced>(record_field_sent(flow, next->id, 0)));
    ASSERT_TRUE(
        std::holds_alternative<record_field::NotHandled>(record_field_sent(flow, next->id, 1)));
    flow.consume_next();
  }
}

TEST(PreviousFlowTest, BringBackKeepsCountingRecordsPastedOutOfBothFlows) {
  struct Case {
    const char* name;
    int old_rows, old_pasted, new_rows, new_pasted;
  } cases[] = {
      {"the new Flow's paste records overflowed", 0, 0, 100, 80},
      {"the joined paste records overflow", 30, 20, 60, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Settings settings = roomy_settings();
    settings.remove_after_paste = true;
    FlowEngine flow = flow_on(settings);
    if (c.old_rows > 0) {
      keep_and_paste(flow, "old-table", c.old_rows, c.old_pasted);
    } else {
      add_all(flow, {text_copy("a", "a")});
    }
    const records::RecordsTally before_clear = records::records_tally(flow);
    ASSERT_TRUE(flow.clear_at(10));
    keep_and_paste(flow, "new-table", c.new_rows, c.new_pasted);
    records::RecordsTally expected = records::records_tally(flow);
    expected.total += before_clear.total;
    expected.waiting += before_clear.waiting;
    expected.sent += before_clear.sent;

    ASSERT_TRUE(flow.restore_previous(20));
    EXPECT_EQ(flow.state().list.paste_records.size(),
              std::min<std::size_t>(64, static_cast<std::size_t>(c.old_pasted + c.new_pasted)));
    EXPECT_EQ(records::records_tally(flow), expected);
  }
}

}  // namespace
}  // namespace tavilune::core

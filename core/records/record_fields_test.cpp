// Tests of field-by-field pasting of records: the report of a field sent and
// Back inside a record.
#include "core/records/record_fields.h"

#include <gtest/gtest.h>

#include "core/testing/flows.h"

namespace tavilune::core {
namespace {

using testing::flags;
using testing::flow_holding;
using testing::text_copy;

// Plain copy "p", then records "r" and "s" of three fields each.
FlowEngine with_records() {
  // "r" stands at position 1 and "s" at position 2, which the tests below rely on. Both start at
  // field 0 with nothing to redo.
  ClipboardEntry r = text_copy("r", "r");
  r.record = RecordData{"t", 1, 2, {}, {"a", "b", "c"}, 0, false};
  ClipboardEntry s = text_copy("s", "s");
  s.record = RecordData{"t", 2, 2, {}, {"d", "e", "f"}, 0, false};
  return flow_holding(
      {{text_copy("p", "p"), Place::Waiting}, {r, Place::Waiting}, {s, Place::Waiting}});
}

// The copy at `position` must be a record. The reference points into the flow, so it is read at
// once and not kept across changes.
const RecordData& record_of(const FlowEngine& flow, std::size_t position) {
  return *flow.sequence()[position].copy.record;
}

// The answer indexes follow the variant: 0 is `NotHandled`, 1 `Stale`, 2 `Advanced`. The last
// field answers 0 like an unknown id, yet still moves `next` from 2 to 3.
TEST(RecordFieldsTest, EachFieldReportMovesTheRecordOnUntilItsLast) {
  struct Case {
    const char* name;
    const char* id;
    std::uint32_t field;
    std::uint32_t next_before;
    std::size_t answer;  // index of the RecordFieldSent alternative
    std::uint32_t next_after;
  } cases[] = {
      {"first field", "r", 0, 0, 2, 1},
      {"middle field", "r", 1, 1, 2, 2},
      {"last field: consumed the usual way", "r", 2, 2, 0, 3},
      {"stale report after Back", "r", 1, 2, 1, 2},
      {"not a record", "p", 0, 0, 0, 0},
      {"unknown id", "zz", 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FlowEngine flow = with_records();
    flow.record_at(1).next = c.next_before;
    // Gives the flow something to undo, so `can_undo` afterwards shows whether the report
    // discarded it.
    flow.take_undo_snapshot();
    const RecordFieldSent answer = record_field_sent(flow, c.id, c.field);
    EXPECT_EQ(answer.index(), c.answer);
    // Looks at "r" even when the report names "p" or "zz", to show that such reports leave the
    // record alone.
    EXPECT_EQ(record_of(flow, 1).next, c.next_after);
    EXPECT_EQ(flow.can_undo(), c.next_after == c.next_before) << "a field sent discards undo";
    if (const auto* advanced = std::get_if<record_field::Advanced>(&answer)) {
      EXPECT_EQ(advanced->entry.record->next, c.next_after);
    }
  }
}

TEST(RecordFieldsTest, BackStepsInsideTheCurrentRecordFirst) {
  FlowEngine flow = with_records();
  flow.consume_next();  // p
  // As if two fields were sent. The first Back goes to field 1 without touching the places of the
  // copies.
  flow.record_at(1).next = 2;
  flow.take_undo_snapshot();
  EXPECT_EQ(step_back_a_field(flow)->id, "r");
  EXPECT_EQ(record_of(flow, 1).next, 1u);
  EXPECT_EQ(flags(flow), "Prs") << "the record stays current";
  EXPECT_FALSE(flow.can_undo());
  // Goes from field 1 to field 0, so the next call finds nothing to step back inside the record
  // and brings back "p".
  step_back_a_field(flow);
  EXPECT_EQ(step_back_a_field(flow)->id, "p") << "at its first field: the copy before it";
  EXPECT_EQ(flags(flow), "prs");
}

TEST(RecordFieldsTest, ADoneRecordComesBackWithItsLastFieldWaiting) {
  FlowEngine flow = with_records();
  flow.consume_selected({"p"});
  auto& record = flow.record_at(1);
  // Past the last of three fields and flagged, so Back has two things to put right: `next` is
  // lowered from 3 to min(3, 2) = 2, and the flag is cleared.
  record.next = 3;
  record.to_redo = true;
  flow.consume_selected({"r"});
  const auto back = step_back_a_field(flow);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->record->next, 2u);
  EXPECT_FALSE(back->record->to_redo);
  // The copy answered must be the record after both corrections, not as the flow's own Back
  // returned it.
  EXPECT_EQ(record_of(flow, 1), *back->record);
  EXPECT_EQ(flags(flow), "Prs");
}

TEST(RecordFieldsTest, ASkippedRecordComesBackWhereItStood) {
  FlowEngine flow = with_records();
  flow.consume_next();
  // Skipped with one field sent. Now "s" is next and still at field 0, so Back falls to the flow's
  // own step; field 1 is below the last field, 2, and stays.
  flow.record_at(1).next = 1;
  flow.skip_next();
  EXPECT_EQ(step_back_a_field(flow)->record->next, 1u);
  EXPECT_EQ(flags(flow), "Prs");
}

}  // namespace
}  // namespace tavilune::core

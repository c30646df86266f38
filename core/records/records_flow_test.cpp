// Tests for records in the Flow: keeping a table, pasting field by field,
// skipping, flagging, stopping, redoing, and the counts of the run.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/flow/flow_engine.h"
#include "core/records/delimited.h"
#include "core/records/keep_as_records.h"
#include "core/records/record_fields.h"
#include "core/records/record_run.h"
#include "core/records/record_state.h"
#include "core/records/record_text.h"

namespace tavilune::core::records {
namespace {

using State = RecordStateKind;

Settings settings_with(std::uint64_t max_items, bool remove_after_paste = false,
                       std::uint64_t max_memory = 1 << 24) {
  Settings settings;
  settings.max_items = max_items;
  settings.max_memory_bytes = max_memory;
  settings.remove_after_paste = remove_after_paste;
  return settings;
}

std::string table_of(int rows, int columns = 3) {
  std::string text;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      text += (c > 0 ? "\t" : "") + std::string("r") + std::to_string(r) + "c" + std::to_string(c);
    }
    text += "\n";
  }
  return text;
}

class RecordsFlow : public ::testing::Test {
 public:
  void start(Settings settings) {
    flow = FlowEngine(std::move(settings));
    flow.set_enabled(true);
  }
  void copy(const std::string& id, const std::string& text) {
    flow.capture(ClipboardEntry::with_id(id, 100, {Representation::plain_text(text)}));
  }
  // Keeps a table of `rows` records of 3 fields as the only copy.
  void keep_table(const std::string& id, int rows) {
    copy(id, table_of(rows));
    ASSERT_EQ(keep_as_records(flow, id, false),
              KeepRecordsAnswer(keep_records::Kept{static_cast<std::uint64_t>(rows), 3, false}));
  }
  // One paste of the next copy as the session makes it.
  void paste() {
    const ClipboardEntry* next = flow.peek_next();
    ASSERT_NE(next, nullptr);
    if (next->record && next->record->next < next->record->fields.size()) {
      const auto sent = record_field_sent(flow, next->id, next->record->next);
      if (!std::holds_alternative<record_field::NotHandled>(sent)) return;
    }
    flow.consume_next();
  }
  std::string id_at(std::size_t position) const { return flow.sequence()[position].copy.id; }
  std::vector<State> states() const {
    std::vector<State> out;
    for (const RecordRef& ref : records(flow)) out.push_back(ref.state);
    return out;
  }

  FlowEngine flow;
};

TEST_F(RecordsFlow, KeepsATableInTheCopysPlace) {
  struct Case {
    const char* name;
    std::string text;
    bool first_row_names;
    keep_records::Kept kept;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"names row taken out",
       "Name\tEmail\nAnn\ta@x\nBo\tb@y\n",
       true,
       {2, 2, true},
       {"Name", "Email"}},
      {"names row kept as a record", "Name\tEmail\nAnn\ta@x\nBo\tb@y\n", false, {3, 2, false}, {}},
      {"labels are names whatever the flag",
       "Name: Ann\nAge: 3\n\nName: Bo\nAge: 4",
       false,
       {2, 2, true},
       {"Name", "Age"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start(settings_with(100));
    copy("before", "x");
    copy("abcdefgh-1234", c.text);
    copy("after", "y");
    ASSERT_EQ(keep_as_records(flow, "abcdefgh-1234", c.first_row_names), KeepRecordsAnswer(c.kept));
    const FlowSequence& copies = flow.sequence();
    ASSERT_EQ(copies.size(), c.kept.records + 2);
    EXPECT_EQ(copies[0].copy.id, "before");
    EXPECT_EQ(copies[copies.size() - 1].copy.id, "after");
    for (std::uint32_t i = 0; i < c.kept.records; ++i) {
      const ClipboardEntry& record = copies[i + 1].copy;
      ASSERT_TRUE(record.record);
      EXPECT_EQ(record.record->table, "abcdefgh");
      EXPECT_EQ(record.record->row, i + 1);
      EXPECT_EQ(record.record->of, c.kept.records);
      EXPECT_EQ(record.record->names, c.names);
      EXPECT_EQ(record.created_at, 100u);
      EXPECT_EQ(record.estimated_size, record.find(kUtf8PlainText)->size());
    }
    EXPECT_TRUE(flow.undo());
    EXPECT_EQ(flow.sequence().size(), 3u);
  }
}

TEST_F(RecordsFlow, RefusesWithoutChangingAnything) {
  struct Case {
    const char* name;
    std::uint64_t max_items;
    std::uint64_t max_memory;
    bool locked;
    std::string id;
    KeepRecordsAnswer answer;
  };
  // Three copies wait: "t" (a 60-row table whose short rows are filled up,
  // so its records take more bytes than the copy), "p" (plain) and "q".
  std::string ragged = "a\t\t\t\t\t\t\t\t\tb\n";
  for (int i = 0; i < 59; ++i) ragged += "x\n";
  const Case cases[] = {
      {"no room", 50, 1 << 24, false, "t", keep_records::NoRoom{60, 48}},
      {"no room at all", 1, 1 << 24, false, "t", keep_records::NoRoom{60, 0}},
      {"too large", 100, 300, false, "t", keep_records::TooLarge{}},
      {"locked, even for an unknown id", 100, 1 << 24, true, "nothing", keep_records::Locked{}},
      {"unknown id", 100, 1 << 24, false, "nothing", keep_records::NotATable{}},
      {"not a table", 100, 1 << 24, false, "p", keep_records::NotATable{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start(settings_with(100));
    copy("t", ragged);
    copy("p", "plain");
    copy("q", "q");
    flow.update_settings(settings_with(c.max_items, false, c.max_memory));
    flow.set_locked(c.locked);
    const FlowList before = flow.state().list;
    EXPECT_EQ(keep_as_records(flow, c.id, false), c.answer);
    EXPECT_EQ(flow.state().list, before);
    EXPECT_FALSE(flow.can_undo());
  }
}

TEST_F(RecordsFlow, KeepsATableThatDoesNotGrowTheFlowOverItsBound) {
  start(settings_with(100));
  copy("t", "a,b\nc,d");  // each row text "a\tb" is smaller than the copy
  copy("big", std::string(100, 'x'));
  flow.update_settings(settings_with(100, false, 10));
  EXPECT_EQ(keep_as_records(flow, "t", false), KeepRecordsAnswer(keep_records::Kept{2, 2, false}));
}

TEST_F(RecordsFlow, ACopyOverTheReadersLimitIsNoTableAndIsLeftAsItIs) {
  // A grid of two rows whose last cell fills the copy up to `size` bytes.
  const auto grid_of_size = [](std::size_t size, char fill) {
    std::string text = "a\tb\nc\td";
    text.append(size - text.size(), fill);
    return text;
  };
  struct Case {
    const char* name;
    std::string text;
    KeepRecordsAnswer answer;
  };
  const Case cases[] = {
      {"at the limit", grid_of_size(kMaxTableBytes, ' '), keep_records::Kept{2, 2, false}},
      {"one byte over", grid_of_size(kMaxTableBytes + 1, ' '), keep_records::NotATable{}},
      {"far over, in bytes that are no UTF-8", grid_of_size(4 * kMaxTableBytes, '\xFF'),
       keep_records::NotATable{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start(settings_with(100, false, std::uint64_t{1} << 26));
    copy("t", c.text);
    const FlowList before = flow.state().list;
    EXPECT_EQ(keep_as_records(flow, "t", false), c.answer);
    if (std::holds_alternative<keep_records::NotATable>(c.answer)) {
      EXPECT_EQ(flow.state().list, before);
      EXPECT_FALSE(flow.can_undo());
    }
  }
}

TEST_F(RecordsFlow, RecordsOfBehindCopiesAndRecordsAreNoTable) {
  start(settings_with(100));
  copy("t", table_of(2));
  copy("u", table_of(2));
  flow.consume_next();
  EXPECT_EQ(keep_as_records(flow, "t", false), KeepRecordsAnswer(keep_records::NotATable{}));
  ASSERT_TRUE(std::holds_alternative<keep_records::Kept>(keep_as_records(flow, "u", false)));
  EXPECT_EQ(keep_as_records(flow, id_at(1), false), KeepRecordsAnswer(keep_records::NotATable{}));
}

TEST_F(RecordsFlow, CursorMovesWithTheCopiesBeforeIt) {
  for (const auto& [position, cursor_after] : {std::pair{2u, 8u}, std::pair{7u, 5u}}) {
    SCOPED_TRACE(position);
    start(settings_with(100));
    for (int i = 0; i < 8; ++i) {
      copy("c" + std::to_string(i), i == static_cast<int>(position) ? table_of(4) : "x");
    }
    FlowState state = flow.state();
    state.list.sequence.set_cursor(5);
    flow = FlowEngine(std::move(state));
    ASSERT_TRUE(std::holds_alternative<keep_records::Kept>(
        keep_as_records(flow, "c" + std::to_string(position), false)));
    EXPECT_EQ(flow.sequence().cursor(), cursor_after);
  }
}

TEST_F(RecordsFlow, PastesFieldByFieldAndStepsBack) {
  start(settings_with(100));
  keep_table("t", 2);
  const std::string first = id_at(0);
  paste();
  paste();
  EXPECT_EQ(states(), (std::vector<State>{State::Current, State::Waiting}));
  EXPECT_EQ(flow.sequence()[0].copy.record->next, 2u);
  // A report for a field that is no longer next changes nothing.
  EXPECT_TRUE(std::holds_alternative<record_field::Stale>(record_field_sent(flow, first, 1)));
  paste();
  EXPECT_EQ(states(), (std::vector<State>{State::Done, State::Current}));
  EXPECT_EQ(flow.sequence()[0].copy.record->next, 3u);
  // Back from the next record's first field brings the done one back at its last field.
  ASSERT_TRUE(step_back_a_field(flow));
  EXPECT_EQ(states(), (std::vector<State>{State::Current, State::Waiting}));
  EXPECT_EQ(flow.sequence()[0].copy.record->next, 2u);
}

TEST_F(RecordsFlow, SkippingFlaggingAndStoppingPutRecordsBehindUndoably) {
  start(settings_with(100));
  keep_table("t", 3);
  copy("plain", "x");
  const std::string a = id_at(0), b = id_at(1), c = id_at(2);

  EXPECT_TRUE(skip_record(flow, a));
  EXPECT_FALSE(skip_record(flow, a));  // already behind
  EXPECT_FALSE(skip_record(flow, "plain"));
  EXPECT_EQ(flow.sequence().cursor(), 1u);
  EXPECT_EQ(states(), (std::vector<State>{State::Skipped, State::Current, State::Waiting}));

  EXPECT_TRUE(flag_record(flow, b));  // the current one goes behind flagged
  EXPECT_FALSE(flag_record(flow, b));
  EXPECT_TRUE(flag_record(flow, a));  // a skipped one is flagged in place
  EXPECT_EQ(states(), (std::vector<State>{State::ToRedo, State::ToRedo, State::Current}));

  EXPECT_EQ(stop_records(flow), 1u);
  EXPECT_EQ(states(), (std::vector<State>{State::ToRedo, State::ToRedo, State::Skipped}));
  EXPECT_EQ(flow.peek_next()->id, "plain");  // plain copies wait on
  EXPECT_TRUE(flow.undo());
  EXPECT_EQ(record_state(flow, c), State::Current);
  flow.discard_undo();
  EXPECT_EQ(stop_records(flow), 1u);
  flow.discard_undo();
  EXPECT_EQ(stop_records(flow), 0u);
  EXPECT_FALSE(flow.can_undo());
}

TEST_F(RecordsFlow, RedoFollowsTheRecordInProgress) {
  start(settings_with(100));
  keep_table("t", 3);
  const std::string a = id_at(0), b = id_at(1);
  EXPECT_FALSE(redo_record(flow, b));   // never started, not flagged
  for (int i = 0; i < 4; ++i) paste();  // a done, b at its second field
  ASSERT_EQ(states(), (std::vector<State>{State::Done, State::Current, State::Waiting}));

  EXPECT_TRUE(redo_record(flow, a));
  EXPECT_EQ(id_at(0), b);
  EXPECT_EQ(id_at(1), a);
  EXPECT_EQ(states(), (std::vector<State>{State::Current, State::Waiting, State::Waiting}));
  EXPECT_EQ(flow.sequence()[1].copy.record->next, 0u);

  EXPECT_TRUE(redo_record(flow, b));  // the record in progress starts over
  EXPECT_EQ(flow.sequence()[0].copy.record->next, 0u);
  EXPECT_EQ(id_at(0), b);
}

TEST_F(RecordsFlow, RedoBringsBackARecordPastedOutOfTheList) {
  start(settings_with(100, true));
  keep_table("t", 2);
  const std::string a = id_at(0);
  for (int i = 0; i < 3; ++i) paste();
  ASSERT_EQ(flow.sequence().size(), 1u);
  ASSERT_EQ(flow.state().list.pasted_gone, 1u);
  EXPECT_TRUE(redo_record(flow, a));
  EXPECT_EQ(id_at(0), a);
  EXPECT_EQ(flow.state().list.pasted_gone, 0u);
  EXPECT_EQ(states(), (std::vector<State>{State::Current, State::Waiting}));
  EXPECT_FALSE(redo_record(flow, "unknown"));
}

TEST_F(RecordsFlow, StartOverRestartsRecordsInProgress) {
  start(settings_with(100));
  keep_table("t", 2);
  paste();
  EXPECT_TRUE(start_over_with_records(flow));  // nothing behind, yet a record in progress
  EXPECT_EQ(flow.sequence()[0].copy.record->next, 0u);
  EXPECT_TRUE(flow.can_undo());
  EXPECT_FALSE(start_over_with_records(flow));
}

TEST_F(RecordsFlow, TallyCountsOnlyPastedRecordsAsSent) {
  struct Case {
    const char* name;
    int rows;
    int pastes;
    std::function<void(RecordsFlow&)> after;
    RecordsTally tally;
  };
  // A table of 3 fields, remove-after-paste on.
  const Case cases[] = {
      {"pasted records left the list", 60, 30, nullptr, {60, 50, 10, 0, 0}},
      {"every record pasted and gone", 60, 180, nullptr, {0, 0, 0, 0, 0}},
      {"a removed record is not sent",
       60,
       30,
       [](RecordsFlow& f) { f.flow.remove(f.id_at(0)); },
       {59, 49, 10, 0, 0}},
      {"a split record is not sent",
       60,
       30,
       [](RecordsFlow& f) { f.flow.split_entry(f.id_at(0), "\t"); },
       {59, 49, 10, 0, 0}},
      {"more pastes than paste records are kept", 100, 3 * 80, nullptr, {100, 20, 80, 0, 0}},
      {"back brings a pasted record back",
       60,
       30,
       [](RecordsFlow& f) { step_back_a_field(f.flow); },
       {60, 51, 9, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start(settings_with(100, true));
    keep_table("t", c.rows);
    for (int i = 0; i < c.pastes; ++i) paste();
    if (c.after) c.after(*this);
    EXPECT_EQ(records_tally(flow), c.tally);
  }
}

TEST_F(RecordsFlow, EvictedRecordsAreNotSent) {
  Settings settings = settings_with(3, true);
  settings.full_behavior = FullBehaviorKind::DropOldest;
  start(settings);
  keep_table("t", 3);
  copy("new", "x");  // evicts the oldest waiting record
  EXPECT_EQ(records_tally(flow), (RecordsTally{2, 2, 0, 0, 0}));
}

TEST_F(RecordsFlow, TablesSharingTheirShownIdStayApart) {
  start(settings_with(100, true));
  copy("copy-0001", table_of(2));
  copy("copy-0002", table_of(3));
  ASSERT_TRUE(
      std::holds_alternative<keep_records::Kept>(keep_as_records(flow, "copy-0001", false)));
  ASSERT_TRUE(
      std::holds_alternative<keep_records::Kept>(keep_as_records(flow, "copy-0002", false)));
  EXPECT_EQ(flow.sequence()[0].copy.record->table, flow.sequence()[2].copy.record->table);
  for (int i = 0; i < 3; ++i) paste();  // the first record of the first table leaves
  EXPECT_EQ(records_tally(flow), (RecordsTally{5, 4, 1, 0, 0}));
  for (int i = 0; i < 3; ++i) paste();  // the whole first table is gone
  EXPECT_EQ(records_tally(flow), (RecordsTally{3, 3, 0, 0, 0}));
}

TEST(RecordText, ARecordIsTitledByItsFirstFilledFieldAndSummedUpWithinAWidth) {
  RecordData record{.table = "t",
                    .row = 1,
                    .of = 1,
                    .names = {"", "City"},
                    .fields = {" ", "Ann\n Lee", "ann at home", "", "Paris"},
                    .next = 0,
                    .to_redo = false,
                    .table_key = {}};
  EXPECT_EQ(title(record), "Ann\n Lee");
  EXPECT_EQ(summary(record, 80), "Ann Lee \u00B7 ann at home \u00B7 Paris");
  EXPECT_EQ(summary(record, 10), "Ann Lee \u00B7 +2");
  EXPECT_EQ(name_of(record, 0), std::nullopt);
  EXPECT_EQ(name_of(record, 1), "City");
  EXPECT_EQ(name_of(record, 2), std::nullopt);
  record.fields = {"", " \t"};
  EXPECT_EQ(title(record), "");
  EXPECT_EQ(summary(record, 80), "");
}

}  // namespace
}  // namespace tavilune::core::records

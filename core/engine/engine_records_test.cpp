// Tests for the engine's record methods: the proposal, keeping a table, the
// records board, pasting a record field by field, and the run's edits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/testing/engines.h"

namespace tavilune::core {
namespace {

using namespace testing;

std::string pasted_text(TaviluneEngine& engine) {
  auto ticket = engine.begin_paste();
  if (!ticket) return "(nothing)";
  engine.finish_paste(ticket->tx, true);
  return text_of(ticket->payload.front().data);
}

TEST(EngineRecords, AnEmptyFlowHasNoRecords) {
  auto engine = enabled_engine();
  EXPECT_EQ(engine->records_view(), RecordsView{});
  EXPECT_EQ(engine->records_stop(), 0u);
}

TEST(EngineRecords, ProposesKeepsAndPastesATableFieldByField) {
  auto engine = enabled_engine();
  observe_text(*engine, "list", "Milk\nEggs");
  observe_text(*engine, "table", "Name\tMail\nAnn\tann@x\nBo\tbo@y");
  EXPECT_EQ(engine->records_proposal("list"), std::nullopt);
  EXPECT_EQ(engine->records_proposal("unknown"), std::nullopt);
  const auto proposal = engine->records_proposal("table");
  ASSERT_TRUE(proposal);
  EXPECT_EQ(*proposal, (TableProposal{2, 2, {"Name", "Mail"}, false, 3, 0}));

  EXPECT_EQ(engine->records_keep("table", true), RecordsKeepKind(records_keep::Kept{2, 2, true}));
  EXPECT_EQ(engine->records_proposal(engine->all_entries()[1].id), std::nullopt);

  // The plain copy waits before the records: none of them is current.
  RecordsView view = engine->records_view();
  ASSERT_EQ(view.records.size(), 2u);
  EXPECT_EQ(view.records[0].state, RecordStateKind::Waiting);
  EXPECT_TRUE(view.current.empty());
  EXPECT_EQ(pasted_text(*engine), "Milk\nEggs");

  EXPECT_EQ(pasted_text(*engine), "Ann");
  view = engine->records_view();
  EXPECT_EQ(view.records[0].state, RecordStateKind::Current);
  EXPECT_EQ(view.records[0].next, 1u);
  EXPECT_EQ(view.current, (std::vector<RecordFieldView>{{"Name", "Ann"}, {"Mail", "ann@x"}}));
  EXPECT_EQ(pasted_text(*engine), "ann@x");
  EXPECT_EQ(pasted_text(*engine), "Bo");
  view = engine->records_view();
  EXPECT_EQ(view.records[0].state, RecordStateKind::Done);
  EXPECT_EQ(view.records[1].title, "Bo");
  EXPECT_EQ(view.records[1].summary, "Bo \u00B7 bo@y");
  EXPECT_EQ(view.total, 2u);
  EXPECT_EQ(view.sent, 1u);
  EXPECT_EQ(view.waiting, 1u);
}

TEST(EngineRecords, FieldsAreShownOnOneLineAndCut) {
  auto engine = enabled_engine();
  const std::string long_value(100, 'v');
  observe_text(*engine, "t", "\"a\nb\"\t\"c\t\td\"\n" + long_value + "\t" + std::string(80, 'w'));
  ASSERT_EQ(engine->records_keep("t", false), RecordsKeepKind(records_keep::Kept{2, 2, false}));
  const std::vector<EntryView> entries = engine->all_entries();
  EXPECT_EQ(engine->record_fields(entries[0].id),
            (std::vector<RecordFieldView>{{std::nullopt, "a b"}, {std::nullopt, "c  d"}}));
  EXPECT_EQ(engine->record_fields(entries[1].id),
            (std::vector<RecordFieldView>{{std::nullopt, std::string(80, 'v') + "\u2026"},
                                          {std::nullopt, std::string(80, 'w')}}));
  EXPECT_EQ(engine->records_view().records[0].title, "a b");
  engine->records_skip(entries[0].id);
  EXPECT_EQ(engine->record_fields(entries[0].id).size(), 2u);  // behind, still shown
  observe_text(*engine, "plain", "x");
  EXPECT_TRUE(engine->record_fields("plain").empty());
}

TEST(EngineRecords, EditsDropAnArmedRepeatEvenWhenRefused) {
  struct Case {
    const char* name;
    std::function<void(TaviluneEngine&)> edit;
  };
  const Case cases[] = {
      {"skip", [](TaviluneEngine& e) { EXPECT_FALSE(e.records_skip("plain")); }},
      {"flag", [](TaviluneEngine& e) { EXPECT_FALSE(e.records_flag("plain")); }},
      {"redo", [](TaviluneEngine& e) { EXPECT_FALSE(e.records_redo("plain")); }},
      {"stop", [](TaviluneEngine& e) { EXPECT_EQ(e.records_stop(), 0u); }},
      {"keep",
       [](TaviluneEngine& e) {
         e.set_locked(true);
         EXPECT_EQ(e.records_keep("plain", false), RecordsKeepKind(records_keep::Locked{}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto engine = enabled_engine();
    observe_text(*engine, "plain", "x");
    observe_text(*engine, "next", "y");
    paste_one(*engine);
    ASSERT_TRUE(engine->arm_repeat());
    c.edit(*engine);
    EXPECT_EQ(engine->arming(), ArmingKind(arming::Next{}));
  }
}

TEST(EngineRecords, RunEditsAreUndoable) {
  auto engine = enabled_engine();
  observe_text(*engine, "t", "a,b\nc,d\ne,f");
  observe_text(*engine, "p1", "x");
  ASSERT_EQ(engine->records_keep("t", false), RecordsKeepKind(records_keep::Kept{3, 2, false}));
  EXPECT_EQ(engine->records_stop(), 3u);
  RecordsView view = engine->records_view();
  EXPECT_EQ(view.skipped, 3u);
  EXPECT_TRUE(engine->undo());
  EXPECT_EQ(engine->records_view().waiting, 3u);
  const std::string first = engine->records_view().records[0].id;
  EXPECT_TRUE(engine->records_flag(first));
  EXPECT_EQ(engine->records_view().to_redo, 1u);
  EXPECT_TRUE(engine->records_redo(first));
  EXPECT_EQ(engine->records_view().records[0].state, RecordStateKind::Current);
}

}  // namespace
}  // namespace tavilune::core

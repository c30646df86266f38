/*
 * Checks the engine's editing calls, the previous Flow and the Paste All and Paste Selected
 * answers. Each test fills an engine with copies, changes it through one or more calls, and reads
 * the entries, counts or next payload back. Many changes are followed by an undo, which shows both
 * that the change can be taken back and that a refused call left the earlier undo state alone.
 * Times are passed in as plain numbers, so the life of a previous Flow is tested without waiting.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/engine/tavilune_engine.h"
#include "core/testing/engines.h"

namespace tavilune::core {
namespace {

using namespace testing;

// Each id serves as the copy's text too, so an expected text such as "b\nc" can be read straight
// from the ids.
std::shared_ptr<TaviluneEngine> engine_with(std::initializer_list<const char*> ids) {
  auto engine = enabled_engine();
  for (const char* id : ids) observe_text(*engine, id, id, 1000);
  return engine;
}

// The order of the checks in make_next shows here: an id that is not waiting, or is already next,
// gets that answer even during a paste, and PasteInFlight is left for a move that would really
// change the order.
TEST(EngineEditing, MakeNextIsRefusedWhileAPasteIsInFlight) {
  struct Case {
    const char* name;
    const char* id;
    bool in_flight;
    MakeNextKind expected;
  } cases[] = {
      {"the next copy", "b", false, MakeNextKind::AlreadyNext},
      {"the next copy while a paste is in flight", "b", true, MakeNextKind::AlreadyNext},
      {"another waiting copy", "d", false, MakeNextKind::Moved},
      {"another waiting copy while a paste is in flight", "d", true, MakeNextKind::PasteInFlight},
      {"a copy behind", "a", false, MakeNextKind::NotWaiting},
      {"an unknown id", "zz", true, MakeNextKind::NotWaiting},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto engine = engine_with({"a", "b", "c", "d"});
    // Puts a behind and makes b the next copy, which the expected answers in the table count on.
    paste_one(*engine);
    // The ticket is never reported, so this paste stays in flight for the rest of the case.
    if (c.in_flight) engine->begin_paste();
    const auto before = engine->all_entries();
    EXPECT_EQ(engine->make_next(c.id), c.expected);
    // A refusal must leave the entries exactly as they were.
    if (c.expected != MakeNextKind::Moved) {
      EXPECT_EQ(engine->all_entries(), before);
    }
  }
}

TEST(EngineEditing, OnceThePasteIsReportedTheMoveGoesThrough) {
  auto engine = engine_with({"a", "b", "c"});
  const auto ticket = engine->begin_paste();
  EXPECT_EQ(engine->make_next("c"), MakeNextKind::PasteInFlight);
  // The report consumes a and ends the paste, so c can now move ahead of b.
  engine->finish_paste(ticket->tx, true);
  EXPECT_EQ(engine->make_next("c"), MakeNextKind::Moved);
  EXPECT_EQ(engine->begin_paste()->entry.id, "c");
}

TEST(EngineEditing, ClearFlowPutsTheFlowAsideAndUndoBringsItBackForgettingIt) {
  auto engine = enabled_engine();
  // An empty Flow gives nothing to put aside, and the answer is false.
  EXPECT_FALSE(engine->clear_flow(1000));
  for (const char* id : {"a", "b", "c"}) observe_text(*engine, id, id);
  paste_one(*engine);
  EXPECT_TRUE(engine->clear_flow(1000));
  EXPECT_EQ(engine->total_count(), 0u);
  // The count takes in the pasted a, while waiting covers just b and c.
  EXPECT_EQ(engine->previous_flow(1000),
            (PreviousFlowView{.count = 3, .waiting = 2, .new_flow = false, .seconds_left = 600}));
  EXPECT_TRUE(engine->undo());
  EXPECT_EQ(ids_of(engine->all_entries()), (std::vector<std::string>{"a", "b", "c"}));
  // Undo already brought these copies back, so a previous Flow left in place could bring them back
  // a second time.
  EXPECT_FALSE(engine->previous_flow(1000).has_value());
}

TEST(EngineEditing, ThePreviousFlowLastsSixHundredSeconds) {
  auto engine = engine_with({"a", "b"});
  engine->clear_flow(1000);
  // The Flow was cleared at 1000 and lasts until 1600, so one second is left at 1599 and nothing
  // at 1600 itself.
  EXPECT_EQ(engine->previous_flow(1599)->seconds_left, 1u);
  EXPECT_FALSE(engine->expire_previous(1599));
  EXPECT_FALSE(engine->previous_flow(1600).has_value());
  // Asking at 1600 already dropped the previous Flow, so going back to an earlier time does not
  // revive it.
  EXPECT_FALSE(engine->restore_previous(1000));

  engine->clear();
  observe_text(*engine, "c", "c", 2000);
  engine->clear_flow(2000);
  EXPECT_TRUE(engine->expire_previous(2600));
  // True is answered by the call that drops the previous Flow; a repeat finds nothing to expire.
  EXPECT_FALSE(engine->expire_previous(2600));

  observe_text(*engine, "d", "d", 3000);
  engine->clear_flow(3000);
  observe_text(*engine, "e", "e", 3001);
  EXPECT_TRUE(engine->restore_previous(3001));
  // The restored copies go ahead of those copied since the clearing, so d comes before e.
  EXPECT_EQ(ids_of(engine->all_entries()), (std::vector<std::string>{"d", "e"}));
  EXPECT_FALSE(engine->can_undo());
  engine->clear_flow(3002);
  engine->forget_previous();
  EXPECT_FALSE(engine->previous_flow(3002).has_value());
}

// A Flow with one record of three fields, the first already pasted.
std::shared_ptr<TaviluneEngine> engine_with_record_in_progress() {
  auto engine = enabled_engine();
  // The field index in "next" counts from zero, so 1 makes y the next field. The entry is still
  // unconsumed because the record is not finished.
  const std::string snapshot =
      R"({"version":1,"items":[{"id":"r","created_at":1,"estimated_size":0,"representations":)"
      R"([{"type_identifier":"public.utf8-plain-text","bytes":"eCx5LHo="}],)"
      R"("record":{"table":"r","row":1,"of":1,"fields":["x","y","z"],"next":1}}],)"
      R"("consumed":[false],"skipped":[false],"cursor":0,"locked":false,"enabled":true})";
  engine->import_snapshot(std::vector<std::uint8_t>(snapshot.begin(), snapshot.end()));
  return engine;
}

// Opens a paste and never reports it, so it can look at the next payload without consuming
// anything.
std::string next_payload_text(TaviluneEngine& engine) {
  const auto ticket = engine.begin_paste();
  return ticket ? text_of(ticket->payload.at(0).data) : "";
}

TEST(EngineEditing, StartOverRestartsARecordInProgressUndoably) {
  auto engine = engine_with_record_in_progress();
  EXPECT_EQ(next_payload_text(*engine), "y");
  EXPECT_TRUE(engine->start_over());
  EXPECT_EQ(next_payload_text(*engine), "x");
  EXPECT_TRUE(engine->undo());
  EXPECT_EQ(next_payload_text(*engine), "y");
}

TEST(EngineEditing, StartOverWithNothingToRestartKeepsTheUndoState) {
  auto engine = engine_with({"a", "b"});
  engine->reverse_pending();
  // With no copy behind there is nothing to restart. Had this call stored an undo state, the undo
  // below would bring back the reversed order instead of a, b.
  EXPECT_FALSE(engine->start_over());
  EXPECT_TRUE(engine->undo());
  EXPECT_EQ(ids_of(engine->all_entries()), (std::vector<std::string>{"a", "b"}));
}

TEST(EngineEditing, FileUrlsGoOutForEveryWaitingFileButForASelectionOnlyWhenAllAreFiles) {
  auto engine = enabled_engine();
  engine->observe_copy("f1", 1, file_reps("file:///one.pdf"), false, {});
  observe_text(*engine, "t", "words");
  engine->observe_copy("f2", 1, file_reps("file:///two.pdf"), false, {});
  // This call walks the waiting copies and skips the text, whereas the selection below goes
  // through a plan that yields URLs only when it is a plan of files.
  const auto all = engine->paste_all_file_data();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(text_of(all[0]), "file:///one.pdf");
  EXPECT_EQ(text_of(all[1]), "file:///two.pdf");
  EXPECT_EQ(engine->paste_all_supported(), PasteAllSupportKind::Unsupported);
  EXPECT_TRUE(engine->paste_selected_file_data({"f1", "t", "f2"}).empty());
  EXPECT_EQ(engine->paste_selected_file_data({"f2", "f1"}).size(), 2u);
  EXPECT_EQ(engine->paste_selected_supported({"f2", "f1"}), PasteAllSupportKind::Files);
  EXPECT_EQ(engine->paste_selected_text({"t"}), "words");

  engine->remove("t");
  EXPECT_EQ(engine->paste_all_text(), "");
}

TEST(EngineEditing, PasteAllJoinsTheWaitingTextsWithTheSeparator) {
  auto engine = engine_with({"a", "b", "c"});
  paste_one(*engine);
  EXPECT_EQ(engine->paste_all_text(), "b\nc");
  // A selection may name a copy already pasted, and its texts come in Flow order whatever the
  // order of the ids.
  EXPECT_EQ(engine->paste_selected_text({"c", "a"}), "a\nc");
  EXPECT_EQ(engine->total_count(), 3u);
  EXPECT_EQ(engine->consumed_count(), 1u);
}

TEST(EngineEditing, SplitMakesOneCopyPerPiece) {
  auto engine = engine_with({"a"});
  engine->remove("a");
  observe_text(*engine, "list", "one, two,,three");
  // Pieces lose the spaces around them and empty ones are dropped, so the double comma adds no
  // fourth piece.
  EXPECT_EQ(engine->split_preview("list", ","), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(engine->total_count(), 1u);
  EXPECT_TRUE(engine->split_entry("list", ","));
  // The pieces take the place of the original, hence three copies and not four.
  EXPECT_EQ(engine->total_count(), 3u);
  EXPECT_TRUE(engine->undo());
  EXPECT_EQ(engine->total_count(), 1u);
}

}  // namespace
}  // namespace tavilune::core

// What the bar says while a records run lasts and when it ends.
#include <gtest/gtest.h>

#include "kit/Interface/notif_content.h"
#include "kit/Interface/notif_extras.h"
#include "kit/Interface/notif_state.h"
#include "kit/Interface/record_words.h"
#include "kit/Interface/records_board.h"

namespace tavilune::kit {
namespace notif_records_run_test {
namespace {

using S = RecordState;
using Runs = std::vector<NotifContent::Run>;

// A board of two records, with "r" current on row 3 and "q" waiting. `next` is the zero-based
// field the next paste takes and may lie past the fifth; `of` is the row count that decides
// whether row words appear.
RecordsBoard run(int64_t next, int64_t of = 10) {
  return RecordsBoard::counted(
      {RecordFace::make("r", 3, of, 5, next, S::current, "Ada"),
       RecordFace::make("q", 4, of, 5, 0, S::waiting, "Bo")},
      {{"Name", "Ada"}, {"Email", "ada@example.org"}, {"Note", "  "}, {"Site", "plain words"},
       {"City", "Paris"}});
}

NotifState next(std::string id) {
  return {NotifState::Next{{std::move(id), ItemKind::table, "Ada"}, 1, 2}};
}

// Passes no detector, so the email kind expected below has to come without one.
NotifContent during(const NotifState& state, const RecordsBoard& board, bool repeats = false) {
  return NotifContent::of(state, NotifExtras{}, board, repeats, nullptr);
}

// The default board must fail the guards of both naming and tallying; JustCopied and FlowOn never
// reach either of them.
TEST(NotifRecordsRun, TheEmptyBoardLeavesEveryStateAsItIs) {
  const NotifState states[] = {
      next("r"),
      {NotifState::AllPasted{3}},
      {NotifState::FlowOn{}},
      {NotifState::JustCopied{{"r", ItemKind::text, "x"}, 2, 3}},
  };
  for (const auto& state : states)
    EXPECT_EQ(during(state, RecordsBoard{}), NotifContent::of(state, NotifExtras{}));
}

TEST(NotifRecordsRun, TheBarNamesTheFieldTheNextPastePastes) {
  struct Case {
    int64_t next;
    bool repeats;
    int64_t of;
    std::string primary;
    std::optional<std::string> name;
    std::string strong;
    ItemKind kind;
    MiddleTruncation::Mode cut;
    Runs reason;
  };
  using M = MiddleTruncation::Mode;
  // Repeating steps back one field, so next 2 names index 1 and counts "2", but next 0 stays on
  // the first. A next of 9 is held to the last field and counts "5". A table of one record gives
  // no row words, and a field of spaces reads "Empty" without its name.
  const Case cases[] = {
      {0, false, 10, "Ada", "Name", "1", ItemKind::text, M::end, {{"Row 3 of 10 starts here."}}},
      {1, false, 10, "ada@example.org", "Email", "2", ItemKind::email, M::middle,
       {{"Row 3 of 10."}}},
      {2, true, 10, "ada@example.org", "Email", "2", ItemKind::email, M::middle,
       {{"Row 3 of 10."}}},
      {0, true, 10, "Ada", "Name", "1", ItemKind::text, M::end, {{"Row 3 of 10 starts here."}}},
      {0, false, 1, "Ada", "Name", "1", ItemKind::text, M::end, {}},
      {2, false, 10, "Empty", std::nullopt, "3", ItemKind::blank, M::end,
       NotifContent::runs(RecordWords::blank)},
      {9, false, 10, "Paris", "City", "5", ItemKind::text, M::end, {{"Row 3 of 10."}}},
  };
  for (const Case& c : cases) {
    const auto content = during(next("r"), run(c.next, c.of), c.repeats);
    EXPECT_EQ(content.primary, c.primary);
    EXPECT_EQ(content.name, c.name);
    EXPECT_EQ(content.count, (NotifContent::Count{c.strong, " of 5"}));
    EXPECT_EQ(content.kind, c.kind);
    EXPECT_EQ(content.cut, c.cut);
    EXPECT_EQ(content.reason, c.reason);
    EXPECT_EQ(content.key, NotifContent::Key::armed);
    EXPECT_EQ(content.itemID, "r");
  }
  // The blank reason is three runs with a key chord in the middle, which the view draws in a style
  // of its own.
  const auto blank = during(next("r"), run(2));
  ASSERT_EQ(blank.reason.size(), 3u);
  EXPECT_TRUE(blank.reason[1].isChord);
}

TEST(NotifRecordsRun, OnlyTheCurrentRecordIsNamed) {
  const auto board = run(1);
  const auto plain = NotifContent::of(next("plain"), NotifExtras{});
  // Neither id matches the current record, so even "q", which is on the board but still waiting,
  // keeps its ordinary words.
  EXPECT_EQ(during(next("plain"), board), plain);
  EXPECT_EQ(during(next("q"), board), NotifContent::of(next("q"), NotifExtras{}));
  // A field item's id leads to its record.
  EXPECT_EQ(during(next(RecordPlace::id("r", 1)), board).primary, "ada@example.org");

  NotifContent keyless = plain;
  // The id is made to match the current record, so the missing key alone is what stops the naming.
  keyless.itemID = "r";
  keyless.key.reset();
  EXPECT_EQ(keyless.naming(board, false, nullptr), keyless);
}

TEST(NotifRecordsRun, AKeyNotArmedOrAReasonOfItsOwnKeepsTheReason) {
  auto content = NotifContent::of(next("r"), NotifExtras{});
  // Only the added reason depends on an armed key; the field's title is put in all the same.
  content.key = NotifContent::Key::ready;
  EXPECT_EQ(content.naming(run(0), false, nullptr).reason, Runs{});
  EXPECT_EQ(content.naming(run(0), false, nullptr).primary, "Ada");

  // The remark fills the reason before naming runs, so no row words are added, yet the count still
  // becomes the field's place.
  NotifExtras extras;
  extras.remark = std::string(NotifExtras::reversed);
  const auto remarked = NotifContent::of(next("r"), extras, run(0), false, nullptr);
  EXPECT_EQ(remarked.reason, (Runs{{std::string(NotifExtras::reversed)}}));
  EXPECT_EQ(remarked.count, (NotifContent::Count{"1", " of 5"}));
}

TEST(NotifRecordsRun, TheRunEndsWithItsTally) {
  struct Case {
    RecordsBoard board;
    int64_t copies;
    bool over;
  };
  // Derives the sent count so that sent, skipped and to redo add up to the total: 5 with 1 skipped
  // gives 4 sent.
  const auto sent = [](int64_t total, int64_t skipped, int64_t toRedo) {
    RecordsBoard board;
    board.total = total;
    board.sent = total - skipped - toRedo;
    board.skipped = skipped;
    board.toRedo = toRedo;
    return board;
  };
  RecordsBoard waiting = sent(5, 0, 0);
  waiting.waiting = 1;
  const Case cases[] = {
      {sent(5, 0, 0), 5, true},
      // A plain copy pasted after the records: the ordinary all-pasted bar.
      {sent(5, 0, 0), 6, false},
      {sent(5, 1, 0), 6, true},
      {sent(5, 0, 1), 6, true},
      {waiting, 5, false},
      {RecordsBoard{}, 0, false},
  };
  for (const Case& c : cases) {
    const NotifState all{NotifState::AllPasted{c.copies}};
    const auto own = NotifContent::of(all, NotifExtras{});
    const auto content = during(all, c.board);
    // A case that is not over must equal the two-argument result as a whole, not just in its
    // primary text.
    if (!c.over) {
      EXPECT_EQ(content, own);
      continue;
    }
    EXPECT_EQ(content.primary, RecordWords::tally(c.board));
    EXPECT_EQ(content.reason, NotifContent::runs(RecordWords::over));
    // The tally replaces words only; the key and the progress stay those of the ordinary
    // all-pasted content.
    EXPECT_EQ(content.key, own.key);
    EXPECT_EQ(content.progress, own.progress);
  }
  EXPECT_EQ(during({NotifState::AllPasted{5}}, sent(5, 0, 0)).primary, "All 5 records sent");
}

}  // namespace
}  // namespace notif_records_run_test
}  // namespace tavilune::kit

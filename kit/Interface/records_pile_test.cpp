// The pile during a records run and once it is over.
#include "kit/Interface/records_pile.h"

#include <gtest/gtest.h>

namespace tavilune::kit {
namespace records_pile_test {
namespace {

using S = RecordState;

PileItem copy(std::string id, int64_t number) {
  return {.id = std::move(id),
          .number = number,
          .kind = ItemKind::text,
          .title = "copy",
          .app = "Numbers",
          .site = "sheet.org",
          .canSplit = true};
}

RecordFace face(std::string id, S state, int64_t row = 3, int64_t next = 0) {
  return RecordFace::make(std::move(id), row, 10, 4, next, state, "T" + std::to_string(row),
                          "summary");
}

std::vector<RecordField> fields() {
  return {{"Name", "Ada"}, {"Email", "ada@example.org"}, {"Note", " \n "}, {std::nullopt, "x"}};
}

std::vector<std::string> ids(const std::vector<PileItem>& items) {
  std::vector<std::string> out;
  for (const auto& item : items) out.push_back(item.id);
  return out;
}

std::string field(const std::string& entry, std::size_t i) { return RecordPlace::id(entry, i); }

TEST(RecordsPile, WithoutRecordsTheItemsStayAsTheyAre) {
  const auto told = RecordsPile::told(copy("a", 1), {copy("b", 2)}, {copy("c", 0)},
                                      RecordsBoard{}, nullptr);
  EXPECT_EQ(told, (RecordsPile::Told{copy("a", 1), {copy("b", 2)}, {copy("c", 0)}}));
  EXPECT_EQ(RecordsPile::rowsOnceOver(RecordsBoard{}, {}), std::nullopt);
}

TEST(RecordsPile, TheCurrentRecordShowsItsRemainingFields) {
  struct Case {
    int64_t next;
    std::size_t shown;
    std::vector<std::string> waiting;
  };
  const Case cases[] = {
      {1, 1, {field("r", 2), field("r", 3), "p"}},
      {7, 3, {"p"}},
      {-2, 0, {field("r", 1), field("r", 2), field("r", 3), "p"}},
  };
  for (const Case& c : cases) {
    const auto board =
        RecordsBoard::counted({face("r", S::current, 3, c.next), face("q", S::toRedo)}, fields());
    const auto told = RecordsPile::told(copy("r", 5), {copy("p", 6)}, {}, board, nullptr);
    ASSERT_TRUE(told.next);
    EXPECT_EQ(told.next->id, field("r", c.shown));
    EXPECT_EQ(told.next->number, static_cast<int64_t>(c.shown) + 1);
    EXPECT_EQ(told.next->record->state, S::current);
    EXPECT_EQ(told.next->record->fieldCount, 4);
    EXPECT_EQ(told.next->record->redo, std::vector<std::string>{"T3"});
    EXPECT_EQ(told.next->app, "Numbers");
    EXPECT_EQ(ids(told.waiting), c.waiting);
  }
  const auto board = RecordsBoard::counted({face("r", S::current, 3, 2)}, fields());
  const auto blank = RecordsPile::told(copy("r", 5), {}, {}, board, nullptr).next;
  EXPECT_EQ(blank->kind, ItemKind::blank);
  EXPECT_EQ(blank->title, "Empty");
  EXPECT_EQ(blank->record->tail, "Note");
  const auto unnamed = RecordsPile::told(copy("r", 5), {}, {},
                                         RecordsBoard::counted({face("r", S::current, 3, 3)}, fields()),
                                         nullptr);
  EXPECT_EQ(unnamed.next->record->tail, std::nullopt);
}

TEST(RecordsPile, ANextRecordThatIsNotCurrentIsOneRow) {
  const RecordsBoard boards[] = {
      RecordsBoard::counted({face("r", S::waiting), face("q", S::current)}, fields()),
      RecordsBoard::counted({face("r", S::waiting)}, fields()),
      RecordsBoard::counted({face("r", S::current)}, {}),
  };
  for (const auto& board : boards) {
    const auto told = RecordsPile::told(copy("r", 5), {copy("p", 6)}, {}, board, nullptr);
    EXPECT_EQ(told.next->id, "r");
    EXPECT_EQ(told.next->kind, ItemKind::table);
    EXPECT_FALSE(told.next->canSplit);
    EXPECT_EQ(told.next->record->field, std::nullopt);
    EXPECT_EQ(told.next->record->tail, std::nullopt);
    EXPECT_EQ(ids(told.waiting), std::vector<std::string>{"p"});
  }
}

TEST(RecordsPile, RowsAreTailedByWhereTheyStand) {
  const auto board = RecordsBoard::counted(
      {face("r1", S::waiting, 1), face("r2", S::waiting, 2), face("d", S::done, 4),
       face("k", S::skipped, 5), face("t", S::toRedo, 6), face("r1", S::done, 9)},
      {});
  const auto told = RecordsPile::told(
      std::nullopt, {copy("r1", 1), copy("p", 2), copy("r2", 3)},
      {copy("d", 0), copy("k", 0), copy("t", 0), copy("plain", 0)}, board, nullptr);
  ASSERT_EQ(told.waiting.size(), 3u);
  EXPECT_EQ(told.waiting[0].record->tail, "4 values");
  EXPECT_EQ(told.waiting[0].title, "T1");  // the first of two records with one id
  EXPECT_EQ(told.waiting[0].record->row, 1);
  EXPECT_EQ(told.waiting[1], copy("p", 2));
  EXPECT_EQ(told.waiting[2].record->tail, std::nullopt);
  std::vector<std::optional<std::string>> tails;
  for (const auto& item : told.done)
    tails.push_back(item.record ? item.record->tail : std::nullopt);
  EXPECT_EQ(tails, (std::vector<std::optional<std::string>>{"Sent", "Skipped", "To redo",
                                                             std::nullopt}));
  EXPECT_TRUE(told.done[0].isDone);
  for (const auto& item : told.done) {
    if (item.record) {
      EXPECT_EQ(item.record->redo, std::vector<std::string>{"T6"});
    }
  }
}

TEST(RecordsPile, AnEmptyPileShowsTheBoardsFirstRecord) {
  const auto board = RecordsBoard::counted({face("r", S::done, 7), face("q", S::done, 8)}, {});
  const auto told = RecordsPile::told(std::nullopt, {}, {}, board, nullptr);
  ASSERT_EQ(told.done.size(), 1u);
  EXPECT_EQ(told.done[0].id, "r");
  EXPECT_EQ(told.done[0].number, 7);
  EXPECT_EQ(told.done[0].app, std::nullopt);
  EXPECT_EQ(told.done[0].site, std::nullopt);
  EXPECT_EQ(told.done[0].record->tail, "Sent");
}

TEST(RecordsPile, OnceOverTheRunShowsRedoSkippedSentThenPlainCopies) {
  const auto board = RecordsBoard::counted(
      {face("A", S::done, 1), face("B", S::toRedo, 2), face("C", S::skipped, 3),
       face("D", S::waiting, 4)},
      {});
  auto done = std::vector{copy("A", 0), copy("P", 0)};
  done[0].record = PileRecord{.entry = "A", .state = S::done};
  const auto rows = RecordsPile::rowsOnceOver(board, done);
  ASSERT_TRUE(rows);
  std::vector<std::string> got;
  for (const auto& row : *rows) {
    got.push_back(row.id());
    EXPECT_EQ(row.openedFrom, std::nullopt);
  }
  EXPECT_EQ(got, (std::vector<std::string>{"B", "C", "A", "P"}));
  EXPECT_EQ((*rows)[0].item()->record->tail, "To redo");
}

}  // namespace
}  // namespace records_pile_test
}  // namespace tavilune::kit

/*
 * Checks how waiting copies become pile rows and how the places of copies are put into words. The
 * helpers build copies with predictable ids and reduce rows to short strings, so the folding cases
 * read as a table of input and expected shape. The folding test also joins the items of the rows
 * again and compares them with the input, which catches a copy that is lost, doubled or moved even
 * where the shape looks right.
 */
#include "kit/Interface/flow_grouping.h"

#include <gtest/gtest.h>

namespace tavilune::kit {
namespace flow_grouping_test {
namespace {

// The id is "c" plus the number, so a test can name a deck through its first copy: a run starting
// at number 4 has the id "deck:c4".
PileItem from(std::optional<std::string> app, int64_t number) {
  return {"c" + std::to_string(number), number, ItemKind::text, "t", std::move(app)};
}

// Rows written short: "A" a copy from A, "[BBB]" a deck, "B<" a copy of an opened deck.
std::vector<std::string> shape(const std::vector<PileRow>& rows) {
  std::vector<std::string> shapes;
  for (const auto& row : rows) {
    // A deck repeats the first letter of its place once per copy, so three copies from "B" read
    // "[BBB]"; a copy without a place reads "-".
    if (const auto* deck = row.deck()) {
      shapes.push_back("[" + std::string(static_cast<std::size_t>(deck->count()), deck->place[0]) +
                       "]");
    } else {
      const auto place = row.item()->place();
      shapes.push_back((place ? *place : std::string("-")) + (row.openedFrom ? "<" : ""));
    }
  }
  return shapes;
}

std::vector<PileItem> copies(const std::vector<std::optional<std::string>>& places,
                             int64_t from = 2) {
  std::vector<PileItem> made;
  // The parameter `from` hides the function of that name, hence the qualified call. Numbers start
  // at 2 by default because the tests give 1 to the next copy.
  for (const auto& place : places) made.push_back(flow_grouping_test::from(place, from++));
  return made;
}

TEST(FlowGrouping, RowsFoldRunsIntoDecks) {
  const auto& metrics = PileMetrics::standard();
  const PileItem nextA = from("A", 1);
  const auto many = copies({"A", "A", "B", "B", "B", "C", "C"});
  // Made with the place "B", yet its row is expected as "-": a copy that carries a record reports
  // no place.
  auto record = from("B", 20);
  record.record = PileRecord{.entry = "r"};
  struct Case {
    std::optional<PileItem> after;
    std::vector<PileItem> waiting;
    std::set<std::string, std::less<>> opened;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      // Five copies in all are never folded.
      {std::nullopt, copies({"A", "A", "A", "A", "A"}), {}, {"A", "A", "A", "A", "A"}},
      {nextA, copies({"A", "A", "A", "A"}), {}, {"A", "A", "A", "A"}},
      {nextA, many, {}, {"A", "A", "[BBB]", "C", "C"}},
      {nextA, many, {"deck:c4"}, {"A", "A", "B<", "B<", "B<", "C", "C"}},
      // Without a next copy the leading A copies are a run of their own.
      {std::nullopt, copies({"A", "A", "A", "B", "B", "B"}), {}, {"[AAA]", "[BBB]"}},
      // A next copy without a place continues nothing.
      {from(std::nullopt, 1), copies({"A", "A", "A", "B", "B"}), {}, {"[AAA]", "B", "B"}},
      // A record breaks a run and stands alone; letter case makes another place.
      {std::nullopt,
       {from("B", 2), from("B", 3), record, from("B", 4), from("b", 5), from("b", 6)},
       {},
       {"B", "B", "-", "B", "b", "b"}},
      {std::nullopt,
       copies({std::nullopt, std::nullopt, std::nullopt, "A", "A", "A"}),
       {},
       {"-", "-", "-", "[AAA]"}},
  };
  for (const auto& c : cases) {
    const auto rows = FlowGrouping::rows(c.after, c.waiting, c.opened, metrics);
    EXPECT_EQ(shape(rows), c.rows);
    std::vector<PileItem> all;
    for (const auto& row : rows) all.insert(all.end(), row.items().begin(), row.items().end());
    EXPECT_EQ(all, c.waiting);  // every copy once, in order
  }
}

// The B copies are c4 to c6, at rows 2 to 4. The row count is asserted first, so a wrong count
// ends the test before a row is indexed.
TEST(FlowGrouping, AnOpenedDeckIsCarriedByEachOfItsRows) {
  const auto many = copies({"A", "A", "B", "B", "B", "C", "C"});
  const auto rows = FlowGrouping::rows(from("A", 1), many, {"deck:c4"}, PileMetrics::standard());
  ASSERT_EQ(rows.size(), 7u);
  ASSERT_TRUE(rows[2].openedFrom.has_value());
  EXPECT_EQ(rows[2].openedFrom->id(), "deck:c4");
  EXPECT_EQ(rows[4].openedFrom, rows[2].openedFrom);
  EXPECT_EQ(rows[2].openedFrom->place, "B");
}

// A place that comes first in the copies wins a tie, as C does over B at two each. With `top` at
// 2, one copy from C and one without a place make up "2 more"; when no place is named, the words
// are a plain count.
TEST(FlowGrouping, MadeOfNamesTheLargestPlacesAndTheRest) {
  const PileDeck deckA{copies({"A", "A", "A"}, 1), "A"};
  struct Case {
    std::vector<PileItem> copies;
    std::optional<PileDeck> continuing;
    int64_t top;
    std::string words;
  };
  const std::string dot = " \u00b7 ";
  const Case cases[] = {
      {copies({"A", "A", "B", "B", "B", "C", std::nullopt}), deckA, 2,
       "2 more from A" + dot + "3 from B" + dot + "2 more"},
      {copies({"A", "A", "B", "B", "B", "C", std::nullopt}), std::nullopt, 2,
       "3 from B" + dot + "2 from A" + dot + "2 more"},
      {copies({"C", "B", "C", "B"}), std::nullopt, 1, "2 from C" + dot + "2 more"},
      {copies({std::nullopt, std::nullopt, std::nullopt}), std::nullopt, 2, "3 copies"},
      {copies({std::nullopt}), std::nullopt, 2, "1 copy"},
      {copies({"A"}), std::nullopt, 0, "1 copy"},
      {copies({"B", "A"}), deckA, 2, "1 from B" + dot + "1 from A"},  // A does not lead
      {{}, std::nullopt, 2, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FlowGrouping::madeOf(c.copies, c.continuing, c.top), c.words);
}

}  // namespace
}  // namespace flow_grouping_test
}  // namespace tavilune::kit

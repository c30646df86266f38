// Tests for reading a text as one copy, several items or records.
#include "core/several/reading.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/testing/copies.h"
#include "core/testing/flows.h"

namespace tavilune::core::several {
namespace {

// The closing line feed adds no item, because lines_of skips blank lines, so the text reads as
// exactly count items: 2 gives "item 0\nitem 1\n".
std::string numbered_lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "item " + std::to_string(i) + "\n";
  return text;
}

// The first cell is written before the loop, so the row holds one tab fewer than it has cells: 3
// gives "c\tc\tc".
std::string tab_row(int cells) {
  std::string text = "c";
  for (int i = 1; i < cells; ++i) text += "\tc";
  return text;
}

using Texts = std::vector<std::string>;

TEST(Reading, TellsOneCopyItemsAndRecordsApart) {
  struct Case {
    const char* name;
    std::string text;
    Reading reading;
  };
  // read tries a table first, then cells when there is a tab, then lines, and a text that fails
  // its branch becomes One as a whole. So 101 lines are not cut down to 100, and the two indented
  // tab lines end as One because cells_of takes a single row. The size cases count every byte:
  // "a\nb" is 3, so adding kMaxTableBytes - 2 line feeds lands one byte over the limit and
  // kMaxTableBytes - 3 lands exactly on it.
  const Case cases[] = {
      {"lines", "Milk\nEggs\r\nBread", Items{SeveralKind::Lines, Texts{"Milk", "Eggs", "Bread"}}},
      {"empty lines are spacing", "Milk\n\n  \nEggs\n",
       Items{SeveralKind::Lines, Texts{"Milk", "Eggs"}}},
      {"trailing spaces are cut", "Milk  \nEggs", Items{SeveralKind::Lines, Texts{"Milk", "Eggs"}}},
      {"one line", "Milk", One{}},
      {"one line and blank lines", "Milk\n\n", One{}},
      {"an indented line", "Milk\n  Eggs", One{}},
      {"a line of 200 characters", "a\n" + std::string(200, 'x'),
       Items{SeveralKind::Lines, Texts{"a", std::string(200, 'x')}}},
      {"a line of 201 characters", "a\n" + std::string(201, 'x'), One{}},
      {"101 lines", numbered_lines(101), One{}},
      {"cells with a blank one", "Ann\t \tParis",
       Items{SeveralKind::Cells, Texts{"Ann", "", "Paris"}}},
      {"cells keep their spaces", " Ann \tParis",
       Items{SeveralKind::Cells, Texts{" Ann ", "Paris"}}},
      {"one filled cell", "Ann\t ", One{}},
      {"101 cells", tab_row(101), One{}},
      {"indented tab lines", "\tMilk\n\tEggs", One{}},
      {"a table", "a\tb\nc\td", Records{records::TableShape{{}, 2, 2, 2, 0, false}}},
      {"a list over the size limit", "a\nb" + std::string(records::kMaxTableBytes - 2, '\n'),
       One{}},
      {"a list at the size limit", "a\nb" + std::string(records::kMaxTableBytes - 3, '\n'),
       Items{SeveralKind::Lines, Texts{"a", "b"}}},
  };
  for (const Case& c : cases) {
    // Puts the case's name in the failure message, since every case fails at the same line.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(read(c.text), c.reading);
  }
}

TEST(Reading, CountsItemsAtTheLimitsAndBlankCells) {
  const Reading hundred = read(numbered_lines(100));
  ASSERT_TRUE(std::holds_alternative<Items>(hundred));
  EXPECT_EQ(std::get<Items>(hundred).items.size(), 100u);

  // Blank cells count toward kMaxItems: only 100 cells here are filled, yet the row is refused.
  const Reading cells = read(tab_row(100) + "\t\t");
  EXPECT_EQ(cells, Reading{One{}});  // 102 cells
  // The last tab opens a fourth, empty cell, so the items are "a", "", "b", "". Two filled cells
  // are the fewest that cells_of accepts.
  const Reading row = read("a\t\tb\t");
  ASSERT_TRUE(std::holds_alternative<Items>(row));
  EXPECT_EQ(std::get<Items>(row).blank(), 2u);
}

TEST(Reading, ReadsACopyFromItsUtf8TextAndItsLengthFirst) {
  using testing::copy_of;
  using testing::rep;
  const std::string list = "Milk\nEggs\nBread";
  // The list is 15 bytes, so this text is 15 over the limit. The next one is 3 + (kMaxTableBytes -
  // 4) + 1 bytes, exactly the limit, but its invalid byte decodes to a replacement character of
  // three bytes and takes it two past.
  const std::string over_limit = list + std::string(records::kMaxTableBytes, '\n');
  // Within the limit as copied, past it once the invalid byte is decoded.
  const std::string past_limit_decoded =
      "a\nb" + std::string(records::kMaxTableBytes - 4, '\n') + "\xFF";
  struct Case {
    const char* name;
    ClipboardEntry copy;
    std::optional<Reading> reading;
  };
  // One means there was text and it reads as a single copy; nullopt means the copy offers no table
  // text at all. The picture's list does read as items, and read_table_bytes then turns them into
  // One because the copy's primary kind is not textual. The concealed copy must give nullopt even
  // when its text is over the limit.
  const Case cases[] = {
      {"a list", testing::text_copy("a", list),
       Items{SeveralKind::Lines, Texts{"Milk", "Eggs", "Bread"}}},
      {"a picture's text is never items",
       copy_of("a", {rep("public.png", ""), rep(kUtf8PlainText, list)}), One{}},
      {"a list over the limit", testing::text_copy("a", over_limit), One{}},
      {"a list past the limit once decoded", testing::text_copy("a", past_limit_decoded), One{}},
      {"a concealed list over the limit",
       copy_of("a", {rep("org.nspasteboard.ConcealedType", ""), rep(kUtf8PlainText, over_limit)}),
       std::nullopt},
      {"a file", testing::file_copy("a"), std::nullopt},
      {"only UTF-16 text", copy_of("a", {rep("public.utf16-plain-text", "M\0i\0")}), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(read_copy(c.copy), c.reading);
  }
}

// A copy answers from the reading it carries only while it holds the very
// text that reading was made from.
TEST(Reading, ACopyAnswersFromItsKnownReadingOfTheSameTextOnly) {
  const ClipboardEntry list = testing::text_copy("a", "Milk\nEggs\nBread");
  ClipboardEntry carried = list;
  carried.known_reading = know_reading(list);
  ASSERT_NE(carried.known_reading, nullptr);
  EXPECT_EQ(read_copy(carried), read_copy(list));

  // A wrong answer is planted on purpose: this text reads as three items, so getting One back
  // proves that read_copy used the carried reading and did not read again.
  const std::string_view text = list.find(kUtf8PlainText)->text_view();
  carried.known_reading = std::make_shared<const KnownReading>(
      KnownReading{.text = text.data(), .size = text.size(), .reading = One{}});
  EXPECT_EQ(read_copy(carried), Reading(One{}));

  // Same characters in a buffer of its own. read_copy compares the address and the length, not the
  // characters, so the planted One no longer applies and the text is read afresh. The first copy
  // is still alive, so its address cannot be reused here.
  ClipboardEntry edited = testing::text_copy("a", "Milk\nEggs\nBread");
  edited.known_reading = carried.known_reading;
  EXPECT_EQ(read_copy(edited), read_copy(list));
}

}  // namespace
}  // namespace tavilune::core::several

// Tests for reading texts as labelled tables and grids and for their shapes.
#include "core/records/table_shape.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/records/grid.h"
#include "core/records/labelled.h"

namespace tavilune::core::records {
namespace {

std::optional<TableShape> shape_of_text(const std::string& text) {
  std::optional<Read> read = read_table(text);
  if (!read) return std::nullopt;
  return shape_of(*read);
}

using Names = std::vector<std::string>;

TEST(TableShape, LabelledBlocksAndRectangularGridsReadAsTablesAndOtherTextsDoNot) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<TableShape> shape;
  };
  const Case cases[] = {
      {"labelled blocks", "Name: Ann Lee\nEmail: ann at home\n\nName: Bo Chen\nEmail: bo at work",
       TableShape{Names{"Name", "Email"}, 2, 2, 4, 0, true}},
      {"one labelled block", "Name: Ann\nAge: 31",
       TableShape{Names{"Name", "Age"}, 1, 2, 2, 0, true}},
      {"labels compared ignoring case, first spelling kept",
       "name: Ann\nEMAIL: x\n\n\n\nName: Bo\nEmail: y",
       TableShape{Names{"name", "EMAIL"}, 2, 2, 4, 0, true}},
      {"only the first colon splits", "Time: 12:30\nPlace: Lyon",
       TableShape{Names{"Time", "Place"}, 1, 2, 2, 0, true}},
      {"empty labelled value counts blank", "Name: Ann\nAge:\n\nName: Bo\nAge: 4",
       TableShape{Names{"Name", "Age"}, 2, 2, 4, 1, true}},
      {"no space after the colon", "Name:Ann\nAge:31", std::nullopt},
      {"a web address is no label", "Site: x\nhttps://a.b", std::nullopt},
      {"two equal labels", "Name: Ann\nName: Bo", std::nullopt},
      {"one label", "Name: Ann", std::nullopt},
      {"every value empty", "Name:\nAge:", std::nullopt},
      {"a block lacking a line", "Name: Ann\nEmail: x\n\nName: Bo", std::nullopt},
      {"repeated labels fall back to a grid", "Name: Ann,3\nEmail: x,4\nName: Bo,5",
       TableShape{{}, 3, 2, 3, 0, false}},
      {"tab grid", "a\tb\nc\td", TableShape{{}, 2, 2, 2, 0, false}},
      {"one tab row", "a\tb", std::nullopt},
      {"ragged tab rows are filled up", "a\tb\tc\nd", TableShape{{}, 2, 3, 2, 2, false}},
      {"indented lines are no grid", "\tx\n\ty", std::nullopt},
      {"trailing tabs make a grid", "x\t\ny\t", TableShape{{}, 2, 2, 2, 2, false}},
      {"blank tab line is a row", "a\tb\n\nc\td", TableShape{{}, 3, 2, 3, 2, false}},
      {"spaces in a tab cell are no blank", "a\t \nc\td", TableShape{{}, 2, 2, 2, 0, false}},
      {"comma grid", "a,b\nc,d", TableShape{{}, 2, 2, 2, 0, false}},
      {"comma rows must be a rectangle", "a,b\nc", std::nullopt},
      {"semicolon grid", "a;b\nc;d", TableShape{{}, 2, 2, 2, 0, false}},
      {"comma before semicolon", "a,b;c\nd,e;f", TableShape{{}, 2, 2, 2, 0, false}},
      {"quoted comma cells", "\"Lee, Ann\",31\n\"Chen, Bo\",40", TableShape{{}, 2, 2, 2, 0, false}},
      {"spaces trimmed in comma cells count blank", "a, \nc,d", TableShape{{}, 2, 2, 2, 1, false}},
      {"line ends of every kind", "a,b\r\nc,d\re,f\r\n", TableShape{{}, 3, 2, 3, 0, false}},
      {"untyped column keeps the first row a record",
       "Name\tEmail\nAnn\tann at home\nBo\tbo at work", TableShape{{}, 3, 2, 3, 0, false}},
      {"typed column makes a names row", "Name\tEmail\nAnn\tann@home\nBo\tbo@work",
       TableShape{Names{"Name", "Email"}, 2, 2, 3, 0, false}},
      {"names are trimmed; the names row is not counted blank",
       " Name \tPhone\nAnn\t\nBo\t+33 6 12 34 56 78",
       TableShape{Names{"Name", "Phone"}, 2, 2, 3, 1, false}},
      {"equal names make a record", "Name\tName\nAnn\t12", TableShape{{}, 2, 2, 2, 0, false}},
      {"plain lines", "Milk\nEggs", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shape_of_text(c.text), c.shape);
  }
}

TEST(TableShape, LabelledRowsFollowTheNames) {
  const std::optional<Table> table = labelled("Name:  Ann \nNote: a: b\n\n\nName: Bo\nNote:\n\n");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->names, (Names{"Name", "Note"}));
  EXPECT_EQ(table->rows, (Rows{{"Ann", "a: b"}, {"Bo", ""}}));
}

TEST(TableShape, ReadsUpToTheSizeLimitAndNoFurther) {
  // A perfect grid padded with spaces inside its last cell, to exact sizes.
  auto grid_of_size = [](std::size_t size) {
    std::string text = "a\tb\nc\td";
    text.append(size - text.size(), ' ');
    return text;
  };
  const std::string at_limit = grid_of_size(kMaxTableBytes);
  const std::string over_limit = grid_of_size(kMaxTableBytes + 1);
  EXPECT_TRUE(grid(at_limit));
  EXPECT_FALSE(grid(over_limit));
  EXPECT_FALSE(read_table(over_limit));
  const std::string labels = "Name: Ann\nAge: 3";
  EXPECT_FALSE(labelled(labels + std::string(kMaxTableBytes + 1 - labels.size(), ' ')));
}

}  // namespace
}  // namespace tavilune::core::records

// The fast readers against plain ones on many small generated texts: the
// delimited reader against one that walks the text a byte at a time and keeps
// every cell, and the shape counted while reading against the shape of the
// rows kept.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "core/item/unicode_text.h"
#include "core/records/delimited.h"
#include "core/records/table_shape.h"

namespace tavilune::core::records {
namespace {

// Cells end at the separator or a line end; a quoted cell holds only when its
// closing quote ends the text or comes right before one of them.
Rows plain_delimited(std::string_view text, char separator, bool trim) {
  Rows rows;
  Row row;
  std::size_t pos = 0;
  while (true) {
    std::string cell;
    std::size_t end = std::string_view::npos;
    if (pos < text.size() && text[pos] == '"') {
      std::string collected;
      for (std::size_t i = pos + 1; i < text.size(); ++i) {
        if (text[i] != '"') {
          collected.push_back(text[i]);
        } else if (i + 1 < text.size() && text[i + 1] == '"') {
          collected.push_back('"');
          ++i;
        } else {
          if (i + 1 == text.size() || text[i + 1] == separator || text[i + 1] == '\n') {
            cell = collected;
            end = i + 1;
          }
          break;
        }
      }
    }
    if (end == std::string_view::npos) {
      end = pos;
      while (end < text.size() && text[end] != separator && text[end] != '\n') ++end;
      const std::string_view raw = text.substr(pos, end - pos);
      cell = std::string(trim ? trim_white_space(raw) : raw);
    }
    row.push_back(cell);
    pos = end;
    if (pos == text.size()) {
      rows.push_back(row);
      break;
    }
    const bool line_end = text[pos] == '\n';
    ++pos;
    if (!line_end && pos == text.size()) {
      row.emplace_back();
      rows.push_back(row);
      break;
    }
    if (!line_end) continue;
    rows.push_back(row);
    row.clear();
    if (pos == text.size()) break;
  }
  while (!rows.empty() && rows.back() == Row{""}) rows.pop_back();
  return rows;
}

// Short texts made of the pieces that decide how a text reads, with some long
// runs so that a reader skipping several bytes at a time is put to work.
std::string generated_text(std::mt19937& random) {
  static constexpr std::array<std::string_view, 18> kPieces = {
      "a",  "b",      ",",  ";", "\t", "\n",         "\r\n",   "\"",    "\"\"",
      " ",  "x@y.org", "42", "é", "\u00A0", "abcdefghijklm", "Name", "Email: ", "+33 6 12"};
  std::uniform_int_distribution<std::size_t> piece(0, kPieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 30);
  std::string text;
  for (int n = length(random); n > 0; --n) text += kPieces[piece(random)];
  return text;
}

TEST(ReaderAgreement, DelimitedReadsAsAPlainByteWalk) {
  std::mt19937 random(20261217);
  for (int n = 0; n < 20000; ++n) {
    const std::string text = generated_text(random);
    for (const char separator : {'\t', ',', ';'}) {
      for (const bool trim : {true, false}) {
        ASSERT_EQ(delimited(text, separator, trim), plain_delimited(text, separator, trim))
            << "text: " << text << " separator: " << separator << " trim: " << trim;
      }
    }
  }
}

TEST(ReaderAgreement, CountedShapeIsTheShapeOfTheRowsKept) {
  std::mt19937 random(17122026);
  int tables = 0;
  for (int n = 0; n < 20000; ++n) {
    const std::string text = generated_text(random);
    const std::optional<Read> read = read_table(text);
    const std::optional<TableShape> kept =
        read ? std::optional<TableShape>(shape_of(*read)) : std::nullopt;
    ASSERT_EQ(read_shape(text), kept) << "text: " << text;
    tables += kept ? 1 : 0;
  }
  // The generated texts must hold tables for the comparison to mean anything.
  EXPECT_GT(tables, 1000);
}

}  // namespace
}  // namespace tavilune::core::records

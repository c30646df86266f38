// The texts taken values become.
#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/item/unicode_text.h"
#include "kit/Capture/capture_pick.h"

namespace tavilune::kit {

namespace {

// The range holds line feed, vertical tab, form feed and carriage return; the others are next
// line, line separator and paragraph separator. A carriage return with a line feed counts as two
// breaks, and the empty part between them is dropped later.
bool isLineBreak(char32_t c) {
  return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Space separators and the tab: white space that stays within a line.
bool isHorizontalSpace(char32_t c) {
  // The range ends at U+200A, so the zero width space U+200B is not trimmed.
  return c == 0x09 || c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}

bool isLineBreakOrTab(char32_t c) { return c == 0x09 || isLineBreak(c); }

// Calls take(part) for each non-empty, trimmed part between the separators.
template <typename Take>
void forEachPart(std::string_view text, bool (*isSeparator)(char32_t), Take take) {
  // Where the current part begins, as an offset into text.
  std::size_t start = 0;
  auto give = [&](std::size_t end) {
    const std::string_view part = core::trim(text.substr(start, end - start), isHorizontalSpace);
    if (!part.empty()) take(part);
  };
  core::for_each_code_point(text, [&](char32_t c, std::size_t at, std::size_t length) {
    if (isSeparator(c)) {
      give(at);
      // Skips the whole separator, which can take more than one char of the text.
      start = at + length;
    }
    return true;
  });
  // The last part has no separator after it. For an empty text this gives an empty part, so take
  // is not called.
  give(text.size());
}

// A cell's text on one line: its parts between breaks and tabs, joined by single spaces.
std::string oneLine(std::string_view text) {
  // For " a", tab, "b", two line feeds, "c " the result is "a b c": the empty part between the
  // breaks adds no second space.
  std::string out;
  forEachPart(text, isLineBreakOrTab, [&](std::string_view part) {
    if (!out.empty()) out += ' ';
    out += part;
  });
  return out;
}

struct TableGroup {
  // Points into the list given to copies(), which must outlive the group.
  std::vector<const CapturePiece*> cells;
  std::set<int> rows;
  std::set<int> columns;
  // Counts distinct rows and columns, not cells: two cells at (0,0) and (1,1) already make a
  // table, with two places left empty.
  bool isTable() const { return rows.size() >= 2 && columns.size() >= 2; }
};

// Rows by a line feed, cells by a tab; a cell no piece fills stays empty.
std::string tableText(const TableGroup& group) {
  std::map<std::pair<int, int>, const CapturePiece*> at;
  for (const CapturePiece* piece : group.cells) {
    // If two pieces claim the same row and column, emplace keeps the first.
    at.emplace(std::pair{piece->cell()->row, piece->cell()->column}, piece);
  }
  std::string out;
  bool firstRow = true;
  // The sets run in ascending order, so the text follows the table and not the order of taking.
  // Rows and columns without a taken cell are left out: rows 2 and 5 become neighbouring lines.
  for (const int row : group.rows) {
    if (!firstRow) out += '\n';
    firstRow = false;
    bool firstColumn = true;
    for (const int column : group.columns) {
      if (!firstColumn) out += '\t';
      firstColumn = false;
      const auto found = at.find({row, column});
      if (found != at.end()) out += oneLine(found->second->text());
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> CapturePick::lines(std::string_view text) {
  std::vector<std::string> out;
  forEachPart(text, isLineBreak, [&](std::string_view line) { out.emplace_back(line); });
  return out;
}

Captured CapturePick::copies(const std::vector<CapturePiece>& taken) {
  // A first pass gathers every table's cells, because whether a cell belongs to a real table is
  // known only once all pieces are seen. The second pass writes the copies in the order taken.
  std::unordered_map<int, TableGroup> groups;
  for (const CapturePiece& piece : taken) {
    // A secure cell adds neither its text nor its row and column to the table.
    if (piece.isSecure() || !piece.cell()) continue;
    TableGroup& group = groups[piece.cell()->table];
    group.cells.push_back(&piece);
    group.rows.insert(piece.cell()->row);
    group.columns.insert(piece.cell()->column);
  }
  Captured out;
  std::unordered_set<int> written;
  for (const CapturePiece& piece : taken) {
    if (piece.isSecure()) continue;
    if (!piece.cell()) {
      forEachPart(piece.text(), isLineBreak,
                  [&](std::string_view line) { out.copies.emplace_back(line); });
      continue;
    }
    const int table = piece.cell()->table;
    // The first pass skipped the same pieces, so the group exists and at() does not throw.
    const TableGroup& group = groups.at(table);
    if (group.isTable()) {
      // The whole table is written at its first taken cell and its later cells add nothing. Cell A
      // at (0,0), a loose text x, then cell B at (1,1) give two copies: the table, then x.
      if (!written.insert(table).second) continue;
      out.copies.push_back(tableText(group));
      ++out.tables;
      continue;
    }
    // Cells of a single row or column each become a copy of their own; a blank one gives none.
    std::string line = oneLine(piece.text());
    if (!line.empty()) out.copies.push_back(std::move(line));
  }
  return out;
}

}  // namespace tavilune::kit

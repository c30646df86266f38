// Reading a text as rows of delimited cells and writing one row back as a
// tab-separated line that reads the same way.
#include "core/records/delimited.h"

#include "core/item/unicode_text.h"

namespace tavilune::core::records {
namespace {

struct Cell {
  std::string text;
  std::size_t end;  // where the text after the cell starts
};

// A quoted cell holds only when its closing quote ends the text or stands
// right before a separator or a line end.
bool read_quoted(std::string_view text, std::size_t start, char separator, Cell& cell) {
  std::string collected;
  for (std::size_t i = start + 1; i < text.size();) {
    if (text[i] != '"') {
      const std::size_t quote = text.find('"', i);
      const std::size_t stop = quote == std::string_view::npos ? text.size() : quote;
      collected.append(text.substr(i, stop - i));
      i = stop;
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '"') {
      collected.push_back('"');
      i += 2;
      continue;
    }
    const std::size_t after = i + 1;
    if (after == text.size() || text[after] == separator || text[after] == '\n') {
      cell = Cell{std::move(collected), after};
      return true;
    }
    return false;
  }
  return false;
}

Cell read_cell(std::string_view text, std::size_t start, char separator, bool trim_cells) {
  Cell cell;
  if (start < text.size() && text[start] == '"' && read_quoted(text, start, separator, cell)) {
    return cell;
  }
  const char stops[] = {separator, '\n', '\0'};
  std::size_t end = text.find_first_of(std::string_view(stops, 2), start);
  if (end == std::string_view::npos) end = text.size();
  const std::string_view raw = text.substr(start, end - start);
  return Cell{std::string(trim_cells ? trim_white_space(raw) : raw), end};
}

}  // namespace

std::string normalized(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out.push_back(text[i]);
      continue;
    }
    out.push_back('\n');
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return out;
}

void for_each_row(std::string_view text, char separator, bool trim_cells,
                  const std::function<bool(Row&)>& visit) {
  // Rows of one empty cell are held back: at the end of the text they are
  // trailing blank lines and give no row.
  std::size_t held_back = 0;
  auto deliver = [&](Row& row) {
    if (row.size() == 1 && row.front().empty()) {
      ++held_back;
      return true;
    }
    for (; held_back > 0; --held_back) {
      Row blank{std::string()};
      if (!visit(blank)) return false;
    }
    return visit(row);
  };

  Row row;
  std::size_t pos = 0;
  while (true) {
    Cell cell = read_cell(text, pos, separator, trim_cells);
    row.push_back(std::move(cell.text));
    pos = cell.end;
    if (pos == text.size()) {
      deliver(row);
      return;
    }
    const bool line_end = text[pos] == '\n';
    ++pos;
    if (!line_end) {
      if (pos == text.size()) {
        row.emplace_back();
        deliver(row);
        return;
      }
      continue;
    }
    if (!deliver(row)) return;
    row.clear();
    if (pos == text.size()) return;
  }
}

Rows delimited(std::string_view text, char separator, bool trim_cells) {
  Rows rows;
  for_each_row(text, separator, trim_cells, [&](Row& row) {
    rows.push_back(std::move(row));
    return true;
  });
  return rows;
}

bool for_each_line(std::string_view text, const std::function<bool(std::string_view)>& visit) {
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (!visit(text.substr(start, end - start))) return false;
    start = end + 1;
  }
  return true;
}

std::string row_text(const Row& cells) {
  std::string out;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out.push_back('\t');
    const std::string& cell = cells[i];
    if (cell.find_first_of("\t\n") == std::string::npos) {
      out.append(cell);
      continue;
    }
    out.push_back('"');
    for (const char c : cell) {
      if (c == '"') out.push_back('"');
      out.push_back(c);
    }
    out.push_back('"');
  }
  return out;
}

}  // namespace tavilune::core::records

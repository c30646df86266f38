// Reading a text as rows of delimited cells and writing one row back as a
// tab-separated line that reads the same way.
#include "core/records/delimited.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>

#include "core/item/unicode_text.h"

namespace tavilune::core::records {
namespace {

struct Cell {
  std::string_view text;
  std::size_t end;  // where the text after the cell starts
};

// Reads the cells of one row at a time. Unquoted cells and quoted cells
// without doubled quotes are views of the text; the others are unescaped into
// scratch strings that are reused from row to row, so reading a large table
// does not allocate per cell.
class RowReader {
 public:
  RowReader(std::string_view text, char separator, bool trim_cells)
      : text_(text), separator_(separator), trim_cells_(trim_cells) {}

  Cell read_cell(std::size_t start) {
    if (start < text_.size() && text_[start] == '"') {
      if (std::optional<Cell> quoted = read_quoted(start)) return *quoted;
    }
    const std::size_t end = cell_end(start);
    const std::string_view raw = text_.substr(start, end - start);
    return Cell{trim_cells_ ? trim_white_space(raw) : raw, end};
  }

  // The scratch of the row just handed over may be written again.
  void next_row() { used_ = 0; }

 private:
  // Eight bytes at a time while none of them can be a separator or a line
  // end, then byte by byte: a general search for either of two characters
  // costs a call per byte.
  std::size_t cell_end(std::size_t start) const {
    const char* const first = text_.data();
    const char* at = first + start;
    const char* const last = first + text_.size();
    while (last - at >= 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, at, sizeof word);
      if (holds_byte(word, separators_) || holds_byte(word, line_ends_)) break;
      at += 8;
    }
    while (at != last && *at != separator_ && *at != '\n') ++at;
    return static_cast<std::size_t>(at - first);
  }

  static constexpr std::uint64_t kOnes = 0x0101010101010101ull;

  // Never false when a byte of `word` equals the byte `pattern` repeats; may
  // be true otherwise, which only sends the search to its byte loop.
  static bool holds_byte(std::uint64_t word, std::uint64_t pattern) {
    const std::uint64_t x = word ^ pattern;
    return ((x - kOnes) & ~x & (kOnes << 7)) != 0;
  }

  // A quoted cell holds only when its closing quote ends the text or stands
  // right before a separator or a line end.
  std::optional<Cell> read_quoted(std::size_t start) {
    bool doubled = false;
    for (std::size_t i = start + 1;;) {
      const std::size_t quote = text_.find('"', i);
      if (quote == std::string_view::npos) return std::nullopt;
      if (quote + 1 < text_.size() && text_[quote + 1] == '"') {
        doubled = true;
        i = quote + 2;
        continue;
      }
      const std::size_t after = quote + 1;
      if (after != text_.size() && text_[after] != separator_ && text_[after] != '\n') {
        return std::nullopt;
      }
      const std::string_view inside = text_.substr(start + 1, quote - start - 1);
      return Cell{doubled ? unescaped(inside) : inside, after};
    }
  }

  // Every doubled quote of a quoted cell's inside becomes one quote.
  std::string_view unescaped(std::string_view inside) {
    if (used_ == scratch_.size()) scratch_.emplace_back();
    std::string& out = scratch_[used_++];
    out.clear();
    for (std::size_t i = 0; i < inside.size(); ++i) {
      out.push_back(inside[i]);
      if (inside[i] == '"') ++i;
    }
    return out;
  }

  std::string_view text_;
  char separator_;
  bool trim_cells_;
  std::uint64_t separators_ = kOnes * static_cast<unsigned char>(separator_);
  std::uint64_t line_ends_ = kOnes * static_cast<unsigned char>('\n');
  std::deque<std::string> scratch_;  // a deque: its strings stay in place as it grows
  std::size_t used_ = 0;
};

}  // namespace

std::string normalized(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t cr = text.find('\r', at);
    if (cr == std::string_view::npos) {
      out.append(text.substr(at));
      break;
    }
    out.append(text.substr(at, cr - at));
    out.push_back('\n');
    at = cr + 1;
    if (at < text.size() && text[at] == '\n') ++at;
  }
  return out;
}

std::string_view normalized_view(std::string_view text, std::string& storage) {
  if (text.find('\r') == std::string_view::npos) return text;
  storage = normalized(text);
  return storage;
}

void for_each_row(std::string_view text, char separator, bool trim_cells,
                  const std::function<bool(RowView)>& visit) {
  static constexpr std::string_view kBlankRow[] = {std::string_view()};
  // Rows of one empty cell are held back: at the end of the text they are
  // trailing blank lines and give no row.
  std::size_t held_back = 0;
  auto deliver = [&](RowView row) {
    if (row.size() == 1 && row.front().empty()) {
      ++held_back;
      return true;
    }
    for (; held_back > 0; --held_back) {
      if (!visit(kBlankRow)) return false;
    }
    return visit(row);
  };

  RowReader reader(text, separator, trim_cells);
  std::vector<std::string_view> row;
  std::size_t pos = 0;
  while (true) {
    const Cell cell = reader.read_cell(pos);
    row.push_back(cell.text);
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
    reader.next_row();
    if (pos == text.size()) return;
  }
}

Rows delimited(std::string_view text, char separator, bool trim_cells) {
  Rows rows;
  for_each_row(text, separator, trim_cells, [&](RowView row) {
    rows.emplace_back(row.begin(), row.end());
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
    // A cell that begins with a quote would read back as a quoted one, its
    // quotes taken off: it is quoted too.
    if (cell.find_first_of("\t\n") == std::string::npos && !cell.starts_with('"')) {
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

// Reading a text as rows of delimited cells and writing one row back as a
// tab-separated line that reads the same way.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavilune::core::records {

using Row = std::vector<std::string>;
using Rows = std::vector<Row>;

// One row as read, handed to a visitor: its cells view the text read or, for a
// quoted cell with doubled quotes, the reader's own scratch, and hold only
// until the visitor returns.
using RowView = std::span<const std::string_view>;

// No table or item list is read from a text longer than this many bytes.
inline constexpr std::size_t kMaxTableBytes = 2097152;

// Every "\r\n", then every remaining "\r", becomes "\n".
std::string normalized(std::string_view text);

// `normalized` without a copy when the text holds no "\r": the answer views
// either `text` or `storage`.
std::string_view normalized_view(std::string_view text, std::string& storage);

// Rows of cells split at `separator` and "\n", with double-quoted cells that
// may hold separators, line ends and doubled quotes. Unquoted cells are
// trimmed when `trim_cells` is set; trailing blank lines give no rows.
Rows delimited(std::string_view text, char separator, bool trim_cells);

// The rows `delimited` answers, handed over one at a time until `visit`
// answers false; so a reader that refuses early does not read the rest, and a
// reader that only counts keeps no cell.
void for_each_row(std::string_view text, char separator, bool trim_cells,
                  const std::function<bool(RowView)>& visit);

// Each line of the text split at "\n" (a text ending in "\n" ends with an
// empty line), until `visit` answers false; answers whether every line was seen.
bool for_each_line(std::string_view text, const std::function<bool(std::string_view)>& visit);

// The cells joined with tabs; a cell holding a tab or "\n", or beginning
// with a double quote, is quoted.
std::string row_text(const Row& cells);

}  // namespace tavilune::core::records

// What a text reads as when read as a table (labelled blocks first, then a
// grid), and the shape that the offer to keep it as records is made from.
#include "core/records/table_shape.h"

#include <algorithm>

#include "core/item/unicode_text.h"
#include "core/records/field_names.h"
#include "core/records/grid.h"

namespace tavilune::core::records {
namespace {

uint64_t empty_cells(Rows::const_iterator first, Rows::const_iterator last) {
  uint64_t count = 0;
  for (; first != last; ++first) {
    count += static_cast<uint64_t>(std::ranges::count_if(*first, &std::string::empty));
  }
  return count;
}

TableShape labelled_shape(const Table& table) {
  const auto records = static_cast<uint64_t>(table.rows.size());
  const auto fields = static_cast<uint64_t>(table.names.size());
  return TableShape{.names = table.names,
                    .records = records,
                    .fields = fields,
                    .lines = records * fields,
                    .blank = empty_cells(table.rows.begin(), table.rows.end()),
                    .labelled = true};
}

TableShape grid_shape(const Rows& rows) {
  const bool named = first_row_names(rows);
  TableShape shape{.names = {},
                   .records = static_cast<uint64_t>(rows.size() - (named ? 1 : 0)),
                   .fields = static_cast<uint64_t>(rows.front().size()),
                   .lines = static_cast<uint64_t>(rows.size()),
                   .blank = empty_cells(rows.begin() + (named ? 1 : 0), rows.end()),
                   .labelled = false};
  if (named) {
    for (const std::string& cell : rows.front()) shape.names.emplace_back(trim_white_space(cell));
  }
  return shape;
}

}  // namespace

std::optional<Read> read_table(std::string_view text) {
  if (text.size() > kMaxTableBytes) return std::nullopt;
  if (std::optional<Table> table = labelled(text)) return Read{std::move(*table)};
  if (std::optional<Rows> rows = grid(text)) return Read{std::move(*rows)};
  return std::nullopt;
}

TableShape shape_of(const Read& read) {
  if (const Table* table = std::get_if<Table>(&read)) return labelled_shape(*table);
  return grid_shape(std::get<Rows>(read));
}

}  // namespace tavilune::core::records

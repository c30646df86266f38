// What a text reads as when read as a table (labelled blocks first, then a
// grid), and the shape that the offer to keep it as records is made from.
#include "core/records/table_shape.h"

#include <algorithm>

#include "core/item/unicode_text.h"
#include "core/records/field_names.h"
#include "core/records/grid.h"

namespace tavilune::core::records {
namespace {

uint64_t empty_cells(RowView row) {
  return static_cast<uint64_t>(std::ranges::count_if(row, &std::string_view::empty));
}

TableShape labelled_shape(const Table& table) {
  const auto records = static_cast<uint64_t>(table.rows.size());
  const auto fields = static_cast<uint64_t>(table.names.size());
  uint64_t blank = 0;
  for (const Row& row : table.rows) {
    blank += static_cast<uint64_t>(std::ranges::count_if(row, &std::string::empty));
  }
  return TableShape{.names = table.names,
                    .records = records,
                    .fields = fields,
                    .lines = records * fields,
                    .blank = blank,
                    .labelled = true};
}

// The shape of a grid counted row by row. Rows arrive before they are filled
// up to the grid's width: the cells missing from a row count as empty.
class GridTally final : public GridSink {
 public:
  void restart() override { *this = GridTally(); }

  void add(RowView row) override {
    names_.add(row);
    if (rows_++ == 0) {
      for (const std::string_view cell : row) first_.emplace_back(trim_white_space(cell));
      first_empty_ = empty_cells(row);
      return;
    }
    later_empty_ += empty_cells(row);
    later_cells_ += row.size();
  }

  TableShape shape(std::size_t width) const {
    // A first row shorter than the grid is filled up with empty cells, and an
    // empty cell names nothing.
    const bool named = first_.size() == width && names_.holds();
    const uint64_t later_rows = rows_ - 1;
    uint64_t blank = later_empty_ + later_rows * width - later_cells_;
    if (!named) blank += first_empty_ + (width - first_.size());
    return TableShape{.names = named ? first_ : std::vector<std::string>{},
                      .records = rows_ - (named ? 1 : 0),
                      .fields = width,
                      .lines = rows_,
                      .blank = blank,
                      .labelled = false};
  }

 private:
  FirstRowNames names_;
  uint64_t rows_ = 0;
  std::vector<std::string> first_;  // the first row's cells, trimmed
  uint64_t first_empty_ = 0;
  uint64_t later_empty_ = 0;
  uint64_t later_cells_ = 0;
};

TableShape grid_shape(const Rows& rows) {
  GridTally tally;
  std::vector<std::string_view> cells;
  for (const Row& row : rows) {
    cells.assign(row.begin(), row.end());
    tally.add(cells);
  }
  return tally.shape(rows.front().size());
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

std::optional<TableShape> read_shape(std::string_view text) {
  if (text.size() > kMaxTableBytes) return std::nullopt;
  std::string storage;
  const std::string_view n = normalized_view(text, storage);
  if (std::optional<Table> table = labelled_normalized(n)) return labelled_shape(*table);
  GridTally tally;
  const std::optional<std::size_t> width = read_grid(n, tally);
  if (!width) return std::nullopt;
  return tally.shape(*width);
}

}  // namespace tavilune::core::records

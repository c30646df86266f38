// Keeping a waiting copy that reads as a table as one record per row, in the
// copy's place in the Flow, as one undoable step.
#include "core/records/keep_as_records.h"

#include <optional>
#include <string>
#include <vector>

#include "base/overloaded.h"
#include "core/item/random_id.h"
#include "core/item/unicode_text.h"
#include "core/records/delimited.h"
#include "core/records/table_shape.h"
#include "core/records/table_text.h"

namespace tavilune::core::records {
namespace {

constexpr std::size_t kTableIdCharacters = 8;

// An empty `names` means the rows carry no field names; otherwise the names line up with the cells
// of each row by position.
struct NamedRows {
  std::vector<std::string> names;
  Rows rows;
};

// A labelled text comes back from `read_table` as a `Table` with its own names, so
// `first_row_names` is looked at only for plain `Rows`. Each step that finds nothing ends the
// reading with nothing.
std::optional<NamedRows> named_rows(const ClipboardEntry& copy, bool first_row_names) {
  const std::optional<std::string_view> bytes = table_bytes(copy);
  if (!bytes) return std::nullopt;
  // Declared out here because the view from `table_text` may point into it, and `read_table` still
  // has to read that view.
  std::string storage;
  const std::optional<std::string_view> text = table_text(*bytes, storage);
  if (!text) return std::nullopt;
  std::optional<Read> read = read_table(*text);
  if (!read) return std::nullopt;
  if (Table* table = std::get_if<Table>(&*read)) {
    return NamedRows{std::move(table->names), std::move(table->rows)};
  }
  NamedRows named{.names = {}, .rows = std::move(std::get<Rows>(*read))};
  if (first_row_names) {
    // Needs at least one row. A blank cell still adds an empty name, so that later names keep
    // their columns.
    for (const std::string& cell : named.rows.front())
      named.names.emplace_back(trim_white_space(cell));
    // The row of names is no record: a grid of three rows gives two records, numbered 1 and 2.
    named.rows.erase(named.rows.begin());
  }
  return named;
}

// The first characters (Unicode scalar values) of a copy's id.
std::string table_id(std::string_view id) {
  std::size_t end = 0;
  for (std::size_t count = 0; end < id.size() && count < kTableIdCharacters; ++count) {
    // Steps over the first byte of a character, then over its UTF-8 continuation bytes (10xxxxxx),
    // so the cut never splits a character: "é" takes two bytes but counts once. A shorter id is
    // kept whole.
    ++end;
    while (end < id.size() && (static_cast<unsigned char>(id[end]) & 0xC0) == 0x80) ++end;
  }
  return std::string(id.substr(0, end));
}

}  // namespace

// A locked flow answers `Locked` before the id is even looked up. Up to `replace_waiting` the flow
// is only read, so the refusals before it leave the flow as it was.
KeepRecordsAnswer keep_as_records(FlowEngine& flow, std::string_view id, bool first_row_names) {
  if (flow.locked()) return keep_records::Locked{};
  const std::optional<std::size_t> position = flow.position_of(id);
  if (!position || !flow.is_waiting(*position)) return keep_records::NotATable{};
  const ClipboardEntry& kept = flow.sequence()[*position].copy;
  std::optional<NamedRows> table = named_rows(kept, first_row_names);
  if (!table || table->rows.empty()) return keep_records::NotATable{};

  // These counts are taken before the loop below moves the cells out of the rows; afterwards the
  // first row could no longer tell its width.
  const std::uint64_t n = table->rows.size();
  const std::uint64_t fields = table->rows.front().size();
  const bool named = !table->names.empty();
  const std::string shown_id = table_id(kept.id);
  // One key for all records of this call, so two tables whose shortened ids are equal can still be
  // told apart.
  const std::string key = random_uuid_v4();
  std::vector<Replacement> records;
  records.reserve(table->rows.size());
  for (std::size_t i = 0; i < table->rows.size(); ++i) {
    // The text is built first, because the same row is moved into `fields` just below. The names
    // are copied, since each record needs them.
    std::string text = row_text(table->rows[i]);
    records.push_back(Replacement{std::move(text),
                                  RecordData{.table = shown_id,
                                             .row = static_cast<std::uint32_t>(i + 1),
                                             .of = static_cast<std::uint32_t>(n),
                                             .names = table->names,
                                             .fields = std::move(table->rows[i]),
                                             .next = 0,
                                             .to_redo = false,
                                             .table_key = key}});
  }
  // `position` still holds here, as nothing has changed the flow since it was looked up.
  return std::visit(
      base::overloaded{
          [&](replaced::Done) -> KeepRecordsAnswer { return keep_records::Kept{n, fields, named}; },
          [](replaced::NoRoom no_room) -> KeepRecordsAnswer {
            return keep_records::NoRoom{no_room.copies, no_room.room};
          },
          [](replaced::TooLarge) -> KeepRecordsAnswer { return keep_records::TooLarge{}; },
      },
      flow.replace_waiting(*position, std::move(records)));
}

}  // namespace tavilune::core::records

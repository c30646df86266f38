// Keeping a waiting copy that reads as a table as one record per row, in the
// copy's place in the Flow, as one undoable step.
#include "core/records/keep_as_records.h"

#include <optional>
#include <string>
#include <vector>

#include "core/item/random_id.h"
#include "core/item/unicode_text.h"
#include "base/saturating.h"
#include "core/records/copy_replacement.h"
#include "core/records/delimited.h"
#include "core/records/table_shape.h"
#include "core/records/table_text.h"

namespace tavilune::core::records {
namespace {

constexpr std::size_t kTableIdCharacters = 8;

struct NamedRows {
  std::vector<std::string> names;
  Rows rows;
};

std::optional<NamedRows> named_rows(const ClipboardEntry& copy, bool first_row_names) {
  const std::optional<std::string> text = table_text(copy);
  if (!text) return std::nullopt;
  std::optional<Read> read = read_table(*text);
  if (!read) return std::nullopt;
  if (Table* table = std::get_if<Table>(&*read)) {
    return NamedRows{std::move(table->names), std::move(table->rows)};
  }
  NamedRows named{.names = {}, .rows = std::move(std::get<Rows>(*read))};
  if (first_row_names) {
    for (const std::string& cell : named.rows.front())
      named.names.emplace_back(trim_white_space(cell));
    named.rows.erase(named.rows.begin());
  }
  return named;
}

// The first characters (Unicode scalar values) of a copy's id.
std::string table_id(std::string_view id) {
  std::size_t end = 0;
  for (std::size_t count = 0; end < id.size() && count < kTableIdCharacters; ++count) {
    ++end;
    while (end < id.size() && (static_cast<unsigned char>(id[end]) & 0xC0) == 0x80) ++end;
  }
  return std::string(id.substr(0, end));
}

}  // namespace

KeepRecordsAnswer keep_as_records(FlowEngine& flow, std::string_view id, bool first_row_names) {
  if (flow.locked()) return keep_records::Locked{};
  const std::optional<std::size_t> position = flow.position_of(id);
  if (!position || !flow.is_waiting(*position)) return keep_records::NotATable{};
  const ClipboardEntry& kept = flow.state().list.entries[*position];
  std::optional<NamedRows> table = named_rows(kept, first_row_names);
  if (!table || table->rows.empty()) return keep_records::NotATable{};

  const std::uint64_t n = table->rows.size();
  const std::uint64_t room = room_in_place(flow);
  if (n > room) return keep_records::NoRoom{n, room};

  std::vector<std::string> texts;
  texts.reserve(table->rows.size());
  std::uint64_t size = 0;
  for (const Row& row : table->rows) {
    texts.push_back(row_text(row));
    size = base::saturating_add(size, texts.back().size());
  }
  if (grows_past_memory(flow, kept.estimated_size, size)) return keep_records::TooLarge{};

  flow.take_undo_snapshot();
  const std::string shown_id = table_id(kept.id);
  const std::string key = random_uuid_v4();
  const std::uint64_t fields = table->rows.front().size();
  std::vector<ClipboardEntry> records;
  records.reserve(table->rows.size());
  for (std::size_t i = 0; i < table->rows.size(); ++i) {
    ClipboardEntry record =
        ClipboardEntry::make(kept.created_at, {Representation::plain_text(texts[i])});
    record.source = kept.source;
    record.record = RecordData{.table = shown_id,
                               .row = static_cast<std::uint32_t>(i + 1),
                               .of = static_cast<std::uint32_t>(n),
                               .names = table->names,
                               .fields = std::move(table->rows[i]),
                               .next = 0,
                               .to_redo = false,
                               .table_key = key};
    records.push_back(std::move(record));
  }
  const bool named = !table->names.empty();
  replace_copy(flow, *position, std::move(records));
  return keep_records::Kept{n, fields, named};
}

}  // namespace tavilune::core::records

// The records of tables as the application sees them: the proposal to keep a
// copy as records, the answer to keeping it, and the records board.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/item/record_data.h"
#include "core/records/keep_as_records.h"
#include "core/records/record_state.h"
#include "core/records/table_shape.h"

namespace tavilune::core {

using records::RecordStateKind;

struct TableProposal {
  std::uint32_t records = 0;
  std::uint32_t fields = 0;
  std::vector<std::string> names;  // empty: no names, every row is a record
  bool labelled = false;
  std::uint32_t lines = 0;
  std::uint32_t blank = 0;

  bool operator==(const TableProposal&) const = default;
};

namespace records_keep {
struct Kept {
  std::uint32_t records = 0;
  std::uint32_t fields = 0;
  bool named = false;
  bool operator==(const Kept&) const = default;
};
struct NoRoom {
  std::uint32_t records = 0;
  std::uint32_t room = 0;
  bool operator==(const NoRoom&) const = default;
};
// The refusals without counts are the Flow's own.
using records::keep_records::Locked;
using records::keep_records::NotATable;
using records::keep_records::TooLarge;
}  // namespace records_keep

using RecordsKeepKind =
    std::variant<records_keep::Kept, records_keep::NotATable, records_keep::Locked,
                 records_keep::NoRoom, records_keep::TooLarge>;

struct RecordFieldView {
  std::optional<std::string> name;
  std::string value;

  bool operator==(const RecordFieldView&) const = default;
};

struct RecordView {
  std::string id;
  std::uint32_t row = 0;
  std::uint32_t of = 0;
  std::uint32_t fields = 0;
  std::uint32_t next = 0;
  RecordStateKind state = RecordStateKind::Waiting;
  std::string title;
  std::string summary;

  bool operator==(const RecordView&) const = default;
};

struct RecordsView {
  std::vector<RecordView> records;
  std::vector<RecordFieldView> current;  // the fields of the record that is next
  std::uint32_t total = 0;
  std::uint32_t waiting = 0;
  std::uint32_t sent = 0;
  std::uint32_t skipped = 0;
  std::uint32_t to_redo = 0;

  bool operator==(const RecordsView&) const = default;
};

// Line feeds, carriage returns and tabs become spaces, then the preview cut.
std::string one_line_preview(std::string_view text);

TableProposal table_proposal(const records::TableShape& shape);
std::vector<RecordFieldView> fields_of(const RecordData& record);
RecordsView records_view_of(const FlowEngine& flow);

}  // namespace tavilune::core

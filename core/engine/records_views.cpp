// The records of tables as the application sees them: the proposal to keep a
// copy as records, the answer to keeping it, and the records board.
#include "core/engine/records_views.h"

#include "core/engine/low32.h"

#include <algorithm>

#include "core/engine/preview.h"
#include "core/records/record_text.h"

namespace tavilune::core {
namespace {

// The same number as the cut in truncate_preview, but set separately: changing one leaves the
// other as it was.
constexpr std::size_t kSummaryCharacters = 80;

}  // namespace

// Each break is replaced one for one, so "a\r\nb" keeps two spaces. Working on single bytes is
// sound because UTF-8 never uses these values inside a longer character.
std::string one_line_preview(std::string_view text) {
  std::string line(text);
  std::ranges::replace_if(
      line, [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
  return truncate_preview(line);
}

TableProposal table_proposal(const records::TableShape& shape) {
  TableProposal proposal{.records = low32(shape.records),
                         .fields = low32(shape.fields),
                         .names = {},
                         .labelled = shape.labelled,
                         .lines = low32(shape.lines),
                         .blank = low32(shape.blank)};
  // A shape without names leaves the list empty, which tells the application that every row is a
  // record.
  for (const std::string& name : shape.names) proposal.names.push_back(one_line_preview(name));
  return proposal;
}

std::vector<RecordFieldView> fields_of(const RecordData& record) {
  std::vector<RecordFieldView> views;
  views.reserve(record.fields.size());
  for (std::size_t i = 0; i < record.fields.size(); ++i) {
    std::optional<std::string> name = records::name_of(record, i);
    // A field without a name stays without one, rather than getting an empty name.
    if (name) name = one_line_preview(*name);
    views.push_back(RecordFieldView{std::move(name), one_line_preview(record.fields[i])});
  }
  return views;
}

// The tally, the list and the current record are read from the flow one after another, so it must
// not change during the call. The view owns its strings and can outlive the flow.
RecordsView records_view_of(const FlowEngine& flow) {
  const records::RecordsTally tally = records::records_tally(flow);
  RecordsView view{.records = {},
                   .current = {},
                   .total = low32(tally.total),
                   .waiting = low32(tally.waiting),
                   .sent = low32(tally.sent),
                   .skipped = low32(tally.skipped),
                   .to_redo = low32(tally.to_redo)};
  // Both pointers of a ref are followed unchecked, so records::records must give only copies that
  // carry a record.
  for (const records::RecordRef& ref : records::records(flow)) {
    const RecordData& record = *ref.record;
    view.records.push_back(RecordView{.id = ref.copy->id,
                                      .row = record.row,
                                      .of = record.of,
                                      .fields = low32(record.fields.size()),
                                      .next = record.next,
                                      .state = ref.state,
                                      .title = one_line_preview(records::title(record)),
                                      .summary = records::summary(record, kSummaryCharacters)});
  }
  // With no current record, the list of its fields stays empty.
  if (const ClipboardEntry* current = records::current_record(flow)) {
    view.current = fields_of(*current->record);
  }
  return view;
}

}  // namespace tavilune::core

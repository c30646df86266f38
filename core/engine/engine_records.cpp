// The engine's record methods: proposing and keeping a table as records, the
// records board, and the edits of a records run.
#include <utility>

#include "core/engine/incoming_conversions.h"
#include "base/overloaded.h"
#include "core/engine/tavilune_engine.h"
#include "core/records/keep_as_records.h"
#include "core/records/record_run.h"
#include "core/several/keep_as_items.h"

namespace tavilune::core {
namespace {

RecordsKeepKind to_records_keep(const records::KeepRecordsAnswer& answer) {
  using namespace records::keep_records;
  return std::visit(
      base::overloaded{
          [](const Kept& kept) -> RecordsKeepKind {
            return records_keep::Kept{static_cast<std::uint32_t>(kept.records),
                                      static_cast<std::uint32_t>(kept.fields), kept.named};
          },
          [](const NoRoom& no_room) -> RecordsKeepKind {
            return records_keep::NoRoom{static_cast<std::uint32_t>(no_room.records),
                                        static_cast<std::uint32_t>(no_room.room)};
          },
          [](const Locked&) -> RecordsKeepKind { return records_keep::Locked{}; },
          [](const TooLarge&) -> RecordsKeepKind { return records_keep::TooLarge{}; },
          [](const NotATable&) -> RecordsKeepKind { return records_keep::NotATable{}; }},
      answer);
}

}  // namespace

std::optional<TableProposal> TaviluneEngine::records_proposal(std::string id) {
  id = valid_text(std::move(id));
  return locked([&](Core& core) -> std::optional<TableProposal> {
    const std::optional<records::TableShape> shape = several::table_shape(core.flow, id);
    if (!shape) return std::nullopt;
    return table_proposal(*shape);
  });
}

RecordsKeepKind TaviluneEngine::records_keep(std::string id, bool first_row_names) {
  id = valid_text(std::move(id));
  return locked([&](Core& core) {
    core.session.disarm();
    return to_records_keep(records::keep_as_records(core.flow, id, first_row_names));
  });
}

RecordsView TaviluneEngine::records_view() {
  return locked([](Core& core) { return records_view_of(core.flow); });
}

std::vector<RecordFieldView> TaviluneEngine::record_fields(std::string id) {
  id = valid_text(std::move(id));
  return locked([&](Core& core) -> std::vector<RecordFieldView> {
    const ClipboardEntry* copy = core.flow.entry_by_id(id);
    if (copy == nullptr || !copy->record) return {};
    return fields_of(*copy->record);
  });
}

bool TaviluneEngine::records_redo(std::string id) {
  id = valid_text(std::move(id));
  return locked([&](Core& core) {
    core.session.disarm();
    return records::redo_record(core.flow, id);
  });
}

bool TaviluneEngine::records_skip(std::string id) {
  id = valid_text(std::move(id));
  return locked([&](Core& core) {
    core.session.disarm();
    return records::skip_record(core.flow, id);
  });
}

bool TaviluneEngine::records_flag(std::string id) {
  id = valid_text(std::move(id));
  return locked([&](Core& core) {
    core.session.disarm();
    return records::flag_record(core.flow, id);
  });
}

std::uint32_t TaviluneEngine::records_stop() {
  return locked([](Core& core) {
    core.session.disarm();
    return static_cast<std::uint32_t>(records::stop_records(core.flow));
  });
}

}  // namespace tavilune::core

// What the bar says while a records run lasts: the field the next ⌘V pastes,
// its place in the record and the record's in its table, and the tally at
// the run's end.
#include <variant>

#include "kit/Interface/notif_content.h"
#include "kit/Interface/notif_state.h"
#include "kit/Interface/record_words.h"
#include "kit/Interface/records_board.h"

namespace tavilune::kit {

// Builds the plain content first and changes it only for Next and AllPasted, so each other state
// reads the same with or without a records board.
NotifContent NotifContent::of(const NotifState& state, const NotifExtras& extras,
                              const RecordsBoard& records, bool repeats,
                              const platform::DataDetector* detector) {
  NotifContent content = of(state, extras);
  if (std::holds_alternative<NotifState::Next>(state.value))
    return content.naming(records, repeats, detector);
  if (const auto* all = std::get_if<NotifState::AllPasted>(&state.value))
    return content.tallying(records, all->count);
  return content;
}

NotifContent NotifContent::naming(const RecordsBoard& records, bool repeats,
                                  const platform::DataDetector* detector) const {
  if (!key || !itemID) return *this;
  const RecordFace* current = records.currentRecord();
  // A field item's id is reduced to its record's id before the comparison, so a copy that is not
  // of the current record keeps its own words.
  if (!current || records.current.empty() || RecordPlace::entry(*itemID) != current->id)
    return *this;
  const auto named = records.field(repeats);
  if (!named) return *this;
  const auto& [record, index, field] = *named;

  NotifContent c = *this;
  const bool blank = field.isBlank();
  const ItemKind detected = field.kind(detector);
  c.kind = detected;
  c.primary = field.title();
  c.cut = blank ? MiddleTruncation::Mode::end : kit::cut(detected);
  // The index counts from zero, so index 1 of a five-field record reads "2 of 5".
  c.count = Count{std::to_string(index + 1), " of " + std::to_string(record.fieldCount)};
  c.name = blank ? std::nullopt : field.name;
  // A reason already set, such as a remark, wins, and a key that is not armed gets none here; the
  // naming above still applies to both.
  if (*key == Key::armed && c.reason.empty()) {
    if (blank) {
      c.reason = runs(RecordWords::blank);
    } else if (record.of >= 2) {
      c.reason = {Run{index == 0 ? RecordWords::rowStarts(record.row, record.of)
                                 : RecordWords::row(record.row, record.of)}};
    }
  }
  return c;
}

NotifContent NotifContent::tallying(const RecordsBoard& records, int64_t copies) const {
  // With nothing skipped or to redo, the total must equal the pasted copies: 5 records against 6
  // copies leave the ordinary bar, while one skipped record lets the same 6 through.
  const bool over = records.total > 0 && records.waiting == 0 &&
                    (records.skipped > 0 || records.toRedo > 0 || records.total == copies);
  if (!over) return *this;
  NotifContent c = *this;
  c.primary = RecordWords::tally(records);
  c.reason = runs(RecordWords::over);
  return c;
}

}  // namespace tavilune::kit

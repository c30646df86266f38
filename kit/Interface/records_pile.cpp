#include "kit/Interface/records_pile.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "kit/Interface/record_words.h"

namespace tavilune::kit::RecordsPile {
namespace {

// The board's records by id, the first of two with one id winning, and the
// names of those to redo; built once per call so each list is walked once.
class Index {
 public:
  explicit Index(const RecordsBoard& board) {
    byID_.reserve(board.records.size());
    for (const auto& record : board.records) {
      byID_.try_emplace(record.id, &record);
      if (record.state == RecordState::toRedo) redo_.push_back(record.name());
    }
  }

  const RecordFace* find(const std::string& id) const {
    const auto found = byID_.find(id);
    return found == byID_.end() ? nullptr : found->second;
  }
  const std::vector<std::string>& redo() const { return redo_; }

  PileRecord recordOf(const RecordFace& face, std::optional<std::string> tail) const {
    return {.entry = face.id,
            .field = std::nullopt,
            .state = face.state,
            .row = face.row,
            .of = face.of,
            .fieldCount = face.fieldCount,
            .tail = std::move(tail),
            .summary = face.summary,
            .redo = redo_};
  }

  // The copy that holds the record, shown as the record's row.
  PileItem rowOf(PileItem copy, const RecordFace& face, std::optional<std::string> tail) const {
    copy.kind = ItemKind::table;
    copy.title = face.name();
    copy.isDone = face.state == RecordState::done;
    copy.canSplit = false;
    copy.record = recordOf(face, std::move(tail));
    return copy;
  }

  // A record that no copy stands for any more.
  PileItem rowAlone(const RecordFace& face) const {
    return {.id = face.id,
            .number = face.row,
            .kind = ItemKind::table,
            .title = face.name(),
            .isDone = face.state == RecordState::done,
            .canSplit = false,
            .record = recordOf(face, RecordWords::tail(face.state))};
  }

 private:
  std::unordered_map<std::string, const RecordFace*> byID_;
  std::vector<std::string> redo_;
};

PileItem fieldItem(const RecordFace& face, const RecordsBoard& board, std::size_t i,
                   const PileItem& next, const std::vector<std::string>& redo,
                   const platform::DataDetector* detector) {
  const RecordField& field = board.current[i];
  return {.id = RecordPlace::id(face.id, i),
          .number = static_cast<int64_t>(i) + 1,
          .kind = field.kind(detector),
          .title = field.title(),
          .app = next.app,
          .site = next.site,
          .isDone = false,
          .canSplit = false,
          .record = PileRecord{.entry = face.id,
                               .field = static_cast<int64_t>(i),
                               .state = RecordState::current,
                               .row = face.row,
                               .of = face.of,
                               .fieldCount = static_cast<int64_t>(board.current.size()),
                               .tail = field.name,
                               .summary = std::nullopt,
                               .redo = redo}};
}

}  // namespace

Told told(std::optional<PileItem> next, std::vector<PileItem> waiting, std::vector<PileItem> done,
          const RecordsBoard& board, const platform::DataDetector* detector) {
  if (board.records.empty()) return {std::move(next), std::move(waiting), std::move(done)};
  const Index index(board);

  bool first = true;
  for (auto& item : waiting) {
    const RecordFace* face = index.find(item.id);
    if (!face) continue;
    auto tail = first ? std::optional(RecordWords::values(face->fieldCount)) : std::nullopt;
    item = index.rowOf(std::move(item), *face, std::move(tail));
    first = false;
  }

  if (next) {
    if (const RecordFace* face = index.find(next->id)) {
      const RecordFace* current = board.currentRecord();
      if (current && current->id == face->id && !board.current.empty()) {
        const auto last = static_cast<int64_t>(board.current.size()) - 1;
        const auto k = static_cast<std::size_t>(std::clamp<int64_t>(current->next, 0, last));
        std::vector<PileItem> ahead;
        for (std::size_t i = k + 1; i < board.current.size(); ++i)
          ahead.push_back(fieldItem(*current, board, i, *next, index.redo(), detector));
        next = fieldItem(*current, board, k, *next, index.redo(), detector);
        waiting.insert(waiting.begin(), std::make_move_iterator(ahead.begin()),
                       std::make_move_iterator(ahead.end()));
      } else {
        next = index.rowOf(std::move(*next), *face, std::nullopt);
      }
    }
  }

  for (auto& item : done) {
    if (const RecordFace* face = index.find(item.id))
      item = index.rowOf(std::move(item), *face, RecordWords::tail(face->state));
  }

  if (!next && waiting.empty() && done.empty()) done.push_back(index.rowAlone(board.records.front()));
  return {std::move(next), std::move(waiting), std::move(done)};
}

std::optional<std::vector<PileRow>> rowsOnceOver(const RecordsBoard& board,
                                                 std::span<const PileItem> done) {
  if (board.records.empty()) return std::nullopt;
  const Index index(board);
  std::vector<PileRow> rows;
  for (const RecordState state : {RecordState::toRedo, RecordState::skipped, RecordState::done}) {
    for (const auto& face : board.records) {
      if (face.state == state) rows.emplace_back(index.rowAlone(face));
    }
  }
  for (const auto& item : done) {
    if (!item.record) rows.emplace_back(item);
  }
  return rows;
}

bool holdsAField(std::span<const PileRow> rows) {
  return std::any_of(rows.begin(), rows.end(), [](const PileRow& row) {
    const auto* item = row.item();
    return item && item->record && item->record->isField();
  });
}

}  // namespace tavilune::kit::RecordsPile

// The pile during and after a records run: copies that hold records become
// record rows, the current record shows its remaining fields one by one, and
// once nothing waits the pile shows what became of the run.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "kit/Interface/pile_item.h"
#include "kit/Interface/records_board.h"
#include "platform/data_detector.h"

namespace tavilune::kit::RecordsPile {

// The pile's next, waiting and done items as the run shows them.
struct Told {
  std::optional<PileItem> next{};
  std::vector<PileItem> waiting{};
  std::vector<PileItem> done{};
  friend bool operator==(const Told&, const Told&) = default;
};

// The items rewritten against the board; unchanged when it holds no record.
Told told(std::optional<PileItem> next, std::vector<PileItem> waiting, std::vector<PileItem> done,
          const RecordsBoard& board, const platform::DataDetector* detector);

// Once nothing waits: the records to redo, skipped and sent, then the plain
// copies done; none when the board holds no record.
std::optional<std::vector<PileRow>> rowsOnceOver(const RecordsBoard& board,
                                                 std::span<const PileItem> done);

// Some row holds a single copy that is a field of a record; decks never count.
bool holdsAField(std::span<const PileRow> rows);

}  // namespace tavilune::kit::RecordsPile

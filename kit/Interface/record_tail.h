// The small tag at the end of a record row: what became of the record, or
// the name of a field, with a check for a record sent and the redo sign for
// one to redo.
#pragma once

#include <optional>
#include <string>

#include "kit/Interface/pile_metrics.h"
#include "kit/Interface/records_board.h"
#include "ui/node.h"
#include "ui/text.h"

namespace tavilune::kit {

struct RecordTail {
  std::string words;
  std::optional<RecordState> state{};
  PileMetrics metrics = PileMetrics::standard();

  // The room the cards keep for the tag: its words and, for a record sent
  // or to redo, its glyph.
  static double width(const ui::TextMeasurer& measurer, const std::string& words,
                      std::optional<RecordState> state, const PileMetrics& metrics);

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const RecordTail&, const RecordTail&) = default;
};

}  // namespace tavilune::kit

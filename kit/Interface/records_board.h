// A records run as the application sees it: the records still in the Flow,
// the fields of the current one and the run's counts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavilune::kit {

enum class RecordState : uint8_t { waiting, current, done, skipped, toRedo };

std::optional<RecordState> recordStateFromRawValue(std::string_view raw);
std::string_view rawValue(RecordState state);

struct RecordField {
  // Present when the table gave names.
  std::optional<std::string> name{};
  std::string value;
  friend bool operator==(const RecordField&, const RecordField&) = default;
};

struct RecordFace {
  std::string id;
  // The record's row in its table, from 1, of `of` rows.
  int64_t row = 0;
  int64_t of = 0;
  int64_t fieldCount = 0;
  // Fields pasted so far, which is also the index of the next one.
  int64_t next = 0;
  RecordState state = RecordState::waiting;
  std::string title;
  std::string summary;
  friend bool operator==(const RecordFace&, const RecordFace&) = default;
};

struct RecordsBoard {
  std::vector<RecordFace> records{};
  // Every field of the current record; empty when none is current.
  std::vector<RecordField> current{};
  int64_t total = 0;
  int64_t waiting = 0;
  int64_t sent = 0;
  int64_t skipped = 0;
  int64_t toRedo = 0;
  friend bool operator==(const RecordsBoard&, const RecordsBoard&) = default;
};

}  // namespace tavilune::kit

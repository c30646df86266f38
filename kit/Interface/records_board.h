// A records run as the application sees it: the records still in the Flow,
// the fields of the current one and the run's counts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "kit/Interface/item_kind.h"
#include "platform/data_detector.h"

namespace tavilune::kit {

enum class RecordState : uint8_t { waiting, current, done, skipped, toRedo };
enum class CardAction;

std::optional<RecordState> recordStateFromRawValue(std::string_view raw);
std::string_view rawValue(RecordState state);

struct RecordField {
  // Present when the table gave names.
  std::optional<std::string> name{};
  std::string value;

  // Nothing but white space.
  bool isBlank() const;
  // The value as it is, or "Empty" for a blank one.
  std::string title() const;
  // `blank` for a blank value, otherwise what the value reads as.
  ItemKind kind(const platform::DataDetector* detector) const;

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

  // Without a summary, the title stands for it.
  static RecordFace make(std::string id, int64_t row, int64_t of, int64_t fieldCount, int64_t next,
                         RecordState state, std::string title,
                         std::optional<std::string> summary = std::nullopt);
  // The title, or "Empty" when there is none.
  std::string name() const;

  friend bool operator==(const RecordFace&, const RecordFace&) = default;
};

// The record a pile item stands for: a record row (no field) or one field
// of the current record. `row`, `of` and `fieldCount` are the face's.
struct PileRecord {
  std::string entry;
  // The field's index from 0; none for a record row.
  std::optional<int64_t> field{};
  RecordState state = RecordState::waiting;
  int64_t row = 0;
  int64_t of = 0;
  int64_t fieldCount = 0;
  std::optional<std::string> tail{};
  std::optional<std::string> summary{};
  // The names of the run's records to redo.
  std::vector<std::string> redo{};

  bool isField() const { return field.has_value(); }
  // The line shown where a copy shows where it came from.
  std::string line() const;
  // What its card offers, by its state alone.
  std::vector<CardAction> actions() const;

  friend bool operator==(const PileRecord&, const PileRecord&) = default;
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

  // Each count not given is counted from the records' states; the total,
  // when not given, is the sum of the four.
  static RecordsBoard counted(std::vector<RecordFace> records, std::vector<RecordField> current,
                              std::optional<int64_t> total = std::nullopt,
                              std::optional<int64_t> waiting = std::nullopt,
                              std::optional<int64_t> sent = std::nullopt,
                              std::optional<int64_t> skipped = std::nullopt,
                              std::optional<int64_t> toRedo = std::nullopt);

  // No run: a run whose records all left the Flow still has a total.
  bool isEmpty() const { return records.empty() && total == 0; }
  const RecordFace* currentRecord() const;
  // The record a pile item stands for: a record row or one of its fields.
  const RecordFace* record(std::string_view itemID) const;
  // The field the next ⌘V pastes, or the one just pasted when it `repeats`.
  std::optional<std::tuple<RecordFace, std::size_t, RecordField>> field(bool repeats) const;

  friend bool operator==(const RecordsBoard&, const RecordsBoard&) = default;
};

// How the pile names the fields of the current record: the record's entry id,
// U+001F and the field's index; only such ids hold that character.
namespace RecordPlace {

inline constexpr char separator = '\x1f';

std::string id(std::string_view entry, std::size_t field);
// The record's entry id inside an item id.
std::string_view entry(std::string_view itemID);
bool isField(std::string_view itemID);

}  // namespace RecordPlace

}  // namespace tavilune::kit

// The record states' raw values.
#include "kit/Interface/records_board.h"

#include <algorithm>
#include <array>

#include "kit/Interface/pile_commands.h"

namespace tavilune::kit {
namespace {

// Both conversions read this one table. A state added to the enum needs a row here, or rawValue()
// falls back to "waiting" and its own name is not recognised.
constexpr std::array<std::pair<RecordState, std::string_view>, 5> names = {{
    {RecordState::waiting, "waiting"},
    {RecordState::current, "current"},
    {RecordState::done, "done"},
    {RecordState::skipped, "skipped"},
    {RecordState::toRedo, "toRedo"},
}};

}  // namespace

// The match is exact, case included: "toredo" gives none.
std::optional<RecordState> recordStateFromRawValue(std::string_view raw) {
  for (const auto& [state, name] : names) {
    if (name == raw) return state;
  }
  return std::nullopt;
}

std::string_view rawValue(RecordState state) {
  for (const auto& [each, name] : names) {
    if (each == state) return name;
  }
  return "waiting";
}

// An empty value is blank too. Only these six characters count as white space, so a value holding
// just a no-break space is not blank.
bool RecordField::isBlank() const {
  return value.find_first_not_of(" \t\n\r\f\v") == std::string::npos;
}

std::string RecordField::title() const { return isBlank() ? std::string("Empty") : value; }

// Rests on isBlank() as title() does, so the "Empty" title for a blank value and ItemKind::blank
// go together.
ItemKind RecordField::kind(const platform::DataDetector* detector) const {
  return isBlank() ? ItemKind::blank : KindDetector::kind("text", value, detector);
}

RecordFace RecordFace::make(std::string id, int64_t row, int64_t of, int64_t fieldCount,
                            int64_t next, RecordState state, std::string title,
                            std::optional<std::string> summary) {
  // Has to be copied before `title` is moved below. A summary that is present but empty is kept as
  // it is.
  std::string shown = summary.value_or(title);
  return {.id = std::move(id),
          .row = row,
          .of = of,
          .fieldCount = fieldCount,
          .next = next,
          .state = state,
          .title = std::move(title),
          .summary = std::move(shown)};
}

// Only a title of no characters is replaced; unlike RecordField::title(), one of spaces stays.
std::string RecordFace::name() const { return title.empty() ? std::string("Empty") : title; }

RecordsBoard RecordsBoard::counted(std::vector<RecordFace> records,
                                   std::vector<RecordField> current, std::optional<int64_t> total,
                                   std::optional<int64_t> waiting, std::optional<int64_t> sent,
                                   std::optional<int64_t> skipped, std::optional<int64_t> toRedo) {
  // Holds `records` by reference, so every count must be taken before the vector is moved into the
  // board.
  auto inState = [&records](std::initializer_list<RecordState> states) {
    return static_cast<int64_t>(std::count_if(records.begin(), records.end(), [&](const auto& r) {
      return std::find(states.begin(), states.end(), r.state) != states.end();
    }));
  };
  RecordsBoard board{.records = {}, .current = std::move(current)};
  // The current record counts as waiting, as it is not finished yet.
  board.waiting = waiting.value_or(inState({RecordState::waiting, RecordState::current}));
  board.sent = sent.value_or(inState({RecordState::done}));
  board.skipped = skipped.value_or(inState({RecordState::skipped}));
  board.toRedo = toRedo.value_or(inState({RecordState::toRedo}));
  // Sums the counts as settled above, given ones included: a given `sent` of 3 and one waiting
  // record in the list make a total of 4.
  board.total = total.value_or(board.waiting + board.sent + board.skipped + board.toRedo);
  board.records = std::move(records);
  return board;
}

// The first match wins. The pointer leads into `records` and lasts only until that vector changes
// or goes away.
const RecordFace* RecordsBoard::currentRecord() const {
  for (const RecordFace& each : records) {
    if (each.state == RecordState::current) return &each;
  }
  return nullptr;
}

const RecordFace* RecordsBoard::record(std::string_view itemID) const {
  // Cuts a field's id back to its record's, so that rows and fields are looked up the same way.
  const std::string_view entry = RecordPlace::entry(itemID);
  for (const RecordFace& each : records) {
    if (each.id == entry) return &each;
  }
  return nullptr;
}

std::optional<std::tuple<RecordFace, std::size_t, RecordField>> RecordsBoard::field(
    bool repeats) const {
  const RecordFace* record = currentRecord();
  // An empty `current` must leave here: `last` would be -1, below the clamp's lower bound.
  if (!record || current.empty()) return std::nullopt;
  const int64_t last = static_cast<int64_t>(current.size()) - 1;
  // `next` counts the pasted fields, so the one just pasted is at `next` - 1. With 3 fields, a
  // `next` of 3 is held at index 2, and repeating at `next` 0 gives index 0, not -1.
  const int64_t index = std::clamp<int64_t>(repeats ? record->next - 1 : record->next, 0, last);
  return std::tuple{*record, static_cast<std::size_t>(index), current[index]};
}

namespace RecordPlace {

std::string id(std::string_view entry, std::size_t field) {
  return std::string(entry) + separator + std::to_string(field);
}

// A row's id has no separator: find() gives npos and the whole id is returned. The result is a
// view into `itemID` and must not outlive its characters.
std::string_view entry(std::string_view itemID) { return itemID.substr(0, itemID.find(separator)); }

bool isField(std::string_view itemID) { return itemID.find(separator) != std::string_view::npos; }

}  // namespace RecordPlace

// A field with tail "Email", index 1 of 5, in row 3 of 10 gives "Email · field 2 of 5 · row 3 of
// 10"; the record row itself gives "Row 3 of 10 · 5 values". A table of one row leaves the row
// part out.
std::string PileRecord::line() const {
  std::vector<std::string> parts;
  const std::string rowPhrase =
      "row " + std::to_string(row) + " of " + std::to_string(of);
  if (field) {
    if (tail) parts.push_back(*tail);
    parts.push_back("field " + std::to_string(*field + 1) + " of " + std::to_string(fieldCount));
    if (of >= 2) parts.push_back(rowPhrase);
  } else {
    // Swaps the phrase's first letter for a capital, as it opens the line here.
    if (of >= 2) parts.push_back("R" + rowPhrase.substr(1));
    parts.push_back(fieldCount == 1 ? std::string("1 value")
                                    : std::to_string(fieldCount) + " values");
  }
  // An empty field name is still a part of its own.
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) joined += " \u00b7 ";
    joined += parts[i];
  }
  return joined;
}

// Only a waiting record can be set as next; the three finished states share the return after the
// switch.
std::vector<CardAction> PileRecord::actions() const {
  switch (state) {
    case RecordState::waiting:
      return {CardAction::setAsNext, CardAction::skipRecord};
    case RecordState::current:
      return {CardAction::skipRecord};
    case RecordState::done:
    case RecordState::skipped:
    case RecordState::toRedo:
      break;
  }
  return {CardAction::redoRecord};
}

}  // namespace tavilune::kit

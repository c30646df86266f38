// The sentences of a records run.
#include "kit/Interface/record_words.h"

namespace tavilune::kit::RecordWords {

std::string noRoom(int64_t records, int64_t room) {
  return "The table has " + std::to_string(records) + " rows, and the Flow has room for " +
         std::to_string(room) + ".";
}

std::string records(int64_t count) {
  return count == 1 ? std::string("1 record") : std::to_string(count) + " records";
}

std::string values(int64_t count) {
  return count == 1 ? std::string("1 value") : std::to_string(count) + " values";
}

std::string rowStarts(int64_t row, int64_t of) {
  return "Row " + std::to_string(row) + " of " + std::to_string(of) + " starts here.";
}

std::string row(int64_t row, int64_t of) {
  return "Row " + std::to_string(row) + " of " + std::to_string(of) + ".";
}

// With no default case, a compiler that checks enum switches can point out a state added later.
std::optional<std::string> tail(RecordState state) {
  switch (state) {
    case RecordState::done: return "Sent";
    case RecordState::skipped: return "Skipped";
    case RecordState::toRedo: return "To redo";
    case RecordState::waiting:
    case RecordState::current: break;
  }
  return std::nullopt;
}

// Reads the board's counts and never names the waiting ones. With nothing skipped or to redo it
// speaks of `total`, not of `sent`, so it holds only for a run with nothing left waiting.
std::string tally(const RecordsBoard& board) {
  if (board.skipped == 0 && board.toRedo == 0) {
    return board.total == 1 ? std::string("1 record sent")
                            : "All " + std::to_string(board.total) + " records sent";
  }
  std::string parts;
  // Leaves out zero counts and sets a comma only after an earlier part: 3 sent, 0 skipped and 1 to
  // redo of 4 give "4 records: 3 sent, 1 to redo".
  const auto add = [&parts](int64_t count, std::string_view what) {
    if (count <= 0) return;
    if (!parts.empty()) parts += ", ";
    parts += std::to_string(count) + " " + std::string(what);
  };
  add(board.sent, "sent");
  add(board.skipped, "skipped");
  add(board.toRedo, "to redo");
  return records(board.total) + ": " + parts;
}

}  // namespace tavilune::kit::RecordWords

namespace tavilune::kit::RecordWords {
namespace {

std::string counted(int64_t n, std::string_view one, std::string_view many) {
  return n == 1 ? "1 " + std::string(one) : std::to_string(n) + " " + std::string(many);
}

// Empty parts at the front vanish without a separator; an empty part after a filled one still gets
// one.
std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const auto& part : parts) {
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

constexpr std::string_view dot = " \u00b7 ";

// The parts of a run whose records are all done, skipped or to redo.
std::string settled(std::span<const PileItem* const> items, int64_t plain) {
  int64_t toRedo = 0, skipped = 0, sent = 0;
  for (const PileItem* item : items) {
    // Items without a record are already counted in `plain`.
    if (!item->record || item->record->isField()) continue;
    switch (item->record->state) {
      case RecordState::toRedo: ++toRedo; break;
      case RecordState::skipped: ++skipped; break;
      case RecordState::done: ++sent; break;
      default: break;
    }
  }
  std::vector<std::string> parts;
  if (toRedo > 0) parts.push_back(std::to_string(toRedo) + " to redo");
  if (skipped > 0) parts.push_back(std::to_string(skipped) + " skipped");
  if (sent > 0) parts.push_back(std::to_string(sent) + " sent");
  if (plain > 0) parts.push_back(counted(plain, "copy", "copies"));
  // One outcome standing alone loses its number: the search passes the digits and the space, so "3
  // sent" becomes "sent". Beside copies the number stays, as in "3 sent · 1 copy".
  if (parts.size() == 1 && plain == 0) {
    const auto words = parts.front().find_first_not_of("0123456789 ");
    return parts.front().substr(words == std::string::npos ? parts.front().size() : words);
  }
  return joined(parts, dot);
}

}  // namespace

// Collects pointers into `items`, valid for this call, and hands them to the overload below, so
// that both give the same text.
std::optional<std::string> far(std::span<const PileItem> items, int64_t names) {
  std::vector<const PileItem*> held;
  held.reserve(items.size());
  for (const auto& item : items) held.push_back(&item);
  return far(held, names);
}

// One pass finds the fields and the open records; the plain copies are what remains. Two fields,
// two waiting records titled A and B and one copy, with `names` 1, give "2 more fields · 2 records
// · A… · 1 copy".
std::optional<std::string> far(std::span<const PileItem* const> items, int64_t names) {
  int64_t bearing = 0, fields = 0;
  std::vector<const PileItem*> open;
  const PileRecord* firstRecord = nullptr;
  for (const PileItem* item : items) {
    if (!item->record) continue;
    ++bearing;
    // Only this record's `redo` is read below. It lists the names for the whole run, so any record
    // of the run is expected to carry the same list.
    if (!firstRecord) firstRecord = &*item->record;
    if (item->record->isField()) {
      ++fields;
    } else if (item->record->state == RecordState::waiting ||
               item->record->state == RecordState::current) {
      open.push_back(item);
    }
  }
  if (bearing == 0) return std::nullopt;
  const int64_t plain = static_cast<int64_t>(items.size()) - bearing;
  // Once a field or an open record is present, the done, skipped and toRedo records among `items`
  // get no count of their own.
  if (open.empty() && fields == 0) return settled(items, plain);

  // A negative `names` becomes 0 before the cast, which would otherwise turn it into a huge limit.
  const auto shown = static_cast<std::size_t>(std::max<int64_t>(names, 0));
  std::vector<std::string> parts;
  if (fields > 0) parts.push_back(counted(fields, "more field", "more fields"));
  if (!open.empty()) {
    const auto records = static_cast<int64_t>(open.size());
    // As in settled(), records standing alone go without a number.
    if (fields == 0 && plain == 0) {
      parts.emplace_back(records == 1 ? "record" : "records");
    } else {
      parts.push_back(counted(records, "record", "records"));
    }
    // Names to redo take the place of the open records' titles. Either list is cut at `shown`,
    // with an ellipsis when something was left out; with `names` 0 only the ellipsis stands for
    // the titles.
    const auto& redo = firstRecord->redo;
    if (redo.empty()) {
      std::vector<std::string> titles;
      for (std::size_t i = 0; i < open.size() && i < shown; ++i) titles.push_back(open[i]->title);
      parts.push_back(joined(titles, dot) + (open.size() > shown ? "\u2026" : ""));
    } else {
      // The smaller of the two sizes keeps the end iterator inside `redo`.
      std::vector<std::string> named(redo.begin(),
                                     redo.begin() + static_cast<std::ptrdiff_t>(
                                                        std::min(shown, redo.size())));
      parts.push_back(std::to_string(redo.size()) + " to redo: " + joined(named, ", ") +
                      (redo.size() > shown ? "\u2026" : ""));
    }
  }
  if (plain > 0) parts.push_back(counted(plain, "copy", "copies"));
  return joined(parts, dot);
}

}  // namespace tavilune::kit::RecordWords

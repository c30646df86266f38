/*
 * Decides how cells are arranged, trimmed to a limited space and sent, and writes values as a text
 * block for a spreadsheet. make() settles the direction and bounds `perRow`; columns() derives the
 * row width from them, landing() cuts the cells by that width, and shown() trims the result. These
 * are worked out on each call, so they follow later changes by choose() and step().
 */
#include "kit/Interface/forward_chooser.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tavilune::kit {
namespace {

struct Named {
  FillDirection direction;
  std::string_view raw;
  std::string_view title;
};

// Must stay in the order of the enumerators: named() uses the enum value as the index, so a
// swapped entry would give a direction another's names.
constexpr std::array<Named, 3> directions = {{
    {FillDirection::across, "across", "Across"},
    {FillDirection::down, "down", "Down"},
    {FillDirection::grid, "grid", "Grid"},
}};

const Named& named(FillDirection direction) {
  return directions[static_cast<std::size_t>(direction)];
}

}  // namespace

std::string_view rawValue(FillDirection direction) {
  return named(direction).raw;
}

std::string_view title(FillDirection direction) {
  return named(direction).title;
}

std::optional<FillDirection> fillDirectionFromRaw(std::string_view raw) {
  for (const auto& each : directions) {
    if (each.raw == raw) return each.direction;
  }
  return std::nullopt;
}

std::string_view rawValue(ForwardTarget target) {
  return target == ForwardTarget::sheet ? "sheet" : "fields";
}

std::string_view rawValue(ForwardChooser::How how) {
  switch (how) {
    case ForwardChooser::How::onePaste: return "onePaste";
    case ForwardChooser::How::tabBetween: return "tabBetween";
    case ForwardChooser::How::needsASheet: return "needsASheet";
  }
  return "tabBetween";
}

bool isSheetApplication(std::string_view bundleID) {
  return bundleID == "com.apple.iWork.Numbers" || bundleID == "com.microsoft.Excel";
}

// A missing identifier counts as fields; the test for it comes first, so an empty optional is not
// dereferenced.
ForwardTarget forwardTargetOf(const std::optional<std::string>& bundleID) {
  return bundleID && isSheetApplication(*bundleID) ? ForwardTarget::sheet
                                                   : ForwardTarget::fields;
}

// The values follow the order of the struct's fields, as aggregate initialisation requires. A
// `perRow` of 0 becomes 2, and 9 becomes 6.
ForwardChooser ForwardChooser::make(std::vector<Cell> cells, FillDirection direction,
                                    int64_t perRow, int64_t passedOver, ForwardTarget target,
                                    std::optional<Record> record) {
  return {record ? FillDirection::across : direction,
          std::clamp(perRow, fewestPerRow, mostPerRow),
          std::move(cells),
          passedOver,
          target,
          record};
}

// The record is tested before the target, so the rest of a record is sent with tabs between even
// into a spreadsheet.
ForwardChooser::How ForwardChooser::how() const {
  if (record) return How::tabBetween;
  if (target == ForwardTarget::sheet) return How::onePaste;
  return direction == FillDirection::across ? How::tabBetween : How::needsASheet;
}

// The result is at least 1, even without cells, because landing() advances by it and would not end
// with 0. A grid is no wider than its cells: 3 cells at 4 per row give 3 columns.
int64_t ForwardChooser::columns() const {
  switch (direction) {
    case FillDirection::across:
      return std::max<int64_t>(count(), 1);
    case FillDirection::down:
      return 1;
    case FillDirection::grid: {
      const int64_t least = std::min(count(), perRow);
      return least < 2 ? 1 : least;
    }
  }
  return 1;
}

std::vector<std::vector<ForwardChooser::Cell>> ForwardChooser::landing() const {
  std::vector<std::vector<Cell>> rows;
  const auto width = static_cast<std::size_t>(columns());
  for (std::size_t at = 0; at < cells.size(); at += width) {
    const auto end = std::min(cells.size(), at + width);
    rows.emplace_back(cells.begin() + static_cast<std::ptrdiff_t>(at),
                      cells.begin() + static_cast<std::ptrdiff_t>(end));
  }
  return rows;
}

// Works on its own copy from landing(), so rows can be cut and moved out. Ten cells at 3 per row,
// shown in 3 rows of up to 6, take 9 places; the last is given up, leaving 8 cells and `more` at
// 2. A last row of one cell stays in the result as an empty row.
ForwardChooser::Shown ForwardChooser::shown(int64_t rows, int64_t columns) const {
  Shown result;
  auto all = landing();
  const auto taking = std::min<std::size_t>(all.size(), static_cast<std::size_t>(
                                                             std::max<int64_t>(rows, 0)));
  const auto width = static_cast<std::size_t>(std::max<int64_t>(columns, 0));
  int64_t taken = 0;
  for (std::size_t i = 0; i < taking; ++i) {
    auto& row = all[i];
    if (row.size() > width) row.resize(width);
    taken += static_cast<int64_t>(row.size());
    result.rows.push_back(std::move(row));
  }
  // With no place in the last row to give up, the count has nowhere to show.
  if (!result.rows.empty() && taken < count() && !result.rows.back().empty()) {
    result.rows.back().pop_back();
    --taken;
  }
  result.more = count() - taken;
  return result;
}

void ForwardChooser::choose(FillDirection chosen) {
  if (!record) direction = chosen;
}

bool ForwardChooser::canHaveFewer() const {
  return direction == FillDirection::grid && perRow >= fewestPerRow + 1;
}

bool ForwardChooser::canHaveMore() const {
  return direction == FillDirection::grid && perRow < mostPerRow;
}

void ForwardChooser::step(int64_t by) {
  if (direction != FillDirection::grid) return;
  perRow = std::clamp(perRow + by, fewestPerRow, mostPerRow);
}

namespace ForwardSheet {

namespace {

bool breaksTheBlock(std::string_view text) {
  for (const char c : text) {
    if (c == '\t' || c == '\n' || c == '\r' || c == '"') return true;
  }
  return false;
}

// Appends the cell's text, quoted when it holds what would break the block.
void appendCell(std::string& block, std::string_view text) {
  if (!breaksTheBlock(text)) {
    block.append(text);
    return;
  }
  block += '"';
  // Each pass copies up to and including the next double quote, then adds a second one: a"b
  // becomes "a""b". The last pass copies the remainder.
  for (std::size_t at = 0;;) {
    const std::size_t quote = text.find('"', at);
    block.append(text.substr(at, quote == std::string_view::npos ? quote : quote + 1 - at));
    if (quote == std::string_view::npos) break;
    block += '"';
    at = quote + 1;
  }
  block += '"';
}

}  // namespace

std::string cell(std::string_view text) {
  std::string quoted;
  appendCell(quoted, text);
  return quoted;
}

std::string text(const std::vector<std::string>& values, int64_t columns) {
  // A width below 1 is raised to 1, as `i % width` would otherwise divide by zero.
  const auto width = static_cast<std::size_t>(std::max<int64_t>(columns, 1));
  // Counts a separator per value and two enclosing quotes; doubled quotes inside a value are not
  // counted, and the string grows if they exceed the reserve.
  std::size_t size = values.size();
  for (const auto& value : values) size += value.size() + 2;
  std::string block;
  block.reserve(size);
  for (std::size_t i = 0; i < values.size(); ++i) {
    // At width 2, value 1 follows a tab and value 2 a line feed, giving "a\tb\nc" without a
    // trailing break.
    if (i > 0) block += i % width == 0 ? '\n' : '\t';
    appendCell(block, values[i]);
  }
  return block;
}

}  // namespace ForwardSheet

}  // namespace tavilune::kit

// The Fill Forward chooser as the pile carries it: the direction, the cells
// per row, the cells to fill and what the front application is; what a
// press in its head means; and the measures of its layout.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavilune::kit {

enum class FillDirection { across, down, grid };

std::string_view rawValue(FillDirection direction);
std::optional<FillDirection> fillDirectionFromRaw(std::string_view raw);
std::string_view title(FillDirection direction);

// A spreadsheet takes the cells in one paste; other applications field by field.
enum class ForwardTarget { sheet, fields };

std::string_view rawValue(ForwardTarget target);
// The spreadsheet applications, matched exactly, case included.
bool isSheetApplication(std::string_view bundleID);
ForwardTarget forwardTargetOf(const std::optional<std::string>& bundleID);

// The two pieces of the chooser in the pile.
enum class ForwardPart { head, land };

struct ForwardHit {
  struct Direction {
    FillDirection direction;
    friend bool operator==(const Direction&, const Direction&) = default;
  };
  struct Fewer {
    friend bool operator==(const Fewer&, const Fewer&) = default;
  };
  struct More {
    friend bool operator==(const More&, const More&) = default;
  };
  std::variant<Direction, Fewer, More> value;
  friend bool operator==(const ForwardHit&, const ForwardHit&) = default;
};

struct ForwardChooser {
  struct Cell {
    // The copy's place in the Flow, or the field's in the record.
    int64_t number = 0;
    std::string title;
    friend bool operator==(const Cell&, const Cell&) = default;
  };
  struct Record {
    int64_t row = 0;
    int64_t of = 0;
    friend bool operator==(const Record&, const Record&) = default;
  };

  // How the fill is sent.
  enum class How { onePaste, tabBetween, needsASheet };

  static constexpr int64_t fewestPerRow = 2;
  static constexpr int64_t mostPerRow = 6;

  FillDirection direction = FillDirection::across;
  int64_t perRow = fewestPerRow;
  std::vector<Cell> cells{};
  // Waiting copies left aside because they are not text.
  int64_t passedOver = 0;
  ForwardTarget target = ForwardTarget::fields;
  // Present while the rest of a record is filled.
  std::optional<Record> record{};

  // A record is always filled across; `perRow` is kept within 2…6.
  static ForwardChooser make(std::vector<Cell> cells, FillDirection direction, int64_t perRow,
                             int64_t passedOver, ForwardTarget target,
                             std::optional<Record> record);

  int64_t count() const { return static_cast<int64_t>(cells.size()); }
  bool offersShapes() const { return !record.has_value(); }
  How how() const;
  int64_t columns() const;
  // The cells cut into rows of `columns()`; the last row may be shorter.
  std::vector<std::vector<Cell>> landing() const;

  // What a land of `rows` by `columns` can show; when cells are left out,
  // the last shown place gives way to their count.
  struct Shown {
    std::vector<std::vector<Cell>> rows{};
    int64_t more = 0;
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  Shown shown(int64_t rows, int64_t columns) const;

  // Only while no record is filled.
  void choose(FillDirection chosen);
  bool canHaveFewer() const;
  bool canHaveMore() const;
  // Grid only: `perRow` moves by `step`, kept within 2…6.
  void step(int64_t by);

  friend bool operator==(const ForwardChooser&, const ForwardChooser&) = default;
};

// The case name, as journalled.
std::string_view rawValue(ForwardChooser::How how);

// The one-paste block for a spreadsheet: cells joined by a tab, rows by a
// line feed; a cell holding a tab, line break or double quote is quoted.
namespace ForwardSheet {
std::string cell(std::string_view text);
std::string text(const std::vector<std::string>& values, int64_t columns);
}  // namespace ForwardSheet

namespace ForwardLayout {

// The chooser's measures, in points.
struct Metrics {
  double headHeight = 32;
  double headGap = 7;
  double landGap = 5;
  double landTop = 10;
  double landBottom = 11;
  double landPadding = 12;
  double cellHeight = 26;
  double cellGap = 7;
  double cellSpacing = 12;
  double cellRadius = 7;
  double landRadius = 16;
  double segmentPadding = 11;
  double segmentHeight = 24;
  double stepButton = 22;
  double stepGap = 8;
  double trailing = 5;
  double inset = 7;
  double type = 12;
  friend bool operator==(const Metrics&, const Metrics&) = default;
};

}  // namespace ForwardLayout

}  // namespace tavilune::kit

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

}  // namespace tavilune::kit

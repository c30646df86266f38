// The record states' raw values.
#include "kit/Interface/records_board.h"

#include <array>

namespace tavilune::kit {
namespace {

constexpr std::array<std::pair<RecordState, std::string_view>, 5> names = {{
    {RecordState::waiting, "waiting"},
    {RecordState::current, "current"},
    {RecordState::done, "done"},
    {RecordState::skipped, "skipped"},
    {RecordState::toRedo, "toRedo"},
}};

}  // namespace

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

}  // namespace tavilune::kit

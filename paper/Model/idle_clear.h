// How long a Flow nobody uses is kept before it is cleared: a number of
// seconds, or never.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavilune::paper {

struct IdleClear {
  std::optional<int64_t> seconds{};  // none: never

  // 15 minutes, 1 hour, 4 hours, 1 day, then never: the choices offered.
  static const std::vector<IdleClear>& standard();
  // In whole minutes, hours or days, the remainder dropped; "Never" without seconds.
  std::string title() const;

  friend bool operator==(const IdleClear&, const IdleClear&) = default;
};

}  // namespace tavilune::paper

template <>
struct std::hash<tavilune::paper::IdleClear> {
  std::size_t operator()(const tavilune::paper::IdleClear& clear) const noexcept {
    return std::hash<std::optional<int64_t>>{}(clear.seconds);
  }
};

// Where a copy was made: the application, its display name and the page.
// The core carries these texts and never interprets them.
#pragma once

#include <optional>
#include <string>

namespace tavilune::core {

struct Source {
  std::string app;
  std::string name;
  std::optional<std::string> page;

  bool operator==(const Source&) const = default;
};

}  // namespace tavilune::core

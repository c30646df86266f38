// The texts a capture adds to the Flow, in order: one per table, one per
// line of free text, one per cell outside a table.
#pragma once

#include <string>
#include <vector>

namespace tavilune::kit {

struct Captured {
  std::vector<std::string> copies{};
  int tables = 0;  // how many of the copies are whole tables
  friend bool operator==(const Captured&, const Captured&) = default;
};

}  // namespace tavilune::kit

// The order of a destination run: the assignments it is given, sorted into
// the Flow's order, with the items no longer waiting left out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavilune::core {

class FlowEngine;

// One waiting item and the field it goes to, as a run is given them.
struct Assignment {
  std::string entry_id;
  std::string destination_id;

  bool operator==(const Assignment&) const = default;
};

struct PlanStep {
  std::string entry_id;
  std::string destination_id;
  std::uint64_t assignment = 0;      // 0-based position in the list given to the run
  std::uint64_t original_index = 0;  // 1-based place among all those given, in Flow order

  bool operator==(const PlanStep&) const = default;
};

// Sorts the assignments stably by their item's place in the Flow (items not
// in the Flow last) and makes a step of each item that still waits. Every
// assignment is counted, so original_index keeps its place in the sequence.
std::vector<PlanStep> plan(const FlowEngine& flow, const std::vector<Assignment>& assignments);

}  // namespace tavilune::core

// The order of a destination run: the assignments it is given, sorted into
// the Flow's order, with the items no longer waiting left out.
#include "core/destinations/destination_plan.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "base/check.h"
#include "core/flow/flow_engine.h"

namespace tavilune::core {

std::vector<PlanStep> plan(const FlowEngine& flow, const std::vector<Assignment>& assignments) {
  struct Placed {
    std::uint64_t assignment;
    std::optional<std::uint64_t> position;
  };
  std::vector<Placed> placed;
  placed.reserve(assignments.size());
  for (std::uint64_t i = 0; i < assignments.size(); ++i) {
    placed.push_back({i, flow.position_of(assignments[i].entry_id)});
  }
  // An item not in the Flow sorts after every item that is.
  static constexpr auto kAbsent = std::numeric_limits<std::uint64_t>::max();
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    return a.position.value_or(kAbsent) < b.position.value_or(kAbsent);
  });

  std::vector<PlanStep> steps;
  std::uint64_t count = 0;
  for (const Placed& p : placed) {
    ++count;
    if (!p.position || !flow.is_waiting(*p.position)) continue;
    TAVILUNE_CHECK(p.assignment < assignments.size());
    const Assignment& given = assignments[p.assignment];
    steps.push_back({given.entry_id, given.destination_id, p.assignment, count});
  }
  return steps;
}

}  // namespace tavilune::core

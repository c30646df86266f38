// The elements one walk of a tree has visited, by identity: an application
// may list an element under two parents, or an ancestor among its own
// children, and a walk that visits each element once goes round no cycle.
#pragma once

#include <cstdint>
#include <set>
#include <utility>

#include "platform/accessibility.h"

namespace tavilune::app {

class VisitedElements {
 public:
  // True the first time an element is offered, false every time after.
  bool firstVisit(const platform::AXElement& element) { return seen_.emplace(element.pid, element.id).second; }

 private:
  std::set<std::pair<int32_t, uint64_t>> seen_;
};

}  // namespace tavilune::app

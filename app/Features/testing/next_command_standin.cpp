// Forgetting ends the stand-in's hand-over as it ends the real one's.
#include "app/Features/testing/next_command_standin.h"

namespace tavilune::app {

void NextCommandStandIn::forget() {
  calls.add("forget");
  handed.reset();
}

std::optional<std::string> NextCommandStandIn::handedID() const {
  return handed;
}

}  // namespace tavilune::app

// The unexpected failure an engine call reports when an invariant of the core
// broke inside it; the engine it came from cannot be used any more.
#pragma once

#include <stdexcept>
#include <string>

namespace tavilune::core {

class EngineFailure : public std::runtime_error {
 public:
  explicit EngineFailure(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tavilune::core

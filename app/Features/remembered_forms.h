// The remembered forms: the composition root only creates them; they follow
// the Flow, Destination Mode and the front application by themselves.
#pragma once

namespace tavilune::app {

class RememberedForms {
 public:
  virtual ~RememberedForms() = default;
};

}  // namespace tavilune::app

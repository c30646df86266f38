// Tells accessibility what a running form shows: everything, after its
// tree or windows changed, or only what keys and focus change; and how the
// application answers the switches that make it publish its tree.
#pragma once

#include <cstdint>

#include "platform/sim/accessibility.h"
#include "platform/sim/form_tree.h"
#include "platform/sim/text_app_types.h"

namespace tavilune::platform::sim {

class FormPublisher {
 public:
  // Without accessibility nothing is published.
  explicit FormPublisher(Accessibility* accessibility);

  void publishAll(const TextApp& app, const FormTree& tree);
  void publishState(const TextApp& app, const FormTree& tree);
  void putSwitch(int32_t pid, const char* name, TextAppSwitch value, bool refuses);

 private:
  Accessibility* accessibility_;
};

}  // namespace tavilune::platform::sim

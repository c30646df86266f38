// Where hosted views get the platform's controls from: a factory the window
// that shows the tree sets in the environment.
#pragma once

#include <memory>

#include "platform/pop_up_button.h"

namespace tavilune::ui {

struct ViewFactoryKey {
  using Value = std::shared_ptr<platform::ViewFactory>;
  static Value defaultValue() { return nullptr; }
};

}  // namespace tavilune::ui

// What the application shell uses of Paste What Fits.
#pragma once

#include <string>

#include "platform/task.h"

namespace tavilune::app {

class PasteWhatFits {
 public:
  virtual ~PasteWhatFits() = default;
  // Proposes the copy that fits the focused field; `source` is journalled.
  virtual platform::Task<> run(std::string source) = 0;
};

}  // namespace tavilune::app

// What one reading of a form cost.
#pragma once

namespace tavilune::kit {

struct FormReadStats {
  int elements = 0;      // accessibility elements the reading went through
  int milliseconds = 0;  // whole milliseconds, truncated
  friend bool operator==(const FormReadStats&, const FormReadStats&) = default;
};

}  // namespace tavilune::kit

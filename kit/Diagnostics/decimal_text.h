// Numbers written the way the journal and the diagnostics print them: the
// shortest decimal that reads back to the same double, always with a fraction.
#pragma once

#include <string>

namespace tavilune::kit {

// 0.25 -> "0.25", 2 -> "2.0", 1e5 -> "100000.0", 1e-4 -> "0.0001".
std::string decimalText(double value);
// A float reads back as a float: 0.1f -> "0.1".
std::string decimalText(float value);

}  // namespace tavilune::kit

// The process's resident memory as the system counts it, and its high-water
// mark, which a benchmark can reset to measure the peak of one step.
#pragma once

#include <cstdint>
#include <optional>

namespace tavilune::bench {

// Bytes resident now; none where the system does not say.
std::optional<int64_t> residentBytes();
// The highest resident bytes since the process started or the last reset.
std::optional<int64_t> peakResidentBytes();
// Starts the high-water mark again from what is resident now.
bool resetPeakResident();

}  // namespace tavilune::bench

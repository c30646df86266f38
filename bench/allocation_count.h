// Allocations counted by the benchmark executable's replacement of operator
// new, so a benchmark can say how many its own loop made.
#pragma once

#include <cstdint>

namespace tavilune::bench {

// Every allocation of the process so far.
int64_t allocationsInProcess();
// The allocations made on the calling thread so far.
int64_t allocationsOnThisThread();

}  // namespace tavilune::bench

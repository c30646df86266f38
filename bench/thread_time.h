// The calling thread's CPU time, for benchmarks that time a short body by
// hand: other work on a busy machine does not count in it.
#pragma once

namespace tavilune::bench {

double threadCpuNanoseconds();

}  // namespace tavilune::bench

/*
 * Reads the POSIX per-thread CPU clock as one nanosecond count.
 */
#include "bench/thread_time.h"

#include <ctime>

namespace tavilune::bench {

double threadCpuNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  // So 2 s and 5 ns give 2000000005.
  return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

}  // namespace tavilune::bench

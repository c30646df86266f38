/*
 * Prints the broken condition and its place to stderr, flushes, then aborts without running
 * destructors or exit handlers.
 */
#include "base/check.h"

#include <cstdio>
#include <cstdlib>

namespace tavilune::base {

void check_failed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "tavilune: invariant broken at %s:%d: %s\n", file, line, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace tavilune::base

// Stops the process when an invariant is broken. A broken
// invariant means the state can no longer be trusted, so nothing is saved.
#pragma once

namespace tavilune::base {

[[noreturn]] void check_failed(const char* condition, const char* file, int line);

}  // namespace tavilune::base

#define TAVILUNE_CHECK(condition)                                                     \
  do {                                                                                \
    if (!(condition)) ::tavilune::base::check_failed(#condition, __FILE__, __LINE__); \
  } while (false)

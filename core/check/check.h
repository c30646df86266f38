// Stops the process when an invariant of the core is broken. A broken
// invariant means the state can no longer be trusted, so nothing is saved.
#pragma once

namespace tavilune::core {

[[noreturn]] void check_failed(const char* condition, const char* file, int line);

}  // namespace tavilune::core

#define TAVILUNE_CHECK(condition)                                                     \
  do {                                                                                \
    if (!(condition)) ::tavilune::core::check_failed(#condition, __FILE__, __LINE__); \
  } while (false)

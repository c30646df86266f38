// Stops the process when an invariant is broken. A broken
// invariant means the state can no longer be trusted, so nothing is saved.
#pragma once

namespace tavilune::base {

[[noreturn]] void check_failed(const char* condition, const char* file, int line);

}  // namespace tavilune::base

namespace tavilune::base {

// The service a constructor was given, which it cannot do without.
template <class T>
T& required(T* given) {
  if (given == nullptr) check_failed("a required service was given", __FILE__, __LINE__);
  return *given;
}

}  // namespace tavilune::base

#define TAVILUNE_CHECK(condition)                                                     \
  do {                                                                                \
    if (!(condition)) ::tavilune::base::check_failed(#condition, __FILE__, __LINE__); \
  } while (false)

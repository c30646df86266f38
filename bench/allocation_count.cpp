#include "bench/allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<int64_t> inProcess{0};
thread_local int64_t onThisThread = 0;

}  // namespace

namespace tavilune::bench {

int64_t allocationsInProcess() { return inProcess.load(std::memory_order_relaxed); }
int64_t allocationsOnThisThread() { return onThisThread; }

}  // namespace tavilune::bench

// The replacements pair malloc with free, which the compiler cannot see across
// the replaced operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  inProcess.fetch_add(1, std::memory_order_relaxed);
  ++onThisThread;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

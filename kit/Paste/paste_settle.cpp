/*
 * Stamps the moment of a paste and works out, or sleeps through, what is left of the settle time
 * after it. The lock covers only the stamp and is not held while sleeping, so another thread can
 * stamp or reset meanwhile.
 */
#include "kit/Paste/paste_settle.h"

#include <algorithm>

#include "base/check.h"

namespace tavilune::kit {

PasteSettle::PasteSettle(Clock clock, Sleeper sleeper)
    : clock_(std::move(clock)), sleeper_(std::move(sleeper)) {
  TAVILUNE_CHECK(clock_ && sleeper_);
}

void PasteSettle::markDispatched() {
  std::lock_guard guard(lock_);
  dispatchedAt_ = clock_();
}

void PasteSettle::reset() {
  std::lock_guard guard(lock_);
  dispatchedAt_.reset();
}

std::optional<uint64_t> PasteSettle::dispatchedAt() const {
  std::lock_guard guard(lock_);
  return dispatchedAt_;
}

int64_t PasteSettle::rest(int64_t settleMs, std::optional<uint64_t> dispatchedAt, uint64_t now) {
  if (settleMs < 1 || !dispatchedAt) return 0;
  // The min makes a stamp later than now count as 0 ms elapsed instead of wrapping. Elapsed time
  // is rounded down, so the rest errs on the long side.
  const auto elapsedMs = static_cast<int64_t>((now - std::min(now, *dispatchedAt)) / 1'000'000);
  return std::max<int64_t>(settleMs - elapsedMs, 0);
}

int64_t PasteSettle::remainingMs(int64_t settleMs) const {
  // dispatchedAt takes the lock itself, so it must not be held here: the mutex is not recursive.
  const auto stamped = dispatchedAt();
  return rest(settleMs, stamped, clock_());
}

int64_t PasteSettle::waitUntilSettled(int64_t settleMs, int64_t capMs) {
  const auto remaining = remainingMs(settleMs);
  // A negative cap counts as 0, which means no sleep.
  const auto wait = std::min(std::max<int64_t>(capMs, 0), remaining);
  if (wait <= 0) return 0;
  sleeper_(static_cast<uint64_t>(wait) * 1'000'000);
  return wait;
}

}  // namespace tavilune::kit

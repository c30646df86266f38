// Settling before a paste, and the clipboard found when the Flow turns on.
#include <chrono>

#include "app/Services/clipboard_monitor.h"
#include "base/main_thread.h"

namespace tavilune::app {

namespace {
// Turns the double seconds used by the monitor's times into the duration that waitUntil takes. The
// cast cuts off fractions of a nanosecond, so 1.5 becomes 1,500,000,000.
platform::Nanoseconds seconds(double value) {
  return std::chrono::duration_cast<platform::Nanoseconds>(std::chrono::duration<double>(value));
}
}  // namespace

// Empty when no reading is under way. A reading that began 2.25 seconds ago gives 2250, as the
// difference in seconds is multiplied by 1000 and cut to whole milliseconds.
std::optional<int64_t> ClipboardMonitor::readingForMs() {
  std::unique_lock guard(lock_);
  if (!shared_.reading) return std::nullopt;
  return static_cast<int64_t>((now() - shared_.reading->since) * 1000);
}

// True when the monitor has accounted for the pasteboard's present change count, or is stopped and
// has nothing to wait for. False when the pasteboard could not be held or the count was not
// reached within the patience.
bool ClipboardMonitor::settle(int64_t patienceMs) {
  TAVILUNE_CHECK_MAIN_THREAD();
  handOver();
  {
    std::unique_lock guard(lock_);
    if (!shared_.running) return true;
  }
  const double start = now();
  const int64_t patience = patienceLeft(patienceMs);
  const double patienceEnd = start + static_cast<double>(patience) / 1000.0;

  if (!access_.ownKeyboard()) {
    std::unique_lock guard(lock_);
    // Waits for 60 ms without a new key press. Each change of keyPressed restarts the loop with a
    // later end, but patienceEnd caps it: presses at 10.00 and 10.04 move the end from 10.06 to
    // 10.10, and a patience running out at 10.08 cuts it there.
    while (shared_.running && shared_.keyPressed) {
      const double until = std::min(*shared_.keyPressed + 0.06, patienceEnd);
      if (now() >= until) break;
      const auto pressed = shared_.keyPressed;
      if (!lock_.waitUntil(seconds(until), [&] {
            return !shared_.running || shared_.keyPressed != pressed;
          })) {
        break;
      }
    }
  }

  // The count is read while the pasteboard is held and stays fixed from here, so a later copy does
  // not lengthen the wait.
  int64_t target = 0;
  {
    auto held = access_.hold();
    if (!held) return false;
    target = general_.changeCount();
  }

  if (access_.ownKeyboard()) {
    bool behind = false;
    {
      std::unique_lock guard(lock_);
      behind = shared_.accounted < target;
    }
    // Runs on this thread, after the scope above has let go of lock_.
    if (behind) readUnread(60);
  }

  bool settled = true;
  {
    std::unique_lock guard(lock_);
    if (shared_.running && shared_.accounted < target) {
      if (!access_.ownKeyboard()) {
        // The lock is let go while the job is queued, since the job takes the same lock before it
        // ticks.
        guard.unlock();
        onWatchQueue([](ClipboardMonitor& self) {
          self.mustCompare_ = true;
          bool running = false;
          {
            std::unique_lock inner(self.lock_);
            running = self.shared_.running;
          }
          if (running) self.tick();
        });
        guard.lock();
        // Patience counts from the start of a reading that was already under way. With a start of
        // 10.00, a patience of 100 ms and a reading since 9.95, the deadline is 10.05 and not
        // 10.10.
        const double base =
            shared_.reading && shared_.reading->since <= start ? shared_.reading->since : start;
        const auto deadline = seconds(base + static_cast<double>(patience) / 1000.0);
        const bool inTime = lock_.waitUntil(deadline, [&] {
          return !shared_.running || shared_.accounted >= target;
        });
        // A read that ended past the patience came too late for this paste.
        if (shared_.running && (!inTime || clock_.uptime() > deadline)) {
          settled = false;
        } else if (shared_.running) {
          settled = target <= shared_.accounted;
        }
      } else if (shared_.running) {
        // Reached after readUnread has had its turn; a count still short of the target gives
        // false.
        settled = target <= shared_.accounted;
      }
    }
  }
  handOver();
  return settled;
}

void ClipboardMonitor::rememberExisting() {
  TAVILUNE_CHECK_MAIN_THREAD();
  int64_t existing = 0;
  {
    auto held = access_.hold();
    if (!held) {
      existingCount_.reset();
      journal_.record("copy.existing",
                      {{"change", -1}, {"reps", 0}, {"bytes", 0}, {"read", "pasteboardBusy"}});
      std::unique_lock guard(lock_);
      // With no count to compare against, existingCount_ stays empty and the next content is left
      // to adoptNext. The broadcast wakes a settle waiting on the shared state.
      shared_.adoptNext = true;
      lock_.broadcast();
      return;
    }
    existing = general_.changeCount();
  }
  {
    std::unique_lock guard(lock_);
    // Marks the content found as accounted for, so a settle with the same target does not wait for
    // it.
    shared_.accounted = existing;
    lock_.broadcast();
  }
  // Marks the reading as pending; finishExisting drops a result whose count no longer equals this.
  existingCount_ = existing;

  if (access_.ownKeyboard()) {
    auto held = access_.hold();
    if (!held) {
      existingCount_.reset();
      return;
    }
    auto reps = ClipboardReading::captureRepresentations(general_, true);
    const auto after = general_.changeCount();
    // Released before finishExisting, which calls out to the onExisting connection.
    held.release();
    finishExisting(existing, after, std::move(reps));
    return;
  }
  // The weak reference keeps a queued job from prolonging the monitor's life.
  existingQueue_.post([weak = weak_from_this(), existing] {
    if (auto self = weak.lock()) self->readExisting(existing);
  });
}

void ClipboardMonitor::readExisting(int64_t existing) {
  carbon_.hold([&] {
    auto fresh = carbon_.reference(managerName(general_, general_));
    std::vector<core::ingest::TypeRead> reads;
    {
      auto held = access_.holdWithoutLimit();
      if (access_.ownKeyboard() || general_.changeCount() != existing) return;
      auto items = general_.itemTypes().value_or(std::vector<std::vector<std::string>>{});
      const auto chosen = ClipboardReading::plan(std::move(items), true);
      if (fresh) fresh->synchronize();
      // Asked again because synchronize and planning come after the first look, and the plan is
      // worthless for other content.
      if (general_.changeCount() != existing) return;
      if (const auto* read = std::get_if<core::ingest::capture_plan::Read>(&chosen)) {
        reads = read->reads;
      }
    }
    // Asking the providers first, outside the pasteboard lock, keeps a slow
    // provider from holding everyone else up; the bytes are not kept.
    if (fresh && !reads.empty()) ClipboardReading::provide(reads, fresh.get());
    Representations reps;
    int64_t after = -1;
    {
      auto held = access_.holdWithoutLimit();
      if (access_.ownKeyboard()) return;
      if (general_.changeCount() == existing) {
        reps = ClipboardReading::captureRepresentations(general_, true);
        after = general_.changeCount();
      }
    }
    // Posted even when the content changed before the capture: reps is then empty and after is -1,
    // so finishExisting clears the pending count and reports nothing.
    onMain([existing, after, reps = std::move(reps)](ClipboardMonitor& self) mutable {
      self.finishExisting(existing, after, std::move(reps));
    });
  });
}

void ClipboardMonitor::finishExisting(int64_t count, int64_t countAfter, Representations reps) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (existingCount_ != count) return;
  existingCount_.reset();
  bool running = false;
  int64_t accounted = 0;
  {
    std::unique_lock guard(lock_);
    running = shared_.running;
    accounted = shared_.accounted;
  }
  // Content is passed on only if it stayed the same throughout. A count of 41 with 42 after the
  // capture is dropped, as is one where a newer copy has been accounted for meanwhile.
  if (countAfter != count || !running || accounted != count || reps.empty()) return;
  int64_t bytes = 0;
  for (const auto& rep : reps) bytes += static_cast<int64_t>(rep.size());
  journal_.record("copy.existing", {{"change", count},
                                    {"reps", static_cast<int64_t>(reps.size())},
                                    {"bytes", bytes}});
  connections().onExisting(reps);
}

}  // namespace tavilune::app

/*
 * Hands out holds of one recursive lock and keeps the own-keyboard flag under a small mutex of its
 * own, so reading the flag does not wait for a long pasteboard read. Key window events lead to
 * setOwnKeyboard, which tries the pasteboard lock for a bounded time, turns the flag and journals
 * whether the lock came too late.
 */
#include "kit/Paste/pasteboard_access.h"

#include <chrono>
#include <utility>

#include "base/check.h"
#include "base/main_thread.h"

namespace tavilune::kit {

PasteboardAccess::PasteboardAccess(Needs needs)
    : workspace_(needs.workspace),
      journal_(needs.journal),
      budget_(needs.budget),
      unseenWindows_(needs.unseenWindows),
      lock_(needs.clock) {}

PasteboardAccess::Hold::Hold(Hold&& other) noexcept : lock_(std::exchange(other.lock_, nullptr)) {}

PasteboardAccess::Hold& PasteboardAccess::Hold::operator=(Hold&& other) noexcept {
  // Without this check, assigning a hold to itself would release the lock and leave the hold
  // empty.
  if (this != &other) {
    release();
    lock_ = std::exchange(other.lock_, nullptr);
  }
  return *this;
}

void PasteboardAccess::Hold::release() {
  if (auto* lock = std::exchange(lock_, nullptr)) lock->unlock();
}

PasteboardAccess::Hold PasteboardAccess::hold(int64_t limitMs) {
  const auto wait = std::chrono::milliseconds(budget_.cappedWaitMs(limitMs));
  if (!lock_.tryLockFor(wait)) return Hold();
  return Hold(&lock_);
}

PasteboardAccess::Hold PasteboardAccess::holdWithoutLimit() {
  lock_.lock();
  return Hold(&lock_);
}

bool PasteboardAccess::ownKeyboard() const {
  std::lock_guard guard(flagLock_);
  return ownKeyboard_;
}

void PasteboardAccess::followTheKeyboard() {
  if (follows_ || unseenWindows_) return;
  follows_ = true;
  keyWindow_ = workspace_.observeKeyWindow([this](bool becameKey) {
    // One window of ours may resign key while another takes it, so a false event is checked
    // against the workspace.
    setOwnKeyboard(becameKey || workspace_.ownWindowIsKey());
  });
  // A window may be key already when following starts.
  setOwnKeyboard(workspace_.ownWindowIsKey());
}

void PasteboardAccess::setOwnKeyboard(bool own) {
  TAVILUNE_CHECK_MAIN_THREAD();
  {
    std::lock_guard guard(flagLock_);
    if (ownKeyboard_ == own) return;
  }
  // Runs with neither lock taken here and before the flag turns, so ownKeyboard() can be called
  // inside it and still says true.
  if (!own && onKeyboardGivenBack) onKeyboardGivenBack();
  // Bounded like every main-thread take: a long read on the watch queue must
  // not freeze the interface; the flag turns anyway and says it was late.
  auto held = hold();
  {
    std::lock_guard guard(flagLock_);
    ownKeyboard_ = own;
  }
  // Read before the release, which empties the hold.
  const bool late = !held.taken();
  held.release();
  journal_.record("pb.keyboard", {{"own", own}, {"late", late}});
}

platform::Pasteboard& chooseSystemPasteboard(platform::Pasteboards& pasteboards,
                                             bool unseenWindows) {
  return unseenWindows ? pasteboards.unique() : pasteboards.general();
}

}  // namespace tavilune::kit

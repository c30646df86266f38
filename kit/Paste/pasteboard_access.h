// The one lock that serialises every pasteboard read and write of the
// process, and the flag that says one of our windows holds the keyboard
// (background readers then hand their reads to the main thread).
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

#include "kit/Diagnostics/journal.h"
#include "kit/Paste/key_budget.h"
#include "platform/pasteboard.h"
#include "platform/published.h"
#include "platform/recursive_mutex.h"
#include "platform/workspace.h"

namespace tavilune::kit {

class PasteboardAccess {
 public:
  // Every main-thread take of the lock waits at most this long.
  static constexpr int64_t mainThreadLimitMs = 60;

  struct Needs {
    platform::Clock& clock;
    platform::Workspace& workspace;
    Journal& journal;
    KeyBudget& budget;
    // A launch that must never touch the person's clipboard or keyboard.
    bool unseenWindows = false;
  };
  explicit PasteboardAccess(Needs needs);
  PasteboardAccess(const PasteboardAccess&) = delete;
  PasteboardAccess& operator=(const PasteboardAccess&) = delete;

  // A hold of the lock, released when it goes; `taken` false means busy.
  class Hold {
   public:
    Hold() = default;
    Hold(Hold&& other) noexcept;
    Hold& operator=(Hold&& other) noexcept;
    ~Hold() { release(); }
    bool taken() const { return lock_ != nullptr; }
    explicit operator bool() const { return taken(); }
    void release();

   private:
    friend class PasteboardAccess;
    explicit Hold(platform::RecursiveMutex* lock) : lock_(lock) {}
    platform::RecursiveMutex* lock_ = nullptr;
  };

  // Within `limitMs`, cut by the key budget on the main thread.
  Hold hold(int64_t limitMs = mainThreadLimitMs);
  // Background readers wait as long as it takes.
  Hold holdWithoutLimit();

  bool ownKeyboard() const;
  // Follows our windows becoming and resigning key, once per process.
  void followTheKeyboard();
  // Main thread. The flag changes even when the lock stays busy.
  void setOwnKeyboard(bool own);
  // Called each time the flag turns from true to false.
  std::function<void()> onKeyboardGivenBack;

  KeyBudget& budget() { return budget_; }

 private:
  platform::Workspace& workspace_;
  Journal& journal_;
  KeyBudget& budget_;
  const bool unseenWindows_;
  platform::RecursiveMutex lock_;
  mutable std::mutex flagLock_;
  bool ownKeyboard_ = false;
  bool follows_ = false;
  platform::Subscription keyWindow_;
};

// The pasteboard the application reads and writes: the general one, or in an
// unseen-windows launch a private one, so the person's clipboard is never used.
platform::Pasteboard& chooseSystemPasteboard(platform::Pasteboards& pasteboards,
                                             bool unseenWindows);

}  // namespace tavilune::kit

// The keys the tap holds back while the last paste settles. The key-tap
// thread puts them in; the main thread gives them back in their order, a held
// paste chord pasted through the Flow first, or refused when the keys are
// flushed (given back, it would paste outside the Flow).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "app/Services/paste_coordinator_services.h"
#include "kit/Input/key_gate.h"
#include "kit/Input/key_hold_queue.h"
#include "platform/events.h"

namespace tavilune::app {

class HeldKeys {
 public:
  struct Key {
    platform::KeyEvent event;
    kit::KeyGate::Decision decision;
    int64_t keyCode;
  };
  // What the held keys need of the coordinator, every member required.
  struct Hooks {
    // Runs `work` on the main thread later, while the coordinator lives.
    std::function<void(std::function<void()> work)> toMain;
    // Main thread. A held paste chord, pressed now; true when the giving back
    // waits for the paste it requested and goes on with `resume`.
    std::function<bool(const Key& key, std::function<void()> resume)> pasteHeld;
    // Any other key the tap hands to the main thread; an event that goes on is given back.
    std::function<platform::TapAnswer(const platform::KeyEvent&)> handle;
    // Whether a held key-up belongs to a paste chord already used up (it is then dropped).
    std::function<bool(int64_t keyCode)> keyUpIsSpent;
    // Every held key was flushed.
    std::function<void()> flushed;
    // A held paste chord was flushed: it is refused.
    std::function<void(const std::string& reason)> refuse;
  };

  static constexpr int64_t capacity = 96;

  HeldKeys(const PasteCoordinatorServices& services, Hooks hooks);
  HeldKeys(const HeldKeys&) = delete;
  HeldKeys& operator=(const HeldKeys&) = delete;

  // Key-tap thread. While keys are held, `event` joins them, past the
  // capacity too so none overtakes the others (a flush then gives them all
  // back); true when it was held.
  bool joins(const platform::KeyEvent& event, kit::KeyGate::Decision decision);
  // Holds `event` until the settle ends; the first key held starts the giving back.
  void holdUntilSettled(const platform::KeyEvent& event, kit::KeyGate::Decision decision);

  // Main thread.
  void drain();
  void flush(const std::string& reason);
  void giveBack(platform::KeyEvent event);
  // Any thread.
  int64_t count() const { return queue_.count(); }

 private:
  Key held(const platform::KeyEvent& event, kit::KeyGate::Decision decision) const;
  void drainStep();

  const PasteCoordinatorServices& services_;
  const Hooks hooks_;
  kit::KeyHoldQueue<Key> queue_{capacity};
  std::atomic<bool> overflowFlushPosted_{false};
  bool draining_ = false;
};

}  // namespace tavilune::app

// The first answer every key event gets, on the key-tap thread: it goes on,
// is swallowed, goes to the pile, joins the held keys, or is handed to the
// main thread within a bounded hop. Whatever the gate cannot answer at once
// it leaves to the coordinator through its hooks; it never waits past the hop.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/Services/held_keys.h"
#include "app/Services/paste_coordinator_services.h"
#include "kit/Input/key_gate.h"
#include "platform/events.h"

namespace tavilune::app {

class PasteTapGate {
 public:
  // What the main thread answered for one event.
  struct Answer {
    platform::TapAnswer event;
    std::optional<uint64_t> forwardedPress;
    // Set when the tap let the key go on before this answer came: the tasks
    // the answer started must not run.
    std::shared_ptr<std::atomic<bool>> cancelled;
  };
  // What the gate needs of the coordinator, every member required. Those
  // called on the main thread must be safe once the coordinator is gone.
  struct Hooks {
    // Runs `work` on the main thread later, while the coordinator lives.
    std::function<void(std::function<void()> work)> toMain;
    // Whether the coordinator's hooks are connected (set before the tap exists).
    std::function<bool()> connected;
    // Whether the tap exists and the system switched it off.
    std::function<bool()> tapIsOff;
    // Main thread, within the hop: the coordinator's answer to `event`.
    std::function<Answer(const platform::KeyEvent& event)> answerOnMain;
    // Main thread: the answer came after the tap gave up.
    std::function<void(const Answer& late, bool paste)> answeredTooLate;
    // Main thread, posted by the gate.
    std::function<void(const platform::KeyEvent&)> tapSwitchedOff;
    std::function<void()> modifiersWhileTabOwed;
    std::function<void()> personKeyWhileTabOwed;
    std::function<void()> escapeKeyPressed;
    // A held-back paste chord found the main thread too busy to start answering.
    std::function<void()> mainWasBusy;
  };

  static constexpr int64_t hopStartMs = 250;
  static constexpr int64_t hopFinishMs = 250;
  static constexpr int64_t escapeKeyCode = kit::KeyGate::escapeKeyCode;

  PasteTapGate(const PasteCoordinatorServices& services, HeldKeys& held, int64_t settleMilliseconds, Hooks hooks);
  PasteTapGate(const PasteTapGate&) = delete;
  PasteTapGate& operator=(const PasteTapGate&) = delete;

  // Key-tap thread.
  platform::TapAnswer gate(const platform::KeyEvent& event);

  // Any thread.
  // The coordinator is connected and a fill takes every key.
  bool capturesEverything() const;
  void setFlowOn(bool on) { flowOn_.store(on); }
  void setTabIsOwed(bool owed) { tabIsOwed_.store(owed); }
  // The modifier flags the tap saw last (Shift, Control, Option, Command), if any.
  std::optional<uint64_t> seenModifiers() const;
  // The number of the last paste press whose key-down the tap let go on.
  uint64_t keyDownThatLeft() const { return keyDownThatLeft_.load(); }
  // How long the tap held the last paste chord for its answer.
  int64_t lastPasteKeyHeldUs() const { return lastPasteKeyHeldUs_.load(); }

 private:
  platform::TapAnswer ask(const platform::KeyEvent& event, kit::KeyGate::Decision decision, bool pasteChordDown);

  const PasteCoordinatorServices& services_;
  HeldKeys& held_;
  const int64_t settleMilliseconds_;
  const Hooks hooks_;

  std::atomic<bool> flowOn_{false};
  std::atomic<bool> tabIsOwed_{false};
  std::atomic<int64_t> seenModifiers_{-1};
  std::atomic<uint64_t> keyDownThatLeft_{0};
  std::atomic<int64_t> lastPasteKeyHeldUs_{0};
  bool escapeIsThePiles_ = false;  // key-tap thread only
};

}  // namespace tavilune::app

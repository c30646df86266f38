// The owner of the key tap that makes the paste chord paste the next waiting
// copy. On the key-tap thread its gate (`PasteTapGate`) answers every key
// event at once: go on, swallow, hold (`HeldKeys`), or ask the main thread
// within a bounded hop. On the main thread it runs the paste key machine,
// writes the paste and fires the configured shortcuts.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Services/global_shortcut_manager.h"
#include "app/Services/held_keys.h"
#include "app/Services/notice.h"
#include "app/Services/paste_coordinator_services.h"
#include "app/Services/paste_flow_store.h"
#include "app/Services/paste_tap_gate.h"
#include "app/Services/pasteboard_writer.h"
#include "base/check.h"
#include "core/engine/tavilune_engine.h"
#include "kit/Input/key_gate.h"
#include "kit/Input/key_tap.h"
#include "kit/Input/paste_key_machine.h"
#include "platform/events.h"
#include "platform/published.h"

namespace tavilune::app {

using PreparedPaste = PasteFlowStore::PreparedPaste;

class PasteCoordinator : public std::enable_shared_from_this<PasteCoordinator> {
 public:
  // Everything required at construction.
  using Services = PasteCoordinatorServices;
  // The composition root's commands that the tap's chords run (main thread).
  struct Commands {
    std::function<void()> clearFlow;
    std::function<void(bool on)> setFlowMode;
    std::function<void()> back;
    std::function<void()> showFlow;
    std::function<void()> destinationShortcut;
    // Escape during a fill: stop the fill and a running Fill Forward.
    std::function<void()> stopFills;
    std::function<void()> updateBar;
    std::function<void()> saveSoon;
    std::function<void()> pruneDestination;
  };
  // Connected later by the composition root; an empty member is not called
  // (the Flow model's hooks unset make the coordinator begin pastes itself).
  struct Hooks {
    std::optional<Commands> commands;
    std::function<void()> escapeKeyPressed;
    std::function<void(const core::FlowOutcomeKind&)> onPasteHandled;
    std::function<void()> onPasteAllRequested;
    // Pastes the next copy through the paste transactor; calls `done` when it has.
    // `settle` is `done` when the press settled the clipboard monitor already:
    // its write then trusts that settle instead of asking again.
    std::function<void(PasteboardWriter::Settle settle, std::function<void()> done)> onPasteNextRequested;
    std::function<void(const Notice&)> onPasteRefused;
    std::function<bool()> ownWindowTakesPastes;
    std::function<std::optional<PreparedPaste>()> prepareNextPaste;
    std::function<void(const PreparedPaste&, const std::optional<core::FlowOutcomeKind>&, bool)>
        onPasteLeft;
    std::function<void()> onModifiersWhileTabOwed;
    std::function<void()> onPersonKeyWhileTabOwed;
    std::function<bool()> tabRefusesPaste;
    // Runs inside each main-thread answer, once the key budget is set; a seam
    // for measuring and for tests of slow answers.
    std::function<void()> whileAnswering;
  };

  static constexpr int64_t defaultSettleMilliseconds = 200;
  static constexpr int64_t heldCapacity = HeldKeys::capacity;
  static constexpr int64_t hopStartMs = PasteTapGate::hopStartMs;
  static constexpr int64_t hopFinishMs = PasteTapGate::hopFinishMs;
  // The check that the system has not switched the tap off: every 5 s, up to
  // half a second late, so it shares a wake-up with the main thread's polls.
  static constexpr std::chrono::milliseconds tapCheckInterval{5000};
  static constexpr std::chrono::milliseconds tapCheckLeeway{500};
  static constexpr int64_t escapeKeyCode = kit::KeyGate::escapeKeyCode;

  static std::shared_ptr<PasteCoordinator> make(Services services);
  PasteCoordinator(const PasteCoordinator&) = delete;
  PasteCoordinator& operator=(const PasteCoordinator&) = delete;

  void connect(Hooks hooks);

  // Main thread.
  void start();
  void stop();
  const std::shared_ptr<kit::KeyTap>& keyTap() const { return keyTap_; }
  int64_t settleMilliseconds() const { return settleMilliseconds_; }
  // Tab after paste owes a Tab (set by its model on the main thread).
  void setTabIsOwed(bool owed) { gate_->setTabIsOwed(owed); }
  // The modifier flags the tap saw last (Shift, Control, Option, Command), if any.
  std::optional<uint64_t> seenModifiers() const { return gate_->seenModifiers(); }

  // The key tap's handler, on the key-tap thread.
  platform::TapAnswer gate(const platform::KeyEvent& event) { return gate_->gate(event); }
  // Main thread: what the gate hands over.
  platform::TapAnswer handleEvent(const platform::KeyEvent& event);
  void drainHeldKeys() { held_->drain(); }
  void tapWasSwitchedOff(const std::string& cause);
  // How often the system switched the key tap off since launch, every cause counted; any thread.
  int64_t tapSwitchedOff() const { return tapSwitchedOff_.load(); }

 private:
  using Machine = kit::PasteKeyMachine<PreparedPaste>;
  using GateAnswer = PasteTapGate::Answer;

  explicit PasteCoordinator(Services services);
  // Makes the tap's gate and the held keys over the coordinator's hooks.
  void makeParts();
  bool capturesEverything() const { return gate_->capturesEverything(); }

  // Main thread.
  GateAnswer answerOnMain(const platform::KeyEvent& event);
  void answeredTooLate(const GateAnswer& answer, bool paste);
  platform::TapAnswer answer(const Machine::Step& step, const platform::KeyEvent& event);
  bool run(const std::vector<Machine::Effect>& effects, const platform::KeyEvent* event);
  void record(const kit::PasteKeys::Note& note);
  Machine::Facts pasteKeyFacts();
  // A press run to its verdict, and whether it settled the clipboard monitor on the way.
  struct Decided {
    Machine::Step step;
    PasteboardWriter::Settle settle;
  };
  // Runs a press of the paste chord to its verdict, answering the machine's
  // questions as they come.
  template <class Press>
  Decided decidePress(const Press& press);
  Machine::Preparation prepare(PasteboardWriter::Settle settle);
  // A held paste chord pressed now; true when the held keys wait for `resume`.
  bool pasteHeld(const HeldKeys::Key& key, std::function<void()> resume);
  bool externalAppFrontmost();
  bool keyDownLeft() const;
  bool builtInFrontTest() const;
  void startTask(std::function<void()> task);
  void requestPaste(PasteboardWriter::Settle settle, std::function<void()> then);
  void refuse(const std::string& reason, const Notice& notice);
  uint64_t pending() const;
  bool handlePasteChord(const platform::KeyEvent& event, const GlobalShortcutManager::Chords& c,
                        platform::TapAnswer& out);
  // Tab after paste still owes a Tab: the paste chord is swallowed (journalled).
  bool tabComesFirst(const platform::KeyEvent& event);
  bool handleShortcut(const platform::KeyEvent& event, const GlobalShortcutManager::Chords& c,
                      platform::TapAnswer& out);

  const Services services_;
  Hooks hooks_;
  bool connected_ = false;

  std::unique_ptr<HeldKeys> held_;
  std::unique_ptr<PasteTapGate> gate_;
  std::shared_ptr<kit::KeyTap> keyTap_;
  platform::Subscription flowWatch_;
  platform::Timer healthTimer_;
  const int64_t settleMilliseconds_ = defaultSettleMilliseconds;
  Machine pasteKey_;
  uint64_t prepareStartedNs_ = 0;
  uint64_t pressNumber_ = 0;
  std::optional<uint64_t> answeredPress_;
  std::atomic<int64_t> tapSwitchedOff_{0};
  // While the main thread answers a hop, the tasks it starts wait here.
  std::optional<std::vector<std::function<void()>>> hopTasks_;
};

}  // namespace tavilune::app

// The simulated key events of the session: the person's keyboard and mouse,
// the taps that see every key event on their own threads, the key state and
// its counters, and the front application that receives what the taps let on.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/events.h"
#include "platform/sim/event_monitors.h"
#include "platform/sim/hotkeys.h"
#include "platform/sim/keyboard_layout.h"
#include "platform/sim/system.h"
#include "platform/sim/workspace.h"

namespace tavilune::platform::sim {

class KeyEvents final : public platform::KeyEvents {
 public:
  // An event that reached an application.
  struct Delivered {
    int32_t pid = 0;  // 0 when no application was in front
    KeyEvent event{};
    friend bool operator==(const Delivered&, const Delivered&) = default;
  };

  // A key the person presses whose chord is a registered hot key goes to
  // `hotKeys` and no further.
  // Each tap's thread waits on `clock`, and takes turns with the driver there.
  // `monitors`, when given, hears what reaches another application.
  KeyEvents(Clock& clock, System& system, Workspace& workspace, KeyboardLayout& layout,
            HotKeys& hotKeys, EventMonitors* monitors = nullptr);
  ~KeyEvents() override;
  KeyEvents(const KeyEvents&) = delete;
  KeyEvents& operator=(const KeyEvents&) = delete;

  std::shared_ptr<EventTapPort> createSessionTap(TapCallback callback) override;
  std::shared_ptr<RunLoop> currentRunLoop() override;
  void nameCurrentThread(const std::string& name, int qualityOfService) override;
  std::optional<KeyEvent> createKeyEvent(KeyStateID state, int64_t keyCode, bool down) override;
  std::optional<KeyEvent> copy(const KeyEvent& event) override;
  void post(TapLocation location, const KeyEvent& event) override;
  bool keyIsDown(KeyStateID state, int64_t keyCode) const override;
  uint64_t flags(KeyStateID state) const override;
  uint32_t keyDownCount(KeyStateID state) const override;
  uint32_t mouseDownCount(KeyStateID state, MouseButton button) const override;
  uint32_t pressedMouseButtons() const override;
  // The modifiers the person holds (`hold`).
  uint64_t modifierFlags() const override;

  // What the person does. Modifiers held with `hold` join every key's flags.
  void keyDown(int64_t keyCode, uint64_t modifiers = 0, bool autorepeat = false);
  void keyUp(int64_t keyCode, uint64_t modifiers = 0);
  // Down and up.
  void press(int64_t keyCode, uint64_t modifiers = 0);
  // Presses (or lets go of) the modifier keys of `modifiers` (key codes of
  // the left-hand keys), sending one flags-changed event.
  void hold(uint64_t modifiers);
  // A click in the application in front (never on a window of ours).
  void click(MouseButton button = MouseButton::left);
  // A mouse button goes down (counted) or comes up.
  void mouseButton(MouseButton button, bool down);
  // Text an input method commits for the front application's focused
  // element, for characters no key of the layout types; no key event carries it.
  void enterText(const std::string& text);

  // The HID and session key-down counters and every button's press counter
  // go on from `count` (a test starts them near their 32-bit wrap).
  void startCountersAt(uint32_t count);
  // Tells the global monitors of a mouse event that went to another application.
  void heardElsewhere(MonitoredEvent::Kind kind);

  // What the system does: switches every tap off and tells it so.
  void disableTaps(EventType reason);
  // The next `times` copies of an event fail; event creation fails while set.
  void failCopies(int times);
  void failEventCreation(bool fail);
  // Where a ⌘V that reaches an application finds its text (the general pasteboard).
  void setPasteSource(std::function<std::optional<std::string>()> source);
  // Called (on whichever thread delivered) after each event reached an application.
  void setOnDelivered(std::function<void()> onDelivered);
  // Offered each event that passed every tap, with whether our own
  // application is in front, on whichever thread delivered; answers whether
  // ours took it (it then goes into no application's received text).
  // Setting it waits for a call under way, so once it is cleared none runs.
  void setOwnKeys(std::function<bool(const KeyEvent&, bool ourAppInFront)> ownKeys);

  // What happened.
  std::vector<Delivered> delivered() const;
  void clearDelivered();
  // The text typed into the application's focused element.
  std::string text(int32_t pid) const;
  // Where in that text a Tab key landed: any other tab in it came with a
  // paste or text input.
  std::vector<std::size_t> tabKeys(int32_t pid) const;
  // Keys that type nothing but move the selection or the focus, with where
  // in that text each came; a Delete with nothing typed before it to take
  // back is one too.
  enum class Move : uint8_t { selectAll, backTab, deleteBackward };
  std::vector<std::pair<std::size_t, Move>> moves(int32_t pid) const;
  // Events sent and not yet through every tap.
  std::size_t inFlight() const;
  // Waits (without a deadline) until `ready()` holds, running `step` and the
  // taps' turns whenever anything moved; for tests driving the main queue
  // meanwhile. Live, it looks again every millisecond of real time.
  void waitUntil(const std::function<bool()>& ready, const std::function<void()>& step);
  // Stops every tap's run loop and waits until each thread is out of it; the
  // clock's driver must still be there to hand them their turns.
  void stopLoops();
  std::vector<std::string> threadNames() const;
  int tapsCreated() const;
  std::size_t liveTaps() const;

 private:
  class Loop;
  class Port;
  struct Entry {
    KeyEvent event;
    std::size_t nextTap;  // index into the tap list this entry visits next
  };

  void enter(KeyEvent event, bool fromPerson);
  void enterPersonsKey(EventType type, int64_t keyCode, uint64_t modifiers, bool autorepeat);
  void route(Entry entry);
  void arrive(const KeyEvent& event);
  void changed();
  std::vector<std::shared_ptr<Port>> tapsLocked() const;

  Clock& clock_;
  System& system_;
  Workspace& workspace_;
  KeyboardLayout& layout_;
  HotKeys& hotKeys_;
  EventMonitors* monitors_;
  mutable std::mutex lock_;
  std::condition_variable moved_;
  uint64_t movement_ = 0;
  std::vector<std::weak_ptr<Port>> taps_;  // head first
  std::map<std::thread::id, std::shared_ptr<Loop>> loops_;
  std::vector<std::string> threadNames_;
  int tapsCreated_ = 0;
  std::size_t inFlight_ = 0;
  std::set<int64_t> hidDown_, sessionDown_;
  uint64_t held_ = 0, sessionFlags_ = 0;
  uint32_t hidKeyDowns_ = 0, sessionKeyDowns_ = 0;
  std::map<MouseButton, uint32_t> clicks_;
  std::set<MouseButton> buttonsDown_;
  int failCopies_ = 0;
  bool failCreation_ = false;
  std::function<std::optional<std::string>()> pasteSource_;
  std::function<void()> onDelivered_;
  std::mutex ownKeysLock_;  // held through each call of `ownKeys_`
  std::function<bool(const KeyEvent&, bool)> ownKeys_;
  std::vector<Delivered> delivered_;
  std::map<int32_t, std::string> text_;
  std::map<int32_t, std::vector<std::size_t>> tabKeys_;
  std::map<int32_t, std::vector<std::pair<std::size_t, Move>>> moves_;
};

}  // namespace tavilune::platform::sim

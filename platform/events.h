// Key events of the login session: the session event tap on a thread of its
// own, creating and posting key events with a source tag, and the HID and
// session key state with its counters.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tavilune::platform {

// The kinds of event the tap sees, numbered as the session numbers them.
enum class EventType : uint32_t {
  keyDown = 10,
  keyUp = 11,
  flagsChanged = 12,
  tapDisabledByTimeout = 0xFFFFFFFE,
  tapDisabledByUserInput = 0xFFFFFFFF,
};

// Modifier and other flag bits of an event.
namespace EventFlags {
inline constexpr uint64_t capsLock = 0x10000;
inline constexpr uint64_t shift = 0x20000;
inline constexpr uint64_t control = 0x40000;
inline constexpr uint64_t option = 0x80000;
inline constexpr uint64_t command = 0x100000;
inline constexpr uint64_t numericPad = 0x200000;
inline constexpr uint64_t help = 0x400000;
inline constexpr uint64_t secondaryFn = 0x800000;
inline constexpr uint64_t nonCoalesced = 0x100;
// Shift, Control, Option and Command.
inline constexpr uint64_t fourModifiers = 0x1E0000;
// The modifiers whatever keyboard they come from: the four, Caps Lock,
// the numeric pad, Help and Function.
inline constexpr uint64_t deviceIndependent = 0xFF0000;
}  // namespace EventFlags

// One key event as the tap sees it and as the application posts it.
struct KeyEvent {
  EventType type = EventType::keyDown;
  int64_t keyCode = 0;
  uint64_t flags = 0;
  bool autorepeat = false;
  // The user-data field of the event's source: the application's own tags.
  int64_t sourceUserData = 0;
  // The Unix process that made the event (0 for the person's keyboard).
  int32_t sourcePid = 0;
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// Which key state an event source or a query reads.
enum class KeyStateID { combinedSession, hidSystem };
enum class MouseButton { left, right, other };
// Where a posted event enters: at the HID level (every tap sees it) or the session.
enum class TapLocation { hid, session };

// What the tap's handler answers: the event to deliver (itself or another in
// its place), or none to swallow it.
using TapAnswer = std::optional<KeyEvent>;
using TapCallback = std::function<TapAnswer(const KeyEvent&)>;

// The run loop of one thread: it runs the sources added to it on that thread.
class RunLoop {
 public:
  virtual ~RunLoop() = default;
  // Runs on the calling thread (the loop's own) until `stop`.
  virtual void run() = 0;
  // From any thread: `run` returns once the source in hand has been handled.
  virtual void stop() = 0;
};

// A created session event tap (active, head insert, for key down, key up and
// flags changed).
class EventTapPort {
 public:
  virtual ~EventTapPort() = default;
  // Its events are handled on `loop`'s thread from now on.
  virtual void addTo(const std::shared_ptr<RunLoop>& loop) = 0;
  virtual void setEnabled(bool enabled) = 0;
  virtual bool isEnabled() const = 0;
  // Removes the tap; it sees no more events.
  virtual void invalidate() = 0;
};

class KeyEvents {
 public:
  virtual ~KeyEvents() = default;

  // The tap: none when the system refuses it (Input Monitoring missing).
  virtual std::shared_ptr<EventTapPort> createSessionTap(TapCallback callback) = 0;
  // The calling thread's run loop, made on first use.
  virtual std::shared_ptr<RunLoop> currentRunLoop() = 0;
  // Names the calling thread and gives it a quality of service (33: user-interactive).
  virtual void nameCurrentThread(const std::string& name, int qualityOfService) = 0;

  // A key event from a source reading `state`; none when it cannot be made.
  virtual std::optional<KeyEvent> createKeyEvent(KeyStateID state, int64_t keyCode, bool down) = 0;
  // A copy of an event; none when the copy fails.
  virtual std::optional<KeyEvent> copy(const KeyEvent& event) = 0;
  // Posts from this process: the event passes the taps after `location` first.
  virtual void post(TapLocation location, const KeyEvent& event) = 0;

  // The key state.
  virtual bool keyIsDown(KeyStateID state, int64_t keyCode) const = 0;
  virtual uint64_t flags(KeyStateID state) const = 0;
  virtual uint32_t keyDownCount(KeyStateID state) const = 0;
  virtual uint32_t mouseDownCount(KeyStateID state, MouseButton button) const = 0;
  // The mouse buttons down now: bit 0 the primary, 1 the secondary, 2 the others.
  virtual uint32_t pressedMouseButtons() const = 0;
  // The modifier keys held down now, as our own windows' events see them
  // (`EventFlags`: Shift, Control, Option, Command, Caps Lock, Function);
  // read live at each call, for a choice made on a click or a command.
  virtual uint64_t modifierFlags() const = 0;
};

}  // namespace tavilune::platform

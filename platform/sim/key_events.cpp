// The simulated session's key path: the person's events and posted events
// pass every enabled tap on the tap's own thread, newest tap first, then
// reach the front application.
#include "platform/sim/key_events.h"

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <limits>

namespace tavilune::platform::sim {

namespace {
// The left-hand key of each modifier.
constexpr std::pair<uint64_t, int64_t> modifierKeys[] = {
    {EventFlags::command, 55}, {EventFlags::shift, 56}, {EventFlags::option, 58},
    {EventFlags::control, 59}};

// Maps the four modifier flags to the layout's state bits one by one, so Shift with Option gives
// both bits. Caps Lock has no line here and does not affect the text that `arrive` types.
uint32_t heldLayoutState(uint64_t flags) {
  uint32_t state = 0;
  if (flags & EventFlags::command) state |= ModifierKeyState::command;
  if (flags & EventFlags::shift) state |= ModifierKeyState::shift;
  if (flags & EventFlags::option) state |= ModifierKeyState::option;
  if (flags & EventFlags::control) state |= ModifierKeyState::control;
  return state;
}

// Takes back one UTF-8 code point, not one byte. For "é" (C3 A9), A9 is a continuation byte (A9 &
// C0 is 80), so the loop goes on; C3 is not, so it is removed last and the loop ends. Empty text
// stays empty.
void dropLastCharacter(std::string& text) {
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text.back());
    text.pop_back();
    if ((byte & 0xC0) != 0x80) return;
  }
}
}  // namespace

// One thread's run loop: work handed to it runs on that thread, in order.
// Its thread waits for work on the desktop's clock: on a stepped desktop it
// takes turns with the driver like a serial queue's thread, so what a tap
// does between the main queue's turns never depends on how the machine
// schedules threads.
class KeyEvents::Loop final : public RunLoop {
 public:
  using Work = std::function<void(bool bypass)>;

  explicit Loop(Clock& clock) : clock_(clock) {}

  // The thread was admitted to take turns when it asked for its loop.
  void run() override {
    std::unique_lock held(room_->lock);
    // Set before the first turn comes, so `awaitStopped` also waits for a thread that is inside
    // `run` but has not had a turn yet.
    insideRun_ = true;
    held.unlock();
    clock_.awaitFirstTurn();
    held.lock();
    while (true) {
      // The wait has no time limit: only a stop or new work ends it.
      clock_.waitUntil(room_, held, Nanoseconds::max(), [&] { return stopped_ || !work_.empty(); });
      if (stopped_) break;
      Work work = std::move(work_.front());
      work_.pop_front();
      // Work runs without the lock, since a tap's work may route its event onward with `add`, and
      // `stop` must be able to get in while a callback is busy.
      held.unlock();
      work(false);
      held.lock();
    }
    insideRun_ = false;
    room_->wake.notify_all();
    held.unlock();
    clock_.leaveTurns();
  }

  void stop() override {
    std::deque<Work> left;
    {
      // `add` takes the same lock, so each piece of work is either in the queue swapped out here
      // or refused. The leftovers run after the lock is released, on the thread that called
      // `stop`. A second stop finds an empty queue.
      std::lock_guard guard(room_->lock);
      stopped_ = true;
      left.swap(work_);
      running_ = false;
      room_->wake.notify_all();
    }
    // Events still waiting for this loop go on without its taps.
    for (auto& work : left) work(true);
  }

  // True from the moment `stop` is called, even while the thread is still inside `run`. A loop
  // that has not been run yet does not count as finished.
  bool finished() {
    std::lock_guard guard(room_->lock);
    return !running_;
  }

  // Returns once `run` has returned (at once when it never ran). A stepped
  // loop's thread sees the stop only on its turn, so this hands it turns.
  void awaitStopped() {
    std::unique_lock held(room_->lock);
    while (insideRun_) {
      // The loop's thread needs this lock to see the stop and to clear `insideRun_`, so holding it
      // while handing out turns would keep both sides waiting.
      held.unlock();
      clock_.runTurns();
      held.lock();
      // Checked again under the lock, since the turns just given may have ended the loop. The
      // short limit brings the waiter back to hand out more turns.
      if (insideRun_) room_->wake.wait_for(held, std::chrono::milliseconds(1));
    }
  }

  // False when the loop was stopped: the work is not taken.
  bool add(Work work) {
    std::lock_guard guard(room_->lock);
    if (!running_) return false;
    work_.push_back(std::move(work));
    room_->wake.notify_all();
    return true;
  }

 private:
  Clock& clock_;
  // Shared with the clock, which waits on it; its lock guards all the fields below.
  const std::shared_ptr<WaitRoom> room_ = std::make_shared<WaitRoom>();
  std::deque<Work> work_;
  bool stopped_ = false;
  // Says whether `add` still takes work, while `stopped_` tells the thread to leave `run`. `stop`
  // changes both under one lock.
  bool running_ = true;
  bool insideRun_ = false;  // a thread is inside `run`
};

// One tap. It starts switched off and without a loop, and `route` passes it over until it is
// valid, enabled and has been added to a loop. The flags are atomic because the tap's thread, the
// sender's thread and the owner may all touch them.
class KeyEvents::Port final : public EventTapPort {
 public:
  Port(TapCallback callback, uint64_t number) : callback_(std::move(callback)), number_(number) {}

  void addTo(const std::shared_ptr<RunLoop>& loop) override {
    std::lock_guard guard(lock_);
    // A run loop of another class becomes null here, which leaves the tap without a loop and so
    // without events.
    loop_ = std::dynamic_pointer_cast<Loop>(loop);
  }
  void setEnabled(bool enabled) override { enabled_ = enabled; }
  // Validity is checked as well, so calling `setEnabled(true)` after `invalidate` does not bring
  // the tap back.
  bool isEnabled() const override { return enabled_ && valid_; }
  void invalidate() override {
    valid_ = false;
    enabled_ = false;
  }

  bool valid() const { return valid_; }
  uint64_t number() const { return number_; }
  std::shared_ptr<Loop> loop() const {
    std::lock_guard guard(lock_);
    return loop_;
  }
  TapAnswer call(const KeyEvent& event) const { return callback_(event); }

 private:
  const TapCallback callback_;
  // Counts up from 1 in order of creation and never changes, so a higher number means a newer tap.
  // `route` uses it as the tap's place in the chain.
  const uint64_t number_;
  std::atomic<bool> enabled_{false};
  std::atomic<bool> valid_{true};
  mutable std::mutex lock_;
  std::shared_ptr<Loop> loop_;
};

KeyEvents::KeyEvents(Clock& clock, System& system, Workspace& workspace, KeyboardLayout& layout,
                     HotKeys& hotKeys, EventMonitors* monitors)
    : clock_(clock),
      system_(system),
      workspace_(workspace),
      layout_(layout),
      hotKeys_(hotKeys),
      monitors_(monitors) {}

KeyEvents::~KeyEvents() { stopLoops(); }

void KeyEvents::stopLoops() {
  // A tap's thread may still be finishing an event: its work reads these members.
  std::vector<std::shared_ptr<Loop>> loops;
  {
    // The loops are copied out first because `stop` runs leftover work that takes `lock_` itself;
    // calling it with the lock held would deadlock.
    std::lock_guard guard(lock_);
    for (auto& [thread, loop] : loops_) loops.push_back(loop);
  }
  for (auto& loop : loops) {
    loop->stop();
    loop->awaitStopped();
  }
}

// Gives null when the session has no access to listen to events. Only a weak reference is kept
// here, so the tap lasts as long as its owner or work already queued holds the port.
std::shared_ptr<EventTapPort> KeyEvents::createSessionTap(TapCallback callback) {
  if (!system_.preflightListenEventAccess()) return nullptr;
  std::lock_guard guard(lock_);
  auto port = std::make_shared<Port>(std::move(callback), static_cast<uint64_t>(++tapsCreated_));
  // Inserted at the front, so the list runs from the newest tap to the oldest: after three calls
  // the numbers read 3, 2, 1.
  taps_.insert(taps_.begin(), port);
  return port;
}

// Each thread gets one loop, and asking again from the same thread returns the same one until it
// is stopped.
std::shared_ptr<RunLoop> KeyEvents::currentRunLoop() {
  std::lock_guard guard(lock_);
  auto& loop = loops_[std::this_thread::get_id()];
  // A thread that ended may hand its id to a new one.
  if (!loop || loop->finished()) {
    loop = std::make_shared<Loop>(clock_);
    // Before the tap's starter goes on: from then on this thread moves only
    // on its turns, so no key can reach its tap between two of them.
    clock_.admitTurnTaker(std::this_thread::get_id());
  }
  return loop;
}

void KeyEvents::nameCurrentThread(const std::string& name, int) {
  // The system keeps 15 characters of a thread's name.
  pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
  std::lock_guard guard(lock_);
  // The full name is recorded here, even where the system was given only its first 15 characters.
  threadNames_.push_back(name);
}

std::optional<KeyEvent> KeyEvents::createKeyEvent(KeyStateID state, int64_t keyCode, bool down) {
  // `flags` takes `lock_` itself, so it has to be read before the guard below.
  const uint64_t sourceFlags = flags(state);
  std::lock_guard guard(lock_);
  if (failCreation_) return std::nullopt;
  return KeyEvent{.type = down ? EventType::keyDown : EventType::keyUp,
                  .keyCode = keyCode,
                  .flags = sourceFlags,
                  .autorepeat = false,
                  .sourceUserData = 0,
                  .sourcePid = workspace_.ownPid()};
}

std::optional<KeyEvent> KeyEvents::copy(const KeyEvent& event) {
  std::lock_guard guard(lock_);
  // Counts down one per call: after `failCopies(2)` the next two copies give nothing and the third
  // succeeds.
  if (failCopies_ > 0) {
    --failCopies_;
    return std::nullopt;
  }
  return event;
}

// The location is ignored: each posted event starts at the newest enabled tap. As it does not come
// from the person, its key joins the session's set of held keys but not the HID set.
void KeyEvents::post(TapLocation, const KeyEvent& event) {
  enter(event, false);
}

bool KeyEvents::keyIsDown(KeyStateID state, int64_t keyCode) const {
  std::lock_guard guard(lock_);
  return state == KeyStateID::hidSystem ? hidDown_.contains(keyCode)
                                        : sessionDown_.contains(keyCode);
}

// Only `hold` writes these two values; the flags carried by posted events or single keys do not
// change them.
uint64_t KeyEvents::flags(KeyStateID state) const {
  std::lock_guard guard(lock_);
  return state == KeyStateID::hidSystem ? held_ : sessionFlags_;
}

uint64_t KeyEvents::modifierFlags() const {
  std::lock_guard guard(lock_);
  return held_ & EventFlags::deviceIndependent;
}

uint32_t KeyEvents::keyDownCount(KeyStateID state) const {
  std::lock_guard guard(lock_);
  return state == KeyStateID::hidSystem ? hidKeyDowns_ : sessionKeyDowns_;
}

// The state is ignored because each button has a single counter. A button never pressed counts 0.
uint32_t KeyEvents::mouseDownCount(KeyStateID, MouseButton button) const {
  std::lock_guard guard(lock_);
  auto it = clicks_.find(button);
  return it == clicks_.end() ? 0 : it->second;
}

void KeyEvents::keyDown(int64_t keyCode, uint64_t modifiers, bool autorepeat) {
  enterPersonsKey(EventType::keyDown, keyCode, modifiers, autorepeat);
}

void KeyEvents::keyUp(int64_t keyCode, uint64_t modifiers) {
  enterPersonsKey(EventType::keyUp, keyCode, modifiers, false);
}

// A key the person presses carries the modifiers held down at the time too.
void KeyEvents::enterPersonsKey(EventType type, int64_t keyCode, uint64_t modifiers, bool autorepeat) {
  uint64_t held;
  {
    // The held modifiers are copied so that the hot keys are asked, and `enter` is called, without
    // `lock_`; `enter` takes it again.
    std::lock_guard guard(lock_);
    held = held_;
  }
  // A hot key ends here: no tap sees it, and the key sets and counters stay as they were. With
  // Command held, a key sent with Shift is matched as Command and Shift together.
  if ((type == EventType::keyDown || type == EventType::keyUp) &&
      hotKeys_.takesKey(type == EventType::keyDown, static_cast<uint32_t>(keyCode), modifiers | held)) {
    return;
  }
  enter(KeyEvent{.type = type,
                 .keyCode = keyCode,
                 .flags = modifiers | held,
                 .autorepeat = autorepeat,
                 .sourceUserData = 0,
                 .sourcePid = 0},
        true);
}

void KeyEvents::press(int64_t keyCode, uint64_t modifiers) {
  keyDown(keyCode, modifiers);
  keyUp(keyCode, modifiers);
}

// `modifiers` is the complete new set, not an addition, so `hold(0)` lets go of everything. Going
// from Command to Shift removes key 55, adds key 56 and sends one event with key code 56, as the
// last changed entry in table order gives the code.
void KeyEvents::hold(uint64_t modifiers) {
  int64_t changedKey = 0;
  {
    std::lock_guard guard(lock_);
    for (auto [flag, key] : modifierKeys) {
      if ((held_ & flag) == (modifiers & flag)) continue;
      changedKey = key;
      if (modifiers & flag) {
        hidDown_.insert(key);
        sessionDown_.insert(key);
      } else {
        hidDown_.erase(key);
        sessionDown_.erase(key);
      }
    }
    // Stored before the event is sent, so a tap that asks for the flags while handling it sees the
    // new state. `enter` changes the key sets only for key-down and key-up, which is why they are
    // updated here.
    held_ = modifiers;
    sessionFlags_ = modifiers;
  }
  enter(KeyEvent{.type = EventType::flagsChanged,
                 .keyCode = changedKey,
                 .flags = modifiers,
                 .autorepeat = false,
                 .sourceUserData = 0,
                 .sourcePid = 0},
        true);
}

void KeyEvents::click(MouseButton button) {
  mouseButton(button, true);
  // The monitors hear of the click between down and up, so one that asks for the pressed buttons
  // finds this one still down.
  heardElsewhere(button == MouseButton::left    ? MonitoredEvent::Kind::leftMouseDown
                 : button == MouseButton::right ? MonitoredEvent::Kind::rightMouseDown
                                                : MonitoredEvent::Kind::otherMouseDown);
  mouseButton(button, false);
}

void KeyEvents::heardElsewhere(MonitoredEvent::Kind kind) {
  if (!monitors_) return;
  monitors_->heard(MonitoredEvent{.kind = kind, .keyCode = 0, .flags = 0, .sourceUserData = 0});
}

void KeyEvents::startCountersAt(uint32_t count) {
  std::lock_guard guard(lock_);
  // The counters are unsigned, so a start at 4294967295 makes the next press read 0.
  hidKeyDowns_ = count;
  sessionKeyDowns_ = count;
  for (MouseButton button : {MouseButton::left, MouseButton::right, MouseButton::other}) {
    clicks_[button] = count;
  }
}

// Mouse buttons pass no tap: this only updates the state and wakes `waitUntil`. Presses are
// counted on the way down only.
void KeyEvents::mouseButton(MouseButton button, bool down) {
  {
    std::lock_guard guard(lock_);
    if (down) {
      ++clicks_[button];
      buttonsDown_.insert(button);
    } else {
      buttonsDown_.erase(button);
    }
  }
  changed();
}

uint32_t KeyEvents::pressedMouseButtons() const {
  std::lock_guard guard(lock_);
  uint32_t bits = 0;
  for (const MouseButton b : buttonsDown_) {
    // Left is 1, right is 2 and any other button is 4, so left and right held together give 3.
    bits |= b == MouseButton::left ? 1u : b == MouseButton::right ? 2u : 4u;
  }
  return bits;
}

void KeyEvents::disableTaps(EventType reason) {
  std::vector<std::shared_ptr<Port>> taps;
  {
    std::lock_guard guard(lock_);
    // Strong references are copied out so that the ports stay alive and the loops can be called
    // without `lock_`.
    taps = tapsLocked();
  }
  for (auto& port : taps) {
    // Switched off before the notice is queued: an event already waiting on the loop checks
    // `isEnabled` when its work runs, and then passes on without the callback.
    port->setEnabled(false);
    auto loop = port->loop();
    if (!loop) continue;
    {
      std::lock_guard guard(lock_);
      // Counted before the work is handed over, because the loop's thread may run it and count it
      // down before `add` returns.
      ++inFlight_;
    }
    const KeyEvent notice{.type = reason, .keyCode = 0, .flags = 0, .autorepeat = false,
                          .sourceUserData = 0, .sourcePid = 0};
    const bool taken = loop->add([this, port, notice](bool bypass) {
      // Only validity is checked, not `isEnabled`, since the tap is already off and still has to
      // be told. The tap's answer to a notice is not used.
      if (!bypass && port->valid()) port->call(notice);
      {
        std::lock_guard guard(lock_);
        --inFlight_;
      }
      changed();
    });
    // A stopped loop never runs the work, so its count is taken back here.
    if (!taken) {
      std::lock_guard guard(lock_);
      --inFlight_;
    }
  }
}

void KeyEvents::failCopies(int times) {
  std::lock_guard guard(lock_);
  failCopies_ = times;
}

void KeyEvents::failEventCreation(bool fail) {
  std::lock_guard guard(lock_);
  failCreation_ = fail;
}

void KeyEvents::setPasteSource(std::function<std::optional<std::string>()> source) {
  std::lock_guard guard(lock_);
  pasteSource_ = std::move(source);
}

void KeyEvents::setOnDelivered(std::function<void()> onDelivered) {
  std::lock_guard guard(lock_);
  onDelivered_ = std::move(onDelivered);
}

void KeyEvents::setOwnKeys(std::function<bool(const KeyEvent&, bool)> ownKeys) {
  // This lock is held while `ownKeys_` runs, so the callback must not call this method itself: it
  // would wait for its own end.
  std::lock_guard guard(ownKeysLock_);
  ownKeys_ = std::move(ownKeys);
}

std::vector<KeyEvents::Delivered> KeyEvents::delivered() const {
  std::lock_guard guard(lock_);
  return delivered_;
}

void KeyEvents::clearDelivered() {
  std::lock_guard guard(lock_);
  delivered_.clear();
}

std::string KeyEvents::text(int32_t pid) const {
  std::lock_guard guard(lock_);
  auto it = text_.find(pid);
  return it == text_.end() ? std::string{} : it->second;
}

std::vector<std::size_t> KeyEvents::tabKeys(int32_t pid) const {
  std::lock_guard guard(lock_);
  auto it = tabKeys_.find(pid);
  return it == tabKeys_.end() ? std::vector<std::size_t>{} : it->second;
}

std::vector<std::pair<std::size_t, KeyEvents::Move>> KeyEvents::moves(int32_t pid) const {
  std::lock_guard guard(lock_);
  auto it = moves_.find(pid);
  return it == moves_.end() ? std::vector<std::pair<std::size_t, Move>>{} : it->second;
}

std::size_t KeyEvents::inFlight() const {
  std::lock_guard guard(lock_);
  return inFlight_;
}

void KeyEvents::waitUntil(const std::function<bool()>& ready, const std::function<void()>& step) {
  while (true) {
    step();
    // Stepped, the taps' threads move only on their turns.
    clock_.runTurns();
    std::unique_lock held(lock_);
    // Read before `ready()` is asked, so a change that comes between its answer and the wait makes
    // the numbers differ and ends the wait at once.
    const uint64_t seen = movement_;
    // `ready` usually asks this object for its state, and those methods take `lock_`.
    held.unlock();
    if (ready()) return;
    held.lock();
    // Work posted to the main queue moves nothing here, so look again soon.
    moved_.wait_for(held, std::chrono::milliseconds(1), [&] { return movement_ != seen; });
  }
}

std::vector<std::string> KeyEvents::threadNames() const {
  std::lock_guard guard(lock_);
  return threadNames_;
}

int KeyEvents::tapsCreated() const {
  std::lock_guard guard(lock_);
  return tapsCreated_;
}

// Taps that are switched off count too; those invalidated or released do not.
std::size_t KeyEvents::liveTaps() const {
  std::lock_guard guard(lock_);
  return tapsLocked().size();
}

// The caller must hold `lock_`. The returned strong references keep each port alive after the lock
// is released, in the list's newest-first order.
std::vector<std::shared_ptr<KeyEvents::Port>> KeyEvents::tapsLocked() const {
  std::vector<std::shared_ptr<Port>> taps;
  for (auto& weak : taps_) {
    if (auto port = weak.lock(); port && port->valid()) taps.push_back(port);
  }
  return taps;
}

// Brings an event into the session. The key state and counters change before any tap sees it, so a
// tap finds the key already down, and an event that a tap swallows has still been counted.
void KeyEvents::enter(KeyEvent event, bool fromPerson) {
  {
    std::lock_guard guard(lock_);
    const bool down = event.type == EventType::keyDown;
    const bool up = event.type == EventType::keyUp;
    if (fromPerson && down) hidDown_.insert(event.keyCode);
    if (fromPerson && up) hidDown_.erase(event.keyCode);
    if (down) sessionDown_.insert(event.keyCode);
    if (up) sessionDown_.erase(event.keyCode);
    if (down) {
      ++hidKeyDowns_;
      ++sessionKeyDowns_;
    }
    // Raised once per event and lowered once, either where a tap swallows it or after it arrives,
    // however many taps it passes.
    ++inFlight_;
  }
  // The start value is above every tap number, so the newest tap comes first.
  route(Entry{.event = event, .nextTap = std::numeric_limits<std::size_t>::max()});
}

// Finds the next tap by number each time instead of by list position, so taps may come and go
// while an event travels. With taps 3, 2 and 1 and tap 2 off, the event visits 3, then 1, then
// arrives. A tap 4 created after it reached 3 is not visited.
void KeyEvents::route(Entry entry) {
  std::shared_ptr<Port> next;
  {
    std::lock_guard guard(lock_);
    for (auto& port : tapsLocked()) {  // newest first
      if (port->number() < entry.nextTap && port->isEnabled() && port->loop()) {
        next = port;
        break;
      }
    }
  }
  if (next) {
    auto loop = next->loop();
    const bool taken = loop->add([this, next, entry](bool bypass) {
      // The event itself is the default answer, so a stopped loop, or a tap switched off since the
      // event was queued, lets it pass unchanged.
      TapAnswer answer = entry.event;
      if (!bypass && next->isEnabled()) answer = next->call(entry.event);
      if (answer) {
        // The answer may be a changed event, and the older taps get it in that form. This runs on
        // the current tap's thread, and the next tap's work is queued on its own loop.
        route(Entry{.event = *answer, .nextTap = next->number()});
      } else {
        {
          std::lock_guard guard(lock_);
          --inFlight_;
        }
        changed();
      }
    });
    if (taken) return;
  }
  // Runs on the calling thread, which is the sender's when no tap takes the event. The count drops
  // only afterwards, so once it is lowered the event's text and records are complete.
  arrive(entry.event);
  {
    std::lock_guard guard(lock_);
    --inFlight_;
  }
  changed();
}

void KeyEvents::arrive(const KeyEvent& event) {
  const auto front = workspace_.frontmostApplication();
  const int32_t pid = front ? front->pid : 0;
  std::function<std::optional<std::string>()> pasteSource;
  std::function<void()> onDelivered;
  {
    std::lock_guard guard(lock_);
    // Recorded before anything else is decided, so events that our own application takes, or that
    // come with no application in front, are listed too.
    delivered_.push_back(Delivered{.pid = pid, .event = event});
    pasteSource = pasteSource_;
    // The callbacks are copied to be called without `lock_`, which lets them read this object's
    // state.
    onDelivered = onDelivered_;
  }
  {
    std::lock_guard guard(ownKeysLock_);
    if (ownKeys_ && ownKeys_(event, pid != 0 && pid == workspace_.ownPid())) {
      if (onDelivered) onDelivered();
      return;
    }
  }
  if (monitors_ && pid != 0 && pid != workspace_.ownPid()) {
    using Kind = MonitoredEvent::Kind;
    const std::optional<Kind> kind = event.type == EventType::keyDown        ? Kind::keyDown
                                     : event.type == EventType::keyUp        ? Kind::keyUp
                                     : event.type == EventType::flagsChanged ? Kind::flagsChanged
                                                                             : std::optional<Kind>();
    if (kind) {
      monitors_->heard({.kind = *kind,
                        .keyCode = event.keyCode,
                        .flags = event.flags,
                        .sourceUserData = event.sourceUserData});
    }
  }
  if (event.type == EventType::keyDown && pid != 0) {
    const uint64_t mods = event.flags & EventFlags::fourModifiers;
    std::string typed;
    bool erase = false;
    bool tabKey = false;
    std::optional<Move> move;
    // Starts at 0 for each event, so a dead key does not combine with the key after it.
    uint32_t dead = 0;
    // Exactly Command and no other of the four: Command with Shift and V matches neither branch
    // and types nothing. The comparison uses the layout's text, so the shortcut follows the letter
    // and not the key's position.
    if (mods == EventFlags::command) {
      auto key = layout_.translate(static_cast<uint16_t>(event.keyCode), ModifierKeyState::command,
                                   dead);
      if (key && key->status == 0 && key->text == "v" && pasteSource) {
        typed = pasteSource().value_or("");
      }
      if (key && key->status == 0 && key->text == "a") move = Move::selectAll;
    } else if ((mods & (EventFlags::command | EventFlags::control)) == 0) {
      auto key = layout_.translate(static_cast<uint16_t>(event.keyCode), heldLayoutState(mods), dead);
      if (key && key->status == 0) {
        // The order matters: Shift with Tab has to be caught before the plain Tab at the end. Tab
        // is 0x09, below the printable limit, so it needs its own branch, while other control
        // characters such as Return type nothing. The unsigned cast lets UTF-8 lead bytes such as
        // C3 pass as printable.
        if (key->text == "\x08") {
          erase = true;
        } else if (key->text == "\t" && (mods & EventFlags::shift)) {
          move = Move::backTab;
        } else if (!key->text.empty() && static_cast<unsigned char>(key->text[0]) >= 0x20) {
          typed = key->text;
        } else if (key->text == "\t") {
          typed = key->text;
          tabKey = true;
        }
      }
    }
    // Taken only now, after the layout and the paste source have been called without it.
    std::lock_guard guard(lock_);
    std::string& text = text_[pid];
    // Tested before the character is dropped; otherwise deleting the only character would also be
    // recorded as a move.
    if (erase && text.empty()) move = Move::deleteBackward;
    if (erase && !text.empty()) {
      dropLastCharacter(text);
      auto& tabs = tabKeys_[pid];
      // In "ab" followed by Tab, the tab sits at 2; deleting it leaves size 2, so its position is
      // removed. With the tab at 0 and "ab" after it, a Delete leaves size 2 and the position
      // stays.
      if (!tabs.empty() && tabs.back() >= text.size()) tabs.pop_back();
    }
    // Positions are taken before the new text is appended, so a Tab after "ab" is recorded at 2,
    // its own index.
    if (tabKey) tabKeys_[pid].push_back(text.size());
    if (move) moves_[pid].emplace_back(text.size(), *move);
    text += typed;
  }
  if (onDelivered) onDelivered();
}

// Goes straight into the front application's text, past the taps, the counters and the list of
// delivered events. With no application in front the text is dropped.
void KeyEvents::enterText(const std::string& text) {
  const auto front = workspace_.frontmostApplication();
  if (!front) return;
  std::function<void()> onDelivered;
  {
    std::lock_guard guard(lock_);
    text_[front->pid] += text;
    onDelivered = onDelivered_;
  }
  if (onDelivered) onDelivered();
}

void KeyEvents::changed() {
  {
    std::lock_guard guard(lock_);
    // A count and not a flag, so each waiter can compare it with the value it saw, and no one has
    // to reset it.
    ++movement_;
  }
  moved_.notify_all();
}

}  // namespace tavilune::platform::sim

/*
 * Keeps, under one lock, the chords registered here, the chords held elsewhere and the installed
 * handlers; registrations and handlers draw their refs from one counter. A key event is matched
 * against the registered chords, and a match hands the id given at registration to the handlers.
 * Matching and calling are separate steps: the lock is released before a handler runs, so a
 * handler can call back into this class without deadlock.
 */
#include "platform/sim/hotkeys.h"

#include "platform/events.h"

namespace tavilune::platform::sim {

HotKeys::Registration HotKeys::registerHotKey(uint32_t keyCode, uint32_t modifiers, HotKeyID id,
                                              uint32_t) {
  std::lock_guard guard(lock_);
  ++registerCalls_;
  // A chord held elsewhere is refused, and the refusal counts as a call but uses up no ref. A
  // chord already in held_ is accepted again under a second ref.
  if (elsewhere_.contains({keyCode, modifiers})) {
    return Registration{.status = HotKeyStatus::hotKeyExists, .ref = std::nullopt};
  }
  const uint64_t ref = nextRef_++;
  held_[ref] = Held{keyCode, modifiers, id};
  return Registration{.status = HotKeyStatus::noErr, .ref = ref};
}

int32_t HotKeys::unregisterHotKey(uint64_t ref) {
  std::lock_guard guard(lock_);
  ++unregisterCalls_;
  // erase answers how many entries it removed, so an unknown or already unregistered ref gives
  // -50.
  return held_.erase(ref) ? HotKeyStatus::noErr : -50;
}

std::optional<uint64_t> HotKeys::installHandler(Handler handler) {
  std::lock_guard guard(lock_);
  const uint64_t ref = nextRef_++;
  handlers_[ref] = std::move(handler);
  return ref;
}

void HotKeys::removeHandler(uint64_t handler) {
  std::lock_guard guard(lock_);
  handlers_.erase(handler);
}

std::pair<int32_t, std::optional<std::vector<HotKeys::SymbolicHotKey>>>
HotKeys::copySymbolicHotKeys() {
  std::lock_guard guard(lock_);
  return {symbolicStatus_, symbolic_};
}

void HotKeys::holdElsewhere(uint32_t keyCode, uint32_t modifiers) {
  std::lock_guard guard(lock_);
  elsewhere_.insert({keyCode, modifiers});
}

void HotKeys::releaseElsewhere(uint32_t keyCode, uint32_t modifiers) {
  std::lock_guard guard(lock_);
  elsewhere_.erase({keyCode, modifiers});
}

void HotKeys::setSymbolicHotKeys(int32_t status, std::optional<std::vector<SymbolicHotKey>> list) {
  std::lock_guard guard(lock_);
  symbolicStatus_ = status;
  symbolic_ = std::move(list);
}

void HotKeys::press(uint32_t keyCode, uint32_t modifiers) {
  deliver(HotKeyEventKind::pressed, keyCode, modifiers);
}

bool HotKeys::takesKey(bool down, uint32_t keyCode, uint64_t eventFlags) {
  // The registry keeps chords in the hot-key modifier form.
  uint32_t modifiers = 0;
  // Command with shift becomes 0x100 | 0x200 = 0x300. Flags other than these four are dropped, so
  // they cannot prevent a match.
  if (eventFlags & EventFlags::command) modifiers |= 0x100;
  if (eventFlags & EventFlags::shift) modifiers |= 0x200;
  if (eventFlags & EventFlags::option) modifiers |= 0x800;
  if (eventFlags & EventFlags::control) modifiers |= 0x1000;
  bool held = false;
  {
    // This block must end before deliver is called: deliver takes the same mutex, which is not
    // recursive.
    std::lock_guard guard(lock_);
    for (const auto& [ref, chord] : held_) {
      held = held || (chord.keyCode == keyCode && chord.modifiers == modifiers);
    }
  }
  if (!held) return false;
  deliver(down ? HotKeyEventKind::pressed : HotKeyEventKind::released, keyCode, modifiers);
  return true;
}

void HotKeys::release(uint32_t keyCode, uint32_t modifiers) {
  deliver(HotKeyEventKind::released, keyCode, modifiers);
}

void HotKeys::deliver(HotKeyEventKind kind, uint32_t keyCode, uint32_t modifiers) {
  std::optional<HotKeyID> id;
  {
    std::lock_guard guard(lock_);
    for (auto& [ref, held] : held_) {
      // The map runs in ascending ref order, so for a chord registered twice the later
      // registration's id wins.
      if (held.keyCode == keyCode && held.modifiers == modifiers) id = held.id;
    }
  }
  if (id) send(kind, id);
}

std::vector<int32_t> HotKeys::send(HotKeyEventKind kind, std::optional<HotKeyID> id) {
  std::map<uint64_t, Handler> handlers;
  {
    std::lock_guard guard(lock_);
    // Calling from a copy lets a handler install or remove handlers without disturbing the loop;
    // one removed meanwhile is still called this round.
    handlers = handlers_;
  }
  std::vector<int32_t> answers;
  for (auto& [ref, handler] : handlers) answers.push_back(handler(kind, id));
  return answers;
}

std::map<std::pair<uint32_t, uint32_t>, HotKeyID> HotKeys::registered() const {
  std::lock_guard guard(lock_);
  std::map<std::pair<uint32_t, uint32_t>, HotKeyID> all;
  for (auto& [ref, held] : held_) all[{held.keyCode, held.modifiers}] = held.id;
  return all;
}

int HotKeys::registerCalls() const {
  std::lock_guard guard(lock_);
  return registerCalls_;
}

int HotKeys::unregisterCalls() const {
  std::lock_guard guard(lock_);
  return unregisterCalls_;
}

std::size_t HotKeys::handlers() const {
  std::lock_guard guard(lock_);
  return handlers_.size();
}

}  // namespace tavilune::platform::sim

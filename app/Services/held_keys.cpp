#include "app/Services/held_keys.h"

#include "app/Services/key_tags.h"
#include "base/check.h"

namespace tavilune::app {

namespace {
using Decision = kit::KeyGate::Decision;
using platform::EventType;
using platform::KeyEvent;
}  // namespace

HeldKeys::HeldKeys(const PasteCoordinatorServices& services, Hooks hooks)
    : services_(services), hooks_(std::move(hooks)) {
  TAVILUNE_CHECK(hooks_.toMain && hooks_.pasteHeld && hooks_.handle && hooks_.keyUpIsSpent && hooks_.flushed &&
                 hooks_.refuse);
}

HeldKeys::Key HeldKeys::held(const KeyEvent& event, Decision decision) const {
  return Key{.event = services_.keys.copy(event).value_or(event), .decision = decision, .keyCode = event.keyCode};
}

bool HeldKeys::joins(const KeyEvent& event, Decision decision) {
  switch (queue_.holdIfActive([&] { return held(event, decision); })) {
    case kit::KeyHoldQueue<Key>::HoldResult::held:
      return true;
    case kit::KeyHoldQueue<Key>::HoldResult::overflow:
      // The key joins the others past the capacity, so none overtakes the
      // ones still held; the flush gives them all back in order.
      queue_.hold(held(event, decision));
      if (!overflowFlushPosted_.exchange(true)) {
        hooks_.toMain([this] {
          overflowFlushPosted_.store(false);
          flush("overflow");
        });
      }
      return true;
    case kit::KeyHoldQueue<Key>::HoldResult::notHolding:
      return false;
  }
  return false;
}

void HeldKeys::holdUntilSettled(const KeyEvent& event, Decision decision) {
  if (queue_.hold(held(event, decision))) hooks_.toMain([this] { drain(); });
}

void HeldKeys::flush(const std::string& reason) {
  auto keys = queue_.flush();
  services_.journal.record("held.flush", {{"reason", reason}, {"keys", static_cast<int64_t>(keys.size())}});
  hooks_.flushed();
  for (auto& key : keys) {
    if (key.decision == Decision::handleAfterSettle) {
      // A held paste chord given back would paste outside the Flow: it is refused instead.
      hooks_.refuse("heldKeysFlushed");
      continue;
    }
    giveBack(key.event);
  }
}

void HeldKeys::giveBack(KeyEvent event) {
  event.sourceUserData = KeyTags::replay;
  services_.keys.post(platform::TapLocation::hid, event);
}

void HeldKeys::drain() {
  if (draining_) return;
  draining_ = true;
  hooks_.toMain([this] { drainStep(); });
}

void HeldKeys::drainStep() {
  while (auto key = queue_.next()) {
    if (key->event.type == EventType::keyUp && hooks_.keyUpIsSpent(key->keyCode)) continue;
    switch (key->decision) {
      case Decision::handleAfterSettle:
        // The next held key waits until this paste has been made.
        // `resume` may come after the coordinator is gone: it posts through a
        // copy of `toMain`, which runs nothing then.
        if (hooks_.pasteHeld(*key, [this, toMain = hooks_.toMain] { toMain([this] { drainStep(); }); })) return;
        break;
      case Decision::handle:
        if (auto answer = hooks_.handle(key->event)) giveBack(key->event);
        break;
      case Decision::observeCopy:
        services_.monitor->expectCopy();
        giveBack(key->event);
        break;
      case Decision::ignore:
      case Decision::toThePile:  // never held
      case Decision::swallow:
        giveBack(key->event);
        break;
    }
  }
  draining_ = false;
}

}  // namespace tavilune::app

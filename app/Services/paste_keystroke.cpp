/*
 * Takes the paste key code from the shortcut manager's chords, works out which modifiers are still
 * held, posts a tagged key-down and key-up one after the other, and leaves the follow-up report to
 * KeysAfter.
 */
#include "app/Services/paste_keystroke.h"

#include <algorithm>

#include "app/Services/global_shortcut_manager.h"
#include "base/check.h"
#include "app/Services/key_tags.h"

namespace tavilune::app {

PasteKeystroke::PasteKeystroke(Needs given)
    : keys_(given.keys), journal_(given.journal), main_(given.main), shortcuts_(given.shortcuts) {}

bool PasteKeystroke::post(const std::string& site) {
  const int64_t keyCode = std::clamp<int64_t>(shortcuts_.chords()->nativePasteKeyCode, 0, 65535);
  uint64_t held = keys_.flags(platform::KeyStateID::hidSystem) & platform::EventFlags::fourModifiers;
  if (tapSays) {
    // A modifier counts as held only if both sources say so: Shift and Command from the system
    // with Shift from the tap leaves Shift.
    if (const auto seen = tapSays()) held &= *seen;
  }
  auto down = keys_.createKeyEvent(platform::KeyStateID::combinedSession, keyCode, true);
  auto up = keys_.createKeyEvent(platform::KeyStateID::combinedSession, keyCode, false);
  // Both events are made before either is posted, so a failure cannot leave a key-down without its
  // key-up.
  if (!down || !up) return false;
  down->flags = platform::EventFlags::command;
  up->flags = held;
  // PasteTapGate::gate() lets events with this tag pass at once, so the paste does not come back
  // as a chord to handle.
  down->sourceUserData = KeyTags::ownEvent;
  up->sourceUserData = KeyTags::ownEvent;
  journal_.record("key.post", {{"site", site}, {"held", KeysAfter::names(held)}, {"form", 1}});
  keys_.post(platform::TapLocation::hid, *down);
  keys_.post(platform::TapLocation::hid, *up);
  KeysAfter::report({journal_, main_, keys_}, site, "paste");
  return true;
}

}  // namespace tavilune::app

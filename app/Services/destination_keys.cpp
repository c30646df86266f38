/*
 * Makes the down and up events of one key, tags both, journals the press, posts the pair in that
 * order and hands the site to KeysAfter.
 */
#include "app/Services/destination_keys.h"

#include "app/Services/key_tags.h"
#include "app/Services/keys_after.h"

namespace tavilune::app::DestinationKeys {

bool postDelete(platform::KeyEvents& keys, kit::Journal& journal, platform::Queue& main) {
  constexpr const char* site = "destination.undo.delete";
  auto down = keys.createKeyEvent(platform::KeyStateID::combinedSession, deleteKeyCode, true);
  auto up = keys.createKeyEvent(platform::KeyStateID::combinedSession, deleteKeyCode, false);
  // Both events exist before either is posted, so a failure here cannot leave a key-down without
  // its key-up.
  if (!down || !up) return false;
  down->sourceUserData = KeyTags::ownEvent;
  up->sourceUserData = KeyTags::ownEvent;
  journal.record("key.post", {{"site", site}});
  keys.post(platform::TapLocation::hid, *down);
  keys.post(platform::TapLocation::hid, *up);
  KeysAfter::report({journal, main, keys}, site, "delete");
  return true;
}

}  // namespace tavilune::app::DestinationKeys

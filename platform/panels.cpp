/*
 * Offers a key to the panel's Escape handler before the usual `sendKey` route.
 */
#include "platform/panels.h"

namespace tavilune::platform {

bool Panel::takeKey(const KeyPress& key) {
  constexpr uint8_t held = KeyPress::shift | KeyPress::control | KeyPress::option | KeyPress::command;
  if (onEscape_ && key.named == KeyPress::Named::Escape && (key.modifiers & held) == 0) {
    if (key.repeat) return true;
    // A handler answering false lets Escape fall through to `sendKey`.
    if (onEscape_()) return true;
  }
  return sendKey(*this, key);
}

}  // namespace tavilune::platform

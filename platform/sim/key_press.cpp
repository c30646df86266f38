/*
 * Turns a key-down event into a `KeyPress` and passes it to the caller's function, whose answer
 * becomes the result. The flags are reduced to modifier bits, the layout gives the key's text, and
 * from the key code or that text a named key is chosen. Characters are kept only for keys that
 * type something. Nothing is remembered between calls.
 */
#include "platform/sim/key_press.h"

#include <string>

namespace tavilune::platform::sim {

namespace {

constexpr uint16_t kLeftArrow = 123, kRightArrow = 124;

uint8_t modifierBits(uint64_t flags) {
  uint8_t bits = 0;
  if (flags & EventFlags::control) bits |= KeyPress::control;
  if (flags & EventFlags::option) bits |= KeyPress::option;
  if (flags & EventFlags::shift) bits |= KeyPress::shift;
  if (flags & EventFlags::command) bits |= KeyPress::command;
  return bits;
}

// The modifiers the layout reads a typed key's text with (Command and Control
// leave it as it is).
uint32_t typedLayoutState(uint64_t flags) {
  uint32_t state = 0;
  if (flags & EventFlags::shift) state |= ModifierKeyState::shift;
  if (flags & EventFlags::option) state |= ModifierKeyState::option;
  if (flags & EventFlags::capsLock) state |= ModifierKeyState::capsLock;
  return state;
}

// The arrows are told by key code before the text is looked at, so they are recognized even when
// the layout gives no text. The others go by text and follow the layout.
KeyPress::Named named(uint16_t keyCode, std::string_view text, bool shift) {
  if (keyCode == kLeftArrow) return KeyPress::Named::Left;
  if (keyCode == kRightArrow) return KeyPress::Named::Right;
  if (text == "\r") return KeyPress::Named::Return;
  if (text == "\x1b") return KeyPress::Named::Escape;
  if (text == "\x08") return KeyPress::Named::Delete;
  if (text == "\t") return shift ? KeyPress::Named::BackTab : KeyPress::Named::Tab;
  return KeyPress::Named::None;
}

}  // namespace

bool asKeyPress(const KeyEvent& event, const platform::KeyboardLayout& layout, const std::function<bool(const KeyPress&)>& take) {
  if (event.type != EventType::keyDown) return false;
  const auto keyCode = static_cast<uint16_t>(event.keyCode);
  const uint8_t modifiers = modifierBits(event.flags);
  // A chord's characters are the bare key's, as key equivalents name them.
  const bool chord = modifiers & (KeyPress::command | KeyPress::control);
  uint32_t dead = 0;
  // With Command and Shift on the A key, the layout is asked with state 0 and gives "a", while the
  // Shift bit stays in the modifiers.
  const auto translated = layout.translate(keyCode, chord ? 0 : typedLayoutState(event.flags), dead);
  // A failed translation leaves the text empty, and the press is still offered with its key code
  // and modifiers.
  std::string text = translated && translated->status == 0 ? translated->text : std::string{};
  KeyPress press{named(keyCode, text, modifiers & KeyPress::shift), {}, keyCode, modifiers, event.flags,
                 event.autorepeat};
  // Control characters other than the named keys type nothing.
  if (press.named != KeyPress::Named::None || (!text.empty() && static_cast<unsigned char>(text[0]) < 0x20))
    text.clear();
  press.characters = text;
  return take(press);
}

}  // namespace tavilune::platform::sim

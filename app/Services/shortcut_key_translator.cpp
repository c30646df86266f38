/*
 * Asks the keyboard layout which text a key types, and searches the keys by that translation,
 * comparing the lower-cased result with the wanted text as passed, so text with capitals finds no
 * key and yields the fallback.
 */
#include "app/Services/shortcut_key_translator.h"

#include "core/item/unicode_text.h"

namespace tavilune::app {

std::optional<std::string> MacOSShortcutKeyTranslator::translate(int64_t keyCode,
                                                                 uint32_t modifierKeyState) const {
  if (keyCode < 0 || keyCode > 127) return std::nullopt;
  uint32_t deadKeyState = 0;
  // Each call starts with no pending dead key, so an earlier call can't change what this key
  // types.
  auto translated = layout_.translate(static_cast<uint16_t>(keyCode), modifierKeyState & 0xFF,
                                      deadKeyState);
  if (!translated || translated->status != 0 || translated->text.empty()) return std::nullopt;
  return translated->text;
}

int64_t MacOSShortcutKeyTranslator::nativeKeyCode(const std::string& text, int64_t fallback) const {
  auto types = [&](int64_t keyCode) {
    auto typed = translate(keyCode, platform::ModifierKeyState::command);
    return typed && core::lower_case(*typed, core::IllFormedBytes::Replace) == text;
  };
  if (types(fallback)) return fallback;
  for (int64_t keyCode = 0; keyCode <= 50; ++keyCode) {
    if (types(keyCode)) return keyCode;
  }
  return fallback;
}

}  // namespace tavilune::app

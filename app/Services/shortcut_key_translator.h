// Which text a key types on the current keyboard layout, and which key types
// a given character: what chord names and layout-following chords rest on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/keyboard.h"

namespace tavilune::app {

class ShortcutKeyTranslating {
 public:
  virtual ~ShortcutKeyTranslating() = default;
  // The text the key types with the layout's 8-bit modifier state; none when
  // nothing can be translated.
  virtual std::optional<std::string> translate(int64_t keyCode,
                                               uint32_t modifierKeyState) const = 0;
};

// The translator of the current input source.
class MacOSShortcutKeyTranslator final : public ShortcutKeyTranslating {
 public:
  explicit MacOSShortcutKeyTranslator(const platform::KeyboardLayout& layout) : layout_(layout) {}

  // None above key code 127, without an input source, on an error status or
  // for a dead key (empty text).
  std::optional<std::string> translate(int64_t keyCode, uint32_t modifierKeyState) const override;

  // The key that types `text` with Command held: the fallback when it does,
  // else the first of keys 0 to 50 that does, else the fallback.
  int64_t nativeKeyCode(const std::string& text, int64_t fallback) const;

 private:
  const platform::KeyboardLayout& layout_;
};

}  // namespace tavilune::app

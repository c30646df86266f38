// Key and chord names on the layout the caller translates with.
#include "app/Paper/chord_names.h"

#include <unicode/uchar.h>

#include "app/Paper/stored_chord.h"
#include "core/item/unicode_text.h"

namespace tavilune::app {
namespace {

// Decides by Unicode general category whether a character can stand as a key's name. Spaces of all
// kinds pass, so the space bar depends on specialKeyName() being asked first.
bool isPrintable(char32_t c) {
  switch (u_charType(static_cast<UChar32>(c))) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_SURROGATE:
    case U_PRIVATE_USE_CHAR:
    case U_UNASSIGNED:
      return false;
    default:
      return true;
  }
}

}  // namespace

// These macOS key codes name a key's position, not a character, so their names hold on every
// layout. Other codes return nothing and are left to the translator.
std::optional<std::string> specialKeyName(int64_t keyCode) {
  switch (keyCode) {
    case 36:
      return "↩";
    case 48:
      return "⇥";
    case 49:
      return "Space";
    case 51:
      return "⌫";
    case 53:
      return "⎋";
    case 64:
      return "F17";
    case 79:
      return "F18";
    case 80:
      return "F19";
    case 90:
      return "F20";
    case 96:
      return "F5";
    case 97:
      return "F6";
    case 98:
      return "F7";
    case 99:
      return "F3";
    case 100:
      return "F8";
    case 101:
      return "F9";
    case 103:
      return "F11";
    case 105:
      return "F13";
    case 106:
      return "F16";
    case 107:
      return "F14";
    case 109:
      return "F10";
    case 111:
      return "F12";
    case 113:
      return "F15";
    case 114:
      return "Help";
    case 115:
      return "↖";
    case 116:
      return "⇞";
    case 117:
      return "⌦";
    case 118:
      return "F4";
    case 119:
      return "↘";
    case 120:
      return "F2";
    case 121:
      return "⇟";
    case 122:
      return "F1";
    case 123:
      return "←";
    case 124:
      return "→";
    case 125:
      return "↓";
    case 126:
      return "↑";
    default:
      return std::nullopt;
  }
}

// Tries the fixed names, then what the key types without modifiers, in upper case, then the bare
// number. If the translator gives "a" for code 0 the name is "A"; with no translator, an empty
// text or an unprintable one it is "Key 0".
std::string keyName(int64_t keyCode, const KeyTranslator& translate) {
  if (auto special = specialKeyName(keyCode)) return *special;
  const std::optional<std::string> typed = translate ? translate(keyCode, 0) : std::nullopt;
  if (typed && !typed->empty()) {
    std::string upper;
    bool printable = true;
    core::for_each_code_point(*typed, [&](char32_t c, size_t, size_t) {
      // The flag is overwritten at each code point, so returning it must end the walk at the first
      // unprintable one.
      printable = isPrintable(c);
      // u_toupper maps one code point to one, so "ß" stays "ß" and does not become "SS".
      core::append_utf8(upper, static_cast<char32_t>(u_toupper(static_cast<UChar32>(c))));
      return printable;
    });
    if (printable) return upper;
  }
  return "Key " + std::to_string(keyCode);
}

std::string chordName(int64_t keyCode, int64_t storedModifiers, const KeyTranslator& translate) {
  // A key code of -1 means no key: the name is empty, whatever modifiers are stored with it.
  if (keyCode == -1) return "";
  const uint64_t flags = StoredChord::flagsFrom(storedModifiers);
  std::string name;
  // The signs come in the order macOS menus use. Option, Shift and Command with code 123 give
  // "⌥⇧⌘←".
  if (flags & StoredChord::control) name += "⌃";
  if (flags & StoredChord::option) name += "⌥";
  if (flags & StoredChord::shift) name += "⇧";
  if (flags & StoredChord::command) name += "⌘";
  return name + keyName(keyCode, translate);
}

}  // namespace tavilune::app

// Naming a key, and reading a key pressed while a shortcut is recorded.
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include "paper/Model/chord.h"
#include "paper/Model/recorder_key.h"

namespace tavilune::paper {
namespace {

// Characters a person cannot see on a key cap: separators, controls,
// formats, surrogates, private use and unassigned; ill-formed bytes too.
bool showsOnAKeyCap(std::string_view text) {
  constexpr uint32_t unseen = U_GC_ZS_MASK | U_GC_ZL_MASK | U_GC_ZP_MASK | U_GC_CC_MASK |
                              U_GC_CF_MASK | U_GC_CS_MASK | U_GC_CO_MASK | U_GC_CN_MASK;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t at = 0; at < length;) {
    UChar32 c;
    U8_NEXT(bytes, at, length, c);
    if (c < 0 || (U_GET_GC_MASK(c) & unseen) != 0) return false;
  }
  return true;
}

// Keys mostly type one ASCII letter, upper-cased without a trip through UTF-16.
std::string upperCased(std::string_view text) {
  bool ascii = true;
  for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  std::string upper;
  if (ascii) {
    upper.assign(text);
    for (char& c : upper) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
  }
  icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
      .toUpper(icu::Locale::getRoot())
      .toUTF8String(upper);
  return upper;
}

}  // namespace

std::string Chord::keyName(uint16_t keyCode, std::optional<std::string_view> characters) {
  if (auto name = namedKey(keyCode)) return std::string(*name);
  if (auto name = functionKey(keyCode)) return std::string(*name);
  const std::string_view typed = characters.value_or(std::string_view{});
  // Ill-formed bytes are checked before case mapping, which would mend them.
  if (typed.empty() || !showsOnAKeyCap(typed)) return {};
  std::string upper = upperCased(typed);
  if (!showsOnAKeyCap(upper)) return {};
  return upper;
}

RecorderKey Chord::recorded(uint16_t keyCode, Modifiers modifiers,
                            std::optional<std::string_view> characters) {
  constexpr uint16_t tab = 48;
  constexpr uint16_t escape = 53;
  const Modifiers held = modifiers.members();
  if (keyCode == tab && (held == Modifiers{} || held == Modifiers::shift)) {
    return {RecorderKey::MoveFocus{.backward = held == Modifiers::shift}};
  }
  if (keyCode == escape && held == Modifiers{}) return {RecorderKey::Cancel{}};
  const bool makesAChord =
      (held.rawValue & (Modifiers::control | Modifiers::option | Modifiers::command).rawValue) != 0;
  if (!makesAChord && !functionKey(keyCode)) return {RecorderKey::Beep{}};
  std::string name = keyName(keyCode, characters);
  if (name.empty()) return {RecorderKey::Ignore{}};
  return {Chord{.keyCode = keyCode, .modifiers = modifiers, .key = std::move(name)}};
}

}  // namespace tavilune::paper

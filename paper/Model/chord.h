// A keyboard shortcut as the settings screens show, speak and record it: a
// key code, the four modifiers in the screens' own bits, and the key's shown
// text; with the fixed tables that name keys and put chords into words.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tavilune::paper {

struct RecorderKey;

struct Chord {
  // An option set over the screens' bits; bits beyond the four are kept but
  // never shown.
  struct Modifiers {
    int32_t rawValue = 0;

    static const Modifiers control;
    static const Modifiers option;
    static const Modifiers shift;
    static const Modifiers command;
    static constexpr int32_t allFour = 1 | 2 | 4 | 8;

    constexpr bool contains(Modifiers members) const {
      return (rawValue & members.rawValue) == members.rawValue;
    }
    // Only the four members, without any other bit.
    constexpr Modifiers members() const { return Modifiers{rawValue & allFour}; }
    constexpr Modifiers operator|(Modifiers other) const {
      return Modifiers{rawValue | other.rawValue};
    }
    friend constexpr bool operator==(Modifiers, Modifiers) = default;
  };

  struct NamedKey {
    uint16_t keyCode;
    std::string_view name;
  };
  struct Word {
    std::string_view shown;
    std::string_view word;
  };

  uint16_t keyCode = 0;
  Modifiers modifiers{};
  std::string key{};

  // The keys named by a symbol or a word rather than by what they type.
  static constexpr std::array<NamedKey, 15> namedKeys = {{
      {36, "↩"},
      {76, "⌤"},
      {48, "⇥"},
      {49, "Space"},
      {51, "⌫"},
      {117, "⌦"},
      {53, "⎋"},
      {123, "←"},
      {124, "→"},
      {125, "↓"},
      {126, "↑"},
      {115, "↖"},
      {119, "↘"},
      {116, "⇞"},
      {121, "⇟"},
  }};
  // F1 to F20, the only keys that make a chord without Control, Option or Command.
  static constexpr std::array<NamedKey, 20> functionKeys = {{
      {122, "F1"},  {120, "F2"},  {99, "F3"},   {118, "F4"},  {96, "F5"},
      {97, "F6"},   {98, "F7"},   {100, "F8"},  {101, "F9"},  {109, "F10"},
      {103, "F11"}, {111, "F12"}, {105, "F13"}, {107, "F14"}, {113, "F15"},
      {106, "F16"}, {64, "F17"},  {79, "F18"},  {80, "F19"},  {90, "F20"},
  }};
  // The modifier symbols in the order a chord shows them, with their words.
  static constexpr std::array<Word, 4> spokenModifiers = {{
      {"⌃", "Control"},
      {"⌥", "Option"},
      {"⇧", "Shift"},
      {"⌘", "Command"},
  }};
  static constexpr std::array<Word, 15> spokenKeys = {{
      {"↩", "Return"},
      {"⌤", "Enter"},
      {"⇥", "Tab"},
      {"⎋", "Escape"},
      {"⌫", "Delete"},
      {"⌦", "Forward Delete"},
      {"␣", "Space"},
      {"←", "Left Arrow"},
      {"→", "Right Arrow"},
      {"↑", "Up Arrow"},
      {"↓", "Down Arrow"},
      {"↖", "Home"},
      {"↘", "End"},
      {"⇞", "Page Up"},
      {"⇟", "Page Down"},
  }};

  // The default Turn-Flow and Yes chords, the default Next chord where ⌘V is
  // not ours, and plain ⌘V, which is never recorded.
  static const Chord toggleFlow;
  static const Chord yes;
  static const Chord next;
  static const Chord paste;

  // ⌃ ⌥ ⇧ ⌘ as held, always in that order, then the key.
  std::string display() const;
  // The display in words, for VoiceOver.
  std::string spoken() const;

  // A shown chord in words: the leading modifier symbols by name, then the
  // rest by its word when it has one, else as it is; joined by single spaces.
  static std::string spoken(std::string_view display);
  // A sentence with the chords in it spelled out for VoiceOver.
  static std::string spokenSentence(std::string_view sentence);
  // The name of a key or a function key by its code; none for other keys.
  static std::optional<std::string_view> namedKey(uint16_t keyCode);
  static std::optional<std::string_view> functionKey(uint16_t keyCode);
  // The shown name of a key: its fixed name, else what it types upper-cased;
  // empty when it types nothing a person can see.
  static std::string keyName(uint16_t keyCode, std::optional<std::string_view> characters);
  // What a key pressed while recording means. Never fails.
  static RecorderKey recorded(uint16_t keyCode, Modifiers modifiers,
                              std::optional<std::string_view> characters);

  friend bool operator==(const Chord&, const Chord&) = default;
};

inline constexpr Chord::Modifiers Chord::Modifiers::control{1};
inline constexpr Chord::Modifiers Chord::Modifiers::option{2};
inline constexpr Chord::Modifiers Chord::Modifiers::shift{4};
inline constexpr Chord::Modifiers Chord::Modifiers::command{8};

inline const Chord Chord::toggleFlow{3, Modifiers{14}, "F"};
inline const Chord Chord::yes{36, Modifiers{10}, "↩"};
inline const Chord Chord::next{45, Modifiers{14}, "N"};
inline const Chord Chord::paste{9, Modifiers{8}, "V"};

}  // namespace tavilune::paper

template <>
struct std::hash<tavilune::paper::Chord> {
  std::size_t operator()(const tavilune::paper::Chord& chord) const noexcept {
    const std::size_t code =
        (static_cast<std::size_t>(chord.keyCode) << 32) ^
        static_cast<std::size_t>(static_cast<uint32_t>(chord.modifiers.rawValue));
    return std::hash<std::size_t>{}(code) ^ (std::hash<std::string>{}(chord.key) << 1);
  }
};

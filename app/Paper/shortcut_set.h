// The fourteen commands a person can put on a keyboard shortcut, and the
// fifteen stored chord pairs of the settings (the commands' and the paste
// chord) with the rules that read, compare, migrate and carry them over.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Paper/stored_chord.h"

namespace tavilune::app {

class ShortcutCommand {
 public:
  enum Value : uint8_t {
    toggleFlow,
    showFlow,
    yes,
    next,
    pasteWhatFits,
    destinationMode,
    capture,
    fillForward,
    pasteAllAs,
    pasteAll,
    clearFlow,
    back,
    repeatLast,
    skip
  };
  static constexpr std::array<Value, 14> allCases = {
      toggleFlow,  showFlow,   yes,      next,      pasteWhatFits, destinationMode, capture,
      fillForward, pasteAllAs, pasteAll, clearFlow, back,          repeatLast,      skip};

  constexpr ShortcutCommand(Value value) : value_(value) {}

  static std::optional<ShortcutCommand> fromRawValue(std::string_view raw);
  std::string_view rawValue() const;
  std::string_view title() const;
  // Its chord is tested against the system's own global hot keys when recorded.
  bool isHotKey() const;
  // The first nine have a row in the settings screens, in the same order.
  constexpr bool hasRow() const { return value_ <= pasteAllAs; }

  constexpr operator Value() const { return value_; }

 private:
  Value value_;
};

// One stored pair: a key code (-1 for none) and a modifier integer in either form.
struct StoredPair {
  int64_t keyCode = -1;
  int64_t modifiers = 0;
  friend bool operator==(const StoredPair&, const StoredPair&) = default;
};

struct ShortcutSet {
  static constexpr size_t pasteIndex = ShortcutCommand::allCases.size();

  // The commands' pairs in `allCases` order, then the paste chord's.
  std::array<StoredPair, pasteIndex + 1> pairs{};

  StoredPair& pair(ShortcutCommand command) { return pairs[command]; }
  const StoredPair& pair(ShortcutCommand command) const { return pairs[command]; }

  // The command's chord; none when its stored pair holds no usable chord.
  std::optional<StoredChord> chord(ShortcutCommand command) const;
  // The first command other than `besides` whose chord equals `chord`.
  std::optional<ShortcutCommand> command(const StoredChord& chord, ShortcutCommand besides) const;
  // The commands without a settings row whose chord equals `chord`.
  std::vector<ShortcutCommand> rowless(const StoredChord& chord) const;
  // Chords that former versions set by default give way to `defaults`' ones;
  // equal to this set when nothing is to change.
  ShortcutSet reducingFormerShortcutDefaults(const ShortcutSet& defaults) const;
  // This set with every valid pair of `other` carried over.
  ShortcutSet takingShortcuts(const ShortcutSet& other) const;

  // The settings record's own fields for each pair, in `pairs` order. The
  // record names its fields as the stored settings do.
  template <class Settings>
  static auto fields();
  template <class Settings>
  static ShortcutSet of(const Settings& settings);
  template <class Settings>
  void writeTo(Settings& settings) const;

  friend bool operator==(const ShortcutSet&, const ShortcutSet&) = default;
};

// The chords former versions set by default, all with shift and command.
inline constexpr std::array<std::pair<ShortcutCommand::Value, int64_t>, 8> formerShortcutDefaults =
    {{
        {ShortcutCommand::toggleFlow, 3},
        {ShortcutCommand::back, 11},
        {ShortcutCommand::repeatLast, 15},
        {ShortcutCommand::skip, 40},
        {ShortcutCommand::showFlow, 35},
        {ShortcutCommand::destinationMode, 2},
        {ShortcutCommand::pasteAll, 9},
        {ShortcutCommand::clearFlow, 8},
    }};

template <class Settings>
auto ShortcutSet::fields() {
  using Field = decltype(&Settings::toggleShortcutKeyCode);
  return std::array<std::pair<Field, Field>, pasteIndex + 1>{{
      {&Settings::toggleShortcutKeyCode, &Settings::toggleShortcutModifiers},
      {&Settings::openPopoverKeyCode, &Settings::openPopoverModifiers},
      {&Settings::yesShortcutKeyCode, &Settings::yesShortcutModifiers},
      {&Settings::nextShortcutKeyCode, &Settings::nextShortcutModifiers},
      {&Settings::pasteWhatFitsShortcutKeyCode, &Settings::pasteWhatFitsShortcutModifiers},
      {&Settings::destinationModeKeyCode, &Settings::destinationModeModifiers},
      {&Settings::captureShortcutKeyCode, &Settings::captureShortcutModifiers},
      {&Settings::fillForwardShortcutKeyCode, &Settings::fillForwardShortcutModifiers},
      {&Settings::pasteAllAsShortcutKeyCode, &Settings::pasteAllAsShortcutModifiers},
      {&Settings::pasteAllShortcutKeyCode, &Settings::pasteAllShortcutModifiers},
      {&Settings::clearFlowShortcutKeyCode, &Settings::clearFlowShortcutModifiers},
      {&Settings::backShortcutKeyCode, &Settings::backShortcutModifiers},
      {&Settings::repeatShortcutKeyCode, &Settings::repeatShortcutModifiers},
      {&Settings::skipShortcutKeyCode, &Settings::skipShortcutModifiers},
      {&Settings::pasteNextShortcutKeyCode, &Settings::pasteNextShortcutModifiers},
  }};
}

template <class Settings>
ShortcutSet ShortcutSet::of(const Settings& settings) {
  ShortcutSet set;
  const auto all = fields<Settings>();
  for (size_t i = 0; i < all.size(); ++i) {
    set.pairs[i] = {static_cast<int64_t>(settings.*all[i].first),
                    static_cast<int64_t>(settings.*all[i].second)};
  }
  return set;
}

template <class Settings>
void ShortcutSet::writeTo(Settings& settings) const {
  const auto all = fields<Settings>();
  for (size_t i = 0; i < all.size(); ++i) {
    settings.*all[i].first = pairs[i].keyCode;
    settings.*all[i].second = pairs[i].modifiers;
  }
}

}  // namespace tavilune::app

// Every chord the application listens for as one table: the fourteen
// commands' chords and the paste chord, each a stored chord or none. The
// settings record holds it; the shortcut manager, the key gate's policy and
// the key tap read it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "app/Shortcuts/shortcut_command.h"
#include "app/Shortcuts/stored_chord.h"

namespace tavilune::app {

// A place in the table: a command's chord, or the paste chord after the fourteen.
class ChordSlot {
 public:
  constexpr ChordSlot(ShortcutCommand command) : index_(ShortcutCommand::Value(command)) {}
  constexpr ChordSlot(ShortcutCommand::Value command) : index_(command) {}
  static constexpr size_t count = ShortcutCommand::allCases.size() + 1;
  static constexpr ChordSlot paste() { return ChordSlot(count - 1); }
  static constexpr std::array<ChordSlot, count> all() {
    return []<size_t... I>(std::index_sequence<I...>) {
      return std::array<ChordSlot, count>{ChordSlot(I)...};
    }(std::make_index_sequence<count>{});
  }

  constexpr size_t index() const { return index_; }
  // The command whose chord this is; none for the paste chord.
  constexpr std::optional<ShortcutCommand> command() const {
    if (index_ >= ShortcutCommand::allCases.size()) return std::nullopt;
    return ShortcutCommand::allCases[index_];
  }

  friend constexpr bool operator==(ChordSlot, ChordSlot) = default;

 private:
  constexpr explicit ChordSlot(size_t index) : index_(index) {}
  size_t index_;
};

class ShortcutChords {
 public:
  static constexpr size_t size = ChordSlot::count;
  // Every slot: the commands in order, then the paste chord.
  static constexpr std::array<ChordSlot, size> slots = ChordSlot::all();

  // ⌥⇧⌘F turns the Flow on and off, ⌥⌘Return answers yes and ⌘V pastes; no
  // other command has a chord.
  static constexpr ShortcutChords defaults() {
    ShortcutChords chords;
    chords[ShortcutCommand::toggleFlow] =
        StoredChord{3, StoredChord::option | StoredChord::shift | StoredChord::command};
    chords[ShortcutCommand::yes] = StoredChord{36, StoredChord::option | StoredChord::command};
    chords[ChordSlot::paste()] = StoredChord{9, StoredChord::command};
    return chords;
  }

  constexpr const std::optional<StoredChord>& operator[](ChordSlot slot) const {
    return chords_[slot.index()];
  }
  constexpr std::optional<StoredChord>& operator[](ChordSlot slot) { return chords_[slot.index()]; }

  // Whether a key pressed with these event flags is the slot's chord: its key
  // with exactly its modifiers held; flags other than the four do not count.
  constexpr bool pressed(ChordSlot slot, int64_t keyCode, uint64_t eventFlags) const {
    const auto& chord = (*this)[slot];
    return chord && chord->keyCode == keyCode &&
           chord->modifiers == (eventFlags & platform::EventFlags::fourModifiers);
  }

  // The first command other than `besides` whose chord is `holding`.
  std::optional<ShortcutCommand> holder(const StoredChord& holding, ShortcutCommand besides) const;
  // The commands without a settings row whose chord is `holding`, in command order.
  std::vector<ShortcutCommand> rowless(const StoredChord& holding) const;

  friend constexpr bool operator==(const ShortcutChords&, const ShortcutChords&) = default;

 private:
  std::array<std::optional<StoredChord>, size> chords_{};
};

}  // namespace tavilune::app

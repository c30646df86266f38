// A key code with its four modifiers, as the key tap matches chords; and a
// small fixed set of chords that never allocates.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>

namespace tavilune::kit {

struct KeyChord {
  // A set of Command, Shift, Control and Option.
  struct Modifiers {
    int64_t rawValue = 0;

    static constexpr int64_t commandBit = 1;
    static constexpr int64_t shiftBit = 2;
    static constexpr int64_t controlBit = 4;
    static constexpr int64_t optionBit = 8;

    static constexpr Modifiers command() { return {commandBit}; }
    static constexpr Modifiers shift() { return {shiftBit}; }
    static constexpr Modifiers control() { return {controlBit}; }
    static constexpr Modifiers option() { return {optionBit}; }
    static constexpr Modifiers of(std::initializer_list<Modifiers> members) {
      Modifiers set;
      for (Modifiers member : members) set.rawValue |= member.rawValue;
      return set;
    }
    // From an event's flags: every flag but the four modifiers is dropped.
    static constexpr Modifiers fromEventFlags(uint64_t flags) {
      Modifiers set;
      if (flags & 0x100000) set.rawValue |= commandBit;
      if (flags & 0x20000) set.rawValue |= shiftBit;
      if (flags & 0x40000) set.rawValue |= controlBit;
      if (flags & 0x80000) set.rawValue |= optionBit;
      return set;
    }

    constexpr bool contains(Modifiers other) const {
      return (rawValue & other.rawValue) == other.rawValue;
    }
    constexpr Modifiers operator|(Modifiers other) const { return {rawValue | other.rawValue}; }
    constexpr Modifiers operator&(Modifiers other) const { return {rawValue & other.rawValue}; }
    friend constexpr bool operator==(Modifiers, Modifiers) = default;
  };

  int64_t keyCode = 0;
  Modifiers modifiers{};

  friend constexpr bool operator==(const KeyChord&, const KeyChord&) = default;
};

// A set of at most `capacity` chords, kept inline so that building and
// reading it on the key-tap thread never allocates.
class KeyChordSet {
 public:
  static constexpr std::size_t capacity = 12;

  constexpr KeyChordSet() = default;
  constexpr KeyChordSet(std::initializer_list<KeyChord> chords) {
    for (const KeyChord& chord : chords) insert(chord);
  }

  // False when the set is full (the chord is not added) ; true otherwise.
  constexpr bool insert(const KeyChord& chord) {
    if (contains(chord)) return true;
    if (size_ == capacity) return false;
    chords_[size_++] = chord;
    return true;
  }
  constexpr bool contains(const KeyChord& chord) const {
    for (std::size_t i = 0; i < size_; ++i) {
      if (chords_[i] == chord) return true;
    }
    return false;
  }
  constexpr std::size_t size() const { return size_; }
  constexpr const KeyChord* begin() const { return chords_.data(); }
  constexpr const KeyChord* end() const { return chords_.data() + size_; }

  friend constexpr bool operator==(const KeyChordSet& a, const KeyChordSet& b) {
    if (a.size_ != b.size_) return false;
    for (const KeyChord& chord : a) {
      if (!b.contains(chord)) return false;
    }
    return true;
  }

 private:
  std::array<KeyChord, capacity> chords_{};
  std::size_t size_ = 0;
};

}  // namespace tavilune::kit

template <>
struct std::hash<tavilune::kit::KeyChord> {
  std::size_t operator()(const tavilune::kit::KeyChord& chord) const noexcept {
    const std::size_t code = std::hash<int64_t>{}(chord.keyCode);
    return code ^ (std::hash<int64_t>{}(chord.modifiers.rawValue) + 0x9e3779b97f4a7c15ULL +
                   (code << 6) + (code >> 2));
  }
};

// Stored chords: reading either modifier form, damaged values, the table of
// chords and finding holders in it, the one-time migration of former defaults
// and carrying shortcuts over.
#include "app/Shortcuts/shortcut_set.h"

#include <gtest/gtest.h>

namespace tavilune::app {
namespace {

using C = ShortcutCommand;
constexpr uint64_t kShift = StoredChord::shift;
constexpr uint64_t kControl = StoredChord::control;
constexpr uint64_t kOption = StoredChord::option;
constexpr uint64_t kCommand = StoredChord::command;

// A key code and modifier integer as they would be stored. The default key code -1 reads as no
// chord, so {} in a table of cases means an empty slot.
struct Pair {
  int64_t keyCode = -1;
  int64_t modifiers = 0;
  friend bool operator==(const Pair&, const Pair&) = default;
};

// Goes through StoredChord::read, so a pair may use either modifier form, and a key code outside
// the keyboard empties the slot.
void set(ShortcutChords& chords, C command, Pair pair) {
  chords[command] = StoredChord::read(pair.keyCode, pair.modifiers);
}

// Builds the chord directly, without read, so expected values do not depend on the code under
// test.
StoredChord chordOf(int64_t keyCode, uint64_t modifiers) {
  return {keyCode, modifiers};
}

TEST(StoredChord, ReadsEitherModifierFormAndRefusesCodesOffTheKeyboard) {
  struct Case {
    const char* name;
    int64_t keyCode;
    int64_t modifiers;
    std::optional<StoredChord> chord;
  };
  // The mixed case joins compact option 0x800 with the control flag 0x40000. Key codes 127 and 128
  // stand on either side of the limit. 1 << 40 has its low 32 bits all zero, so cutting it to 32
  // bits before the range check would turn it into key 0, which is valid.
  const Case cases[] = {
      {"compact shift and command", 3, 0x3000, chordOf(3, kShift | kCommand)},
      {"mixed option and control", 0, 0x800 | 0x40000, chordOf(0, kOption | kControl)},
      {"stray bits dropped", 5, 0x100000 | 0x10000 | 0x1, chordOf(5, kCommand)},
      {"no chord", -1, 0, std::nullopt},
      {"other negative", -7, 0x100000, std::nullopt},
      {"highest key", 127, 0, chordOf(127, 0)},
      {"beyond the keyboard", 128, 0x100000, std::nullopt},
      {"huge from a damaged preference", int64_t{1} << 40, 0x100000, std::nullopt},
      {"negative modifiers read as none", 9, -1, chordOf(9, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StoredChord::read(c.keyCode, c.modifiers), c.chord);
  }
}

TEST(StoredChord, CarbonMaskHasItsOwnBits) {
  EXPECT_EQ(chordOf(3, kShift | kOption | kCommand).carbonModifiers(), 0x200u | 0x800u | 0x100u);
  // The bit 0x1000 stands for control in the Carbon mask but for shift in the compact stored form.
  EXPECT_EQ(chordOf(3, kControl).carbonModifiers(), 0x1000u);
  EXPECT_EQ(chordOf(3, 0).carbonModifiers(), 0u);
}

TEST(ShortcutCommand, RawValuesTitlesRowsAndFields) {
  for (C command : C::allCases) EXPECT_EQ(C::fromRawValue(command.rawValue()), command);
  // The raw value is "repeatLast"; "repeat" is not accepted even though the command's title is
  // "Repeat".
  EXPECT_EQ(C::fromRawValue("repeat"), std::nullopt);
  // Raw values are matched with their case: "skip" is known, "Skip" is not.
  EXPECT_EQ(C::fromRawValue("Skip"), std::nullopt);
  // capture has a row, so this title comes from its action and not from the switch in title().
  EXPECT_EQ(C(C::capture).title(), "Capture with a rectangle");
  // pasteAllAs is the last command with a row and pasteAll the first without, so these two lines
  // pin the boundary.
  EXPECT_TRUE(C(C::pasteAllAs).hasRow());
  EXPECT_FALSE(C(C::pasteAll).hasRow());
  EXPECT_TRUE(C(C::capture).isHotKey());
  EXPECT_FALSE(C(C::showFlow).isHotKey());
}

TEST(ShortcutSet, DefaultChordsAndComparisonAcrossForms) {
  const ShortcutChords defaults = ShortcutChords::defaults();
  EXPECT_EQ(defaults[C::toggleFlow], chordOf(3, kOption | kShift | kCommand));
  EXPECT_EQ(defaults[C::yes], chordOf(36, kOption | kCommand));
  for (C command : C::allCases) {
    // Only these two commands have a default chord; the paste slot is not in allCases and is
    // checked on its own below.
    if (command != C::toggleFlow && command != C::yes) {
      EXPECT_EQ(defaults[command], std::nullopt);
    }
  }
  // The compact paste chord equals the same chord recorded in the mask form.
  EXPECT_EQ(StoredChord::read(9, 0x2000), StoredChord::read(9, 0x100000));
  EXPECT_EQ(defaults[ChordSlot::paste()], StoredChord::read(9, 0x100000));
}

TEST(ShortcutSet, HoldersAreFoundInCommandOrder) {
  ShortcutChords settings;
  set(settings, C::capture, {7, 0x180000});
  set(settings, C::back, {7, 0x180000});
  set(settings, C::skip, {7, 0x2800});  // the same chord in the compact form
  // 0x180000 is option 0x80000 plus command 0x100000, and 0x2800 is the same pair in compact bits,
  // 0x800 plus 0x2000. All three commands therefore hold this one chord.
  const StoredChord held = chordOf(7, kOption | kCommand);
  EXPECT_EQ(settings.holder(held, C::yes), C(C::capture));
  // With capture left out, the search goes on to the next holder in command order.
  EXPECT_EQ(settings.holder(held, C::capture), C(C::back));
  // capture holds the chord as well but has a settings row, so it is not listed.
  EXPECT_EQ(settings.rowless(held), (std::vector<C>{C::back, C::skip}));
  EXPECT_EQ(settings.holder(chordOf(8, kCommand), C::yes), std::nullopt);
}

TEST(ShortcutSet, FormerDefaultsGiveWay) {
  // 0x120000 is shift 0x20000 plus command 0x100000, the modifiers shared by all former defaults.
  const Pair formerToggle{3, 0x120000};
  const Pair currentToggle{3, static_cast<int64_t>(kOption | kShift | kCommand)};
  struct Case {
    const char* name;
    std::vector<std::pair<C, Pair>> before;
    std::vector<std::pair<C, Pair>> after;
  };
  // In the sharing cases 0xC0000 is control plus option on key 7, which is no former default: the
  // toggle gives way only because pasteAll holds the same chord, and pasteAll keeps it. When
  // capture already holds the toggle's current default, the toggle ends up empty.
  const Case cases[] = {
      {"untouched former toggle",
       {{C::toggleFlow, formerToggle}},
       {{C::toggleFlow, currentToggle}}},
      {"changed toggle stays", {{C::toggleFlow, {5, 0x120000}}}, {{C::toggleFlow, {5, 0x120000}}}},
      {"former back and paste all cleared",
       {{C::back, {11, 0x120000}}, {C::pasteAll, {9, 0x3000}}},
       {{C::back, {}}, {C::pasteAll, {}}}},
      {"toggle shares paste all",
       {{C::toggleFlow, {7, 0xC0000}}, {C::pasteAll, {7, 0xC0000}}},
       {{C::toggleFlow, currentToggle}, {C::pasteAll, {7, 0xC0000}}}},
      {"toggle shares paste all, default taken",
       {{C::toggleFlow, {7, 0xC0000}}, {C::pasteAll, {7, 0xC0000}}, {C::capture, currentToggle}},
       {{C::toggleFlow, {}}, {C::pasteAll, {7, 0xC0000}}, {C::capture, currentToggle}}},
      {"yes gives way to capture",
       {{C::yes, {36, 0x180000}}, {C::capture, {36, 0x180000}}},
       {{C::yes, {}}, {C::capture, {36, 0x180000}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from the defaults means yes holds its own default unless a case changes it, so each
    // run also clears yes and gives it back, except where capture has taken that chord.
    ShortcutChords before = ShortcutChords::defaults();
    for (const auto& [command, pair] : c.before) set(before, command, pair);
    // The expected table starts as a copy of the input, so a command missing from `after` must
    // come out unchanged.
    ShortcutChords expected = before;
    for (const auto& [command, pair] : c.after) set(expected, command, pair);
    EXPECT_EQ(reducingFormerShortcutDefaults(before), expected);
  }

  // 0x1C0000 adds control to the default chord of yes, so yes is not listed, and neither is any
  // other command.
  ShortcutChords nothingToDo = ShortcutChords::defaults();
  set(nothingToDo, C::yes, {36, 0x1C0000});
  EXPECT_EQ(reducingFormerShortcutDefaults(nothingToDo), nothingToDo);
  // Here yes is listed, cleared and given the same chord again, so the result still equals the
  // input.
  EXPECT_EQ(reducingFormerShortcutDefaults(ShortcutChords::defaults()), ShortcutChords::defaults());
}

TEST(ShortcutChords, EverySlotIsLookedUpAsItsOwn) {
  // Each slot holds a chord of its own: a lookup by command or for the paste
  // chord finds that one and no other.
  ShortcutChords table;
  for (ChordSlot slot : ShortcutChords::slots) {
    // The slot's index, 0 to 14, serves as its key code, which makes every chord in the table
    // different.
    table[slot] = chordOf(static_cast<int64_t>(slot.index()), kCommand);
  }
  for (ChordSlot slot : ShortcutChords::slots) {
    SCOPED_TRACE(slot.index());
    EXPECT_EQ(table[slot]->keyCode, static_cast<int64_t>(slot.index()));
    if (const auto command = slot.command()) {
      EXPECT_EQ(ChordSlot(*command), slot);
      // holder skips the command passed as `besides`, so that must never be the command looked
      // for: toggleFlow is searched for with yes left out, all others with toggleFlow left out.
      EXPECT_EQ(table.holder(*table[slot], C::toggleFlow == *command ? C::yes : C::toggleFlow),
                command);
    } else {
      EXPECT_EQ(slot, ChordSlot::paste());
      // The paste chord is no command's.
      EXPECT_EQ(table.holder(*table[slot], C::toggleFlow), std::nullopt);
    }
  }
  EXPECT_EQ(ShortcutChords::slots.size(), C::allCases.size() + 1);
  // Copied out now because the slot is emptied further down, while its key is still needed for the
  // last check.
  const int64_t backKey = table[C::back]->keyCode;
  EXPECT_TRUE(table.pressed(C::back, backKey, kCommand | 0x100));  // other flags do not count
  // Shift is one of the four modifiers, so holding it in addition makes a different chord.
  EXPECT_FALSE(table.pressed(C::back, backKey, kCommand | kShift));
  EXPECT_FALSE(table.pressed(C::back, table[C::skip]->keyCode, kCommand));
  table[C::back] = std::nullopt;
  // An empty slot is never pressed, even with the key and modifiers it held before.
  EXPECT_FALSE(table.pressed(C::back, backKey, kCommand));
}

}  // namespace
}  // namespace tavilune::app

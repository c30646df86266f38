// Stored chords: reading either modifier form, damaged values, finding holders,
// the one-time migration of former defaults and carrying shortcuts over.
#include "app/Paper/shortcut_set.h"

#include <gtest/gtest.h>

namespace tavilune::app {
namespace {

using C = ShortcutCommand;
constexpr uint64_t kShift = StoredChord::shift;
constexpr uint64_t kControl = StoredChord::control;
constexpr uint64_t kOption = StoredChord::option;
constexpr uint64_t kCommand = StoredChord::command;

// The shipped defaults: ⌥⇧⌘F toggles, ⌥⌘Return says yes, ⌘V in the compact form pastes.
ShortcutSet defaults() {
  ShortcutSet set;
  // 0x1A0000 is 0x100000 for command, 0x80000 for option and 0x20000 for shift.
  set.pair(C::toggleFlow) = {3, 0x1A0000};
  set.pair(C::yes) = {36, 0x180000};
  set.pairs[ShortcutSet::pasteIndex] = {9, 0x2000};
  return set;
}

StoredChord chord(int64_t keyCode, uint64_t modifiers) {
  return {keyCode, modifiers};
}

// Each row gives a raw pair and the chord it must read as, or none when the pair is damaged.
TEST(StoredChord, ReadsEitherModifierFormAndRefusesDamage) {
  struct Case {
    const char* name;
    int64_t keyCode;
    int64_t modifiers;
    std::optional<StoredChord> chord;
  };
  // In the compact form 0x3000 is command 0x2000 with shift 0x1000. One value may mix both forms,
  // as 0x800 and 0x40000 do. Bits that belong to neither are dropped, so 0x110001 reads as command
  // alone. Key codes 127 and 128 test both sides of the upper limit.
  const Case cases[] = {
      {"compact command", 9, 0x2000, chord(9, kCommand)},
      {"mask command", 9, 0x100000, chord(9, kCommand)},
      {"compact shift and command", 3, 0x3000, chord(3, kShift | kCommand)},
      {"mixed option and control", 0, 0x800 | 0x40000, chord(0, kOption | kControl)},
      {"stray bits dropped", 5, 0x100000 | 0x10000 | 0x1, chord(5, kCommand)},
      {"no chord", -1, 0, std::nullopt},
      {"other negative", -7, 0x100000, std::nullopt},
      {"highest key", 127, 0, chord(127, 0)},
      {"beyond the keyboard", 128, 0x100000, std::nullopt},
      {"huge from a damaged preference", int64_t{1} << 40, 0x100000, std::nullopt},
      {"negative modifiers", 9, -1, std::nullopt},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message, as all rows share one expectation.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StoredChord::read(c.keyCode, c.modifiers), c.chord);
  }
}

// The same number means different keys in different forms: 0x1000 is control here but shift in the
// compact stored form, so the two must not be mixed.
TEST(StoredChord, CarbonMaskHasItsOwnBits) {
  EXPECT_EQ(chord(3, kShift | kOption | kCommand).carbonModifiers(), 0x200u | 0x800u | 0x100u);
  EXPECT_EQ(chord(3, kControl).carbonModifiers(), 0x1000u);
  EXPECT_EQ(chord(3, 0).carbonModifiers(), 0u);
}

TEST(ShortcutCommand, RawValuesTitlesAndRows) {
  // The round trip also proves that the raw values differ: if two were equal, the later command
  // would come back as the earlier one.
  for (C command : C::allCases) EXPECT_EQ(C::fromRawValue(command.rawValue()), command);
  // The raw value is “repeatLast”, so neither a shortened name nor another case may match.
  EXPECT_EQ(C::fromRawValue("repeat"), std::nullopt);
  EXPECT_EQ(C::fromRawValue("Skip"), std::nullopt);
  EXPECT_EQ(C(C::capture).title(), "Capture with a rectangle");
  // These two commands are neighbours at the border: pasteAllAs is the last with a row, pasteAll
  // the first without.
  EXPECT_TRUE(C(C::pasteAllAs).hasRow());
  EXPECT_FALSE(C(C::pasteAll).hasRow());
  EXPECT_TRUE(C(C::capture).isHotKey());
  EXPECT_FALSE(C(C::showFlow).isHotKey());
}

TEST(ShortcutSet, DefaultChordsAndComparisonAcrossForms) {
  const ShortcutSet set = defaults();
  EXPECT_EQ(set.chord(C::toggleFlow), chord(3, kOption | kShift | kCommand));
  EXPECT_EQ(set.chord(C::yes), chord(36, kOption | kCommand));
  // The other commands keep the key code -1 of an empty pair, which reads as no chord.
  for (C command : C::allCases) {
    if (command != C::toggleFlow && command != C::yes) {
      EXPECT_EQ(set.chord(command), std::nullopt);
    }
  }
  // The compact paste chord equals the same chord recorded in the mask form.
  EXPECT_EQ(StoredChord::read(9, 0x2000), StoredChord::read(9, 0x100000));
}

// Three commands hold one chord, so the results show which holder is found first and which are
// passed over.
TEST(ShortcutSet, HoldersAreFoundInCommandOrder) {
  ShortcutSet set;
  set.pair(C::capture) = {7, 0x180000};
  set.pair(C::back) = {7, 0x180000};
  set.pair(C::skip) = {7, 0x2800};  // the same chord in the compact form
  const StoredChord held = chord(7, kOption | kCommand);
  // Capture comes before back and skip in allCases. Once capture is the command left out, the
  // search goes on to back.
  EXPECT_EQ(set.command(held, C::yes), C(C::capture));
  EXPECT_EQ(set.command(held, C::capture), C(C::back));
  // Capture holds the chord too but has a row, so it is missing from this list.
  EXPECT_EQ(set.rowless(held), (std::vector<C>{C::back, C::skip}));
  EXPECT_EQ(set.command(chord(8, kCommand), C::yes), std::nullopt);
}

TEST(ShortcutSet, FormerDefaultsGiveWay) {
  // 0x120000 is command 0x100000 with shift 0x20000, the modifiers shared by all former defaults.
  const StoredPair formerToggle{3, 0x120000};
  const StoredPair currentToggle{3, static_cast<int64_t>(kOption | kShift | kCommand)};
  struct Case {
    const char* name;
    std::vector<std::pair<C, StoredPair>> before;
    std::vector<std::pair<C, StoredPair>> after;
  };
  // Back and Paste All match their former chords, one in each stored form, and end empty because
  // the defaults give them none. A toggle sharing key 7 with Paste All moves to its default,
  // unless capture already holds that.
  const Case cases[] = {
      {"untouched former toggle",
       {{C::toggleFlow, formerToggle}},
       {{C::toggleFlow, currentToggle}}},
      {"changed toggle stays", {{C::toggleFlow, {5, 0x120000}}}, {{C::toggleFlow, {5, 0x120000}}}},
      {"former back cleared",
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
    ShortcutSet before = defaults();
    for (const auto& [command, pair] : c.before) before.pair(command) = pair;
    // Starting from the input means that commands not named in the row must come out unchanged.
    ShortcutSet expected = before;
    for (const auto& [command, pair] : c.after) expected.pair(command) = pair;
    // This compares raw pairs, not chords. Yes is cleared and written back in most rows, and
    // matches because its default is already stored in the mask form that the migration writes.
    EXPECT_EQ(before.reducingFormerShortcutDefaults(defaults()), expected);
  }

  ShortcutSet nothingToDo = defaults();
  // 0x1C0000 adds control 0x40000 to the default of Yes, so no command is listed and the set comes
  // back as it was.
  nothingToDo.pair(C::yes) = {36, 0x1C0000};
  EXPECT_EQ(nothingToDo.reducingFormerShortcutDefaults(defaults()), nothingToDo);
  // Here Yes is listed, cleared and given the same chord again, so running the migration on the
  // defaults changes nothing.
  EXPECT_EQ(defaults().reducingFormerShortcutDefaults(defaults()), defaults());
}

TEST(ShortcutSet, OnlyValidPairsAreCarriedOver) {
  struct Case {
    const char* name;
    StoredPair theirs;
    StoredPair kept;
  };
  // The toggle's pair in defaults(), which must remain whenever the other set's pair is turned
  // down.
  const StoredPair ours{3, 0x1A0000};
  // Key 122 passes without a modifier because it is a function key, while key 0 with only shift
  // does not. The compact 0x2000 must come through as it is, not rewritten as 0x100000.
  const Case cases[] = {
      {"removed by the person", {-1, 0}, {-1, 0}},
      {"other negative", {-2, 0x100000}, ours},
      {"F1 alone", {122, 0}, {122, 0}},
      {"shift alone", {0, 0x20000}, ours},
      {"compact command kept as stored", {0, 0x2000}, {0, 0x2000}},
      {"control", {4, 0x40000}, {4, 0x40000}},
      {"beyond the keyboard", {128, 0x100000}, ours},
      {"huge", {int64_t{1} << 40, 0x100000}, ours},
      {"negative modifiers", {4, -1}, ours},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShortcutSet theirs = defaults();
    theirs.pair(C::toggleFlow) = c.theirs;
    EXPECT_EQ(defaults().takingShortcuts(theirs).pair(C::toggleFlow), c.kept);
  }
  // The paste chord is the fifteenth pair and is carried over too.
  ShortcutSet theirs = defaults();
  // Both sets start with the same paste chord, so a different one is needed to show that the copy
  // happened.
  theirs.pairs[ShortcutSet::pasteIndex] = {47, 0x100000};
  EXPECT_EQ(defaults().takingShortcuts(theirs).pairs[ShortcutSet::pasteIndex],
            (StoredPair{47, 0x100000}));
}

// A settings record shaped as the stored settings name their fields.
struct Settings {
  // fields() takes pointers to these members by name, and they all share the type of the first, so
  // a renamed or differently typed field stops the test from compiling.
  int64_t toggleShortcutKeyCode = 3, toggleShortcutModifiers = 0x1A0000;
  int64_t openPopoverKeyCode = -1, openPopoverModifiers = 0;
  int64_t yesShortcutKeyCode = 36, yesShortcutModifiers = 0x180000;
  int64_t nextShortcutKeyCode = -1, nextShortcutModifiers = 0;
  int64_t pasteWhatFitsShortcutKeyCode = -1, pasteWhatFitsShortcutModifiers = 0;
  int64_t destinationModeKeyCode = -1, destinationModeModifiers = 0;
  int64_t captureShortcutKeyCode = -1, captureShortcutModifiers = 0;
  int64_t fillForwardShortcutKeyCode = -1, fillForwardShortcutModifiers = 0;
  int64_t pasteAllAsShortcutKeyCode = -1, pasteAllAsShortcutModifiers = 0;
  int64_t pasteAllShortcutKeyCode = -1, pasteAllShortcutModifiers = 0;
  int64_t clearFlowShortcutKeyCode = -1, clearFlowShortcutModifiers = 0;
  int64_t backShortcutKeyCode = -1, backShortcutModifiers = 0;
  int64_t repeatShortcutKeyCode = -1, repeatShortcutModifiers = 0;
  // Unlike the other commands after pasteAllAs, skip starts with a chord, so a shift in the order
  // of the fields would show.
  int64_t skipShortcutKeyCode = 40, skipShortcutModifiers = 0x120000;
  int64_t pasteNextShortcutKeyCode = 9, pasteNextShortcutModifiers = 0x2000;
};

TEST(ShortcutSet, ReadsAndWritesTheSettingsFields) {
  Settings settings;
  ShortcutSet set = ShortcutSet::of(settings);
  // Skip is the last command and the paste chord follows it, so these two checks cover the end of
  // the field order.
  EXPECT_EQ(set.chord(C::skip), chord(40, kShift | kCommand));
  EXPECT_EQ(set.pairs[ShortcutSet::pasteIndex], (StoredPair{9, 0x2000}));

  // One pair is emptied and another filled, to show that writing replaces old values as well as
  // adding new ones.
  set.pair(C::skip) = {};
  set.pair(C::destinationMode) = {2, 0x180000};
  set.writeTo(settings);
  EXPECT_EQ(settings.skipShortcutKeyCode, -1);
  EXPECT_EQ(settings.skipShortcutModifiers, 0);
  EXPECT_EQ(settings.destinationModeKeyCode, 2);
  // Reading the record back compares all fifteen pairs, including those not checked by name above.
  EXPECT_EQ(ShortcutSet::of(settings), set);
}

}  // namespace
}  // namespace tavilune::app

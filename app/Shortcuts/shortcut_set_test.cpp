// Stored chords: reading either modifier form, damaged values, finding holders,
// the one-time migration of former defaults and carrying shortcuts over.
#include "app/Shortcuts/shortcut_set.h"

#include <gtest/gtest.h>

namespace tavilune::app {
namespace {

using C = ShortcutCommand;
constexpr uint64_t kShift = StoredChord::shift;
constexpr uint64_t kControl = StoredChord::control;
constexpr uint64_t kOption = StoredChord::option;
constexpr uint64_t kCommand = StoredChord::command;

struct Pair {
  int64_t keyCode = -1;
  int64_t modifiers = 0;
  friend bool operator==(const Pair&, const Pair&) = default;
};

void set(AppSettings& settings, C command, Pair pair) {
  settings.*command.paths().first = pair.keyCode;
  settings.*command.paths().second = pair.modifiers;
}

Pair pairOf(const AppSettings& settings, C command) {
  return {settings.*command.paths().first, settings.*command.paths().second};
}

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
  EXPECT_EQ(chordOf(3, kControl).carbonModifiers(), 0x1000u);
  EXPECT_EQ(chordOf(3, 0).carbonModifiers(), 0u);
}

TEST(ShortcutCommand, RawValuesTitlesRowsAndFields) {
  for (C command : C::allCases) EXPECT_EQ(C::fromRawValue(command.rawValue()), command);
  EXPECT_EQ(C::fromRawValue("repeat"), std::nullopt);
  EXPECT_EQ(C::fromRawValue("Skip"), std::nullopt);
  EXPECT_EQ(C(C::capture).title(), "Capture with a rectangle");
  EXPECT_TRUE(C(C::pasteAllAs).hasRow());
  EXPECT_FALSE(C(C::pasteAll).hasRow());
  EXPECT_TRUE(C(C::capture).isHotKey());
  EXPECT_FALSE(C(C::showFlow).isHotKey());
  EXPECT_EQ(C(C::showFlow).paths().first, &AppSettings::openPopoverKeyCode);
  EXPECT_EQ(C(C::repeatLast).paths().second, &AppSettings::repeatShortcutModifiers);
}

TEST(ShortcutSet, DefaultChordsAndComparisonAcrossForms) {
  const AppSettings& defaults = AppSettings::defaults();
  EXPECT_EQ(chord(defaults, C::toggleFlow), chordOf(3, kOption | kShift | kCommand));
  EXPECT_EQ(chord(defaults, C::yes), chordOf(36, kOption | kCommand));
  for (C command : C::allCases) {
    if (command != C::toggleFlow && command != C::yes) {
      EXPECT_EQ(chord(defaults, command), std::nullopt);
    }
  }
  // The compact paste chord equals the same chord recorded in the mask form.
  EXPECT_EQ(
      StoredChord::read(defaults.pasteNextShortcutKeyCode, defaults.pasteNextShortcutModifiers),
      StoredChord::read(9, 0x100000));
}

TEST(ShortcutSet, HoldersAreFoundInCommandOrder) {
  AppSettings settings;
  set(settings, C::capture, {7, 0x180000});
  set(settings, C::back, {7, 0x180000});
  set(settings, C::skip, {7, 0x2800});  // the same chord in the compact form
  const StoredChord held = chordOf(7, kOption | kCommand);
  EXPECT_EQ(command(settings, held, C::yes), C(C::capture));
  EXPECT_EQ(command(settings, held, C::capture), C(C::back));
  EXPECT_EQ(rowless(settings, held), (std::vector<C>{C::back, C::skip}));
  EXPECT_EQ(command(settings, chordOf(8, kCommand), C::yes), std::nullopt);
}

TEST(ShortcutSet, FormerDefaultsGiveWay) {
  const Pair formerToggle{3, 0x120000};
  const Pair currentToggle{3, static_cast<int64_t>(kOption | kShift | kCommand)};
  struct Case {
    const char* name;
    std::vector<std::pair<C, Pair>> before;
    std::vector<std::pair<C, Pair>> after;
  };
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
    AppSettings before = AppSettings::defaults();
    for (const auto& [command, pair] : c.before) set(before, command, pair);
    AppSettings expected = before;
    for (const auto& [command, pair] : c.after) set(expected, command, pair);
    EXPECT_EQ(reducingFormerShortcutDefaults(before), expected);
  }

  AppSettings nothingToDo = AppSettings::defaults();
  set(nothingToDo, C::yes, {36, 0x1C0000});
  EXPECT_EQ(reducingFormerShortcutDefaults(nothingToDo), nothingToDo);
  EXPECT_EQ(reducingFormerShortcutDefaults(AppSettings::defaults()), AppSettings::defaults());
}

TEST(ShortcutSet, OnlyValidPairsAreCarriedOver) {
  struct Case {
    const char* name;
    Pair theirs;
    Pair kept;
  };
  const Pair ours{3, 0x1A0000};
  const Case cases[] = {
      {"removed by the person", {-1, 0}, {-1, 0}},
      {"other negative", {-2, 0x100000}, ours},
      {"F1 alone", {122, 0}, {122, 0}},
      {"shift alone", {0, 0x20000}, ours},
      {"compact command kept as stored", {0, 0x2000}, {0, 0x2000}},
      {"control", {4, 0x40000}, {4, 0x40000}},
      {"beyond the keyboard", {128, 0x100000}, ours},
      {"huge", {int64_t{1} << 40, 0x100000}, ours},
      {"negative modifiers on a function key", {122, -1}, ours},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppSettings theirs = AppSettings::defaults();
    set(theirs, C::toggleFlow, c.theirs);
    EXPECT_EQ(pairOf(takingShortcuts(AppSettings::defaults(), theirs), C::toggleFlow), c.kept);
  }
  // The paste chord is the fifteenth pair and is carried over too.
  AppSettings theirs = AppSettings::defaults();
  theirs.pasteNextShortcutKeyCode = 47;
  theirs.pasteNextShortcutModifiers = 0x100000;
  EXPECT_EQ(takingShortcuts(AppSettings::defaults(), theirs).pasteNextShortcutKeyCode, 47);
}

}  // namespace
}  // namespace tavilune::app

// Chords as shown, spoken, named and recorded.
#include "paper/Model/chord.h"

#include <gtest/gtest.h>

#include <set>
#include <unordered_set>

#include "paper/Model/recorder_key.h"

namespace tavilune::paper {
namespace chord_test {
namespace {

using Mods = Chord::Modifiers;
constexpr Mods none{};
constexpr Mods control = Mods::control;
constexpr Mods option = Mods::option;
constexpr Mods shift = Mods::shift;
constexpr Mods command = Mods::command;

// The order comes from display() and not from how the bits were combined: command | shift | option
// | control still shows ⌃⌥⇧⌘. Bits beyond the four are skipped, so 16 | 4 shows only ⇧.
TEST(ChordTest, DisplayPutsTheModifiersInTheirFixedOrderBeforeTheKey) {
  struct Case {
    const char* name;
    Chord chord;
    std::string display;
  };
  const Case cases[] = {
      {"paste", Chord::paste, "⌘V"},
      {"yes", Chord::yes, "⌥⌘↩"},
      {"toggle", Chord::toggleFlow, "⌥⇧⌘F"},
      {"next", Chord::next, "⌥⇧⌘N"},
      {"all four whatever the order", {40, command | shift | option | control, "K"}, "⌃⌥⇧⌘K"},
      {"a bit beyond the four is not shown", {0, Mods{16}, "A"}, "A"},
      {"beyond bits beside a member", {0, Mods{16 | 4}, "A"}, "⇧A"},
      {"no modifiers", {122, none, "F1"}, "F1"},
      {"empty key", {0, control, ""}, "⌃"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.chord.display(), c.display);
  }
}

// Two chords are equal only when code, modifiers and text all agree; each unequal pair below
// differs in one of the three.
TEST(ChordTest, TheKeyTextTakesPartInEqualityAndHashing) {
  EXPECT_EQ(Chord::toggleFlow, (Chord{3, Mods{14}, "F"}));
  EXPECT_NE(Chord::toggleFlow, (Chord{3, Mods{14}, "f"}));
  // 6 is Option and Shift, so it lacks the Command bit that 14 has.
  EXPECT_NE(Chord::toggleFlow, (Chord{3, Mods{6}, "F"}));
  EXPECT_NE(Chord::toggleFlow, (Chord{4, Mods{14}, "F"}));
  // "F" and "f" with the same code and modifiers count as two chords, which makes three entries in
  // all.
  const std::unordered_set<Chord> chords = {Chord::toggleFlow, {3, Mods{14}, "f"}, Chord::yes};
  EXPECT_EQ(chords.size(), 3u);
  // A chord built anew is found by value, which needs equal chords to hash alike.
  EXPECT_TRUE(chords.contains(Chord{3, Mods{14}, "F"}));
}

TEST(ChordTest, ModifiersKeepTheScreensBits) {
  EXPECT_EQ(control.rawValue, 1);
  EXPECT_EQ(option.rawValue, 2);
  EXPECT_EQ(shift.rawValue, 4);
  EXPECT_EQ(command.rawValue, 8);
  EXPECT_TRUE((option | command).contains(command));
  // contains() asks for every bit given: 10 & 12 is 8, not 12, so having Command alone is not
  // enough.
  EXPECT_FALSE((option | command).contains(shift | command));
  // 24 masked with 15 leaves 8, so the foreign bit is gone and Command remains.
  EXPECT_EQ(Mods{16 | 8}.members(), command);
}

// Modifier symbols are named only while they lead, and what follows is looked up as one piece.
// "Space" and "F5" have no entry among the key words, so they pass through as they are.
TEST(ChordTest, SpokenNamesTheLeadingModifiersThenTheKey) {
  struct Case {
    std::string display;
    std::string spoken;
  };
  const Case cases[] = {
      {"⌥⇧⌘F", "Option Shift Command F"},
      {"⌥⌘↩", "Option Command Return"},
      {"⌃Space", "Control Space"},
      {"⌃⌥⇧⌘⌤", "Control Option Shift Command Enter"},
      {"⌘⇟", "Command Page Down"},
      {"⌘␣", "Command Space"},
      {"⇧F5", "Shift F5"},
      {"F⌘", "F⌘"},           // the walk stops at F; the rest is no key word
      {"⌘↩↩", "Command ↩↩"},  // the whole rest is looked up, not each symbol
      {"⌘", "Command"},
      {"↩", "Return"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display);
    EXPECT_EQ(Chord::spoken(c.display), c.spoken);
  }
  // The member form must give the same words as the table above gives for the chord's display.
  EXPECT_EQ(Chord::toggleFlow.spoken(), "Option Shift Command F");
  EXPECT_EQ(Chord::yes.spoken(), "Option Command Return");
}

// In running text the words are joined by hyphens, unlike the spaces of spoken(). The cases also
// set the limits: ⌃ stays a symbol even before ⌘, ⌥⇧V without ⌘ stays as written, and \r\n becomes
// one space, not two.
TEST(ChordTest, SpokenSentenceSpellsOutTheChordsInRunningText) {
  struct Case {
    std::string sentence;
    std::string spoken;
  };
  const Case cases[] = {
      {"Press ⌥⇧⌘F.", "Press Option-Shift-Command-F."},
      {"⌥⌘↩", "Option-Command-Return"},
      {"⌥⌘", "Option-Command-"},
      {"⌃⌘", "⌃Command-"},
      {"⌃⇧V and ⌥⇧V stay", "⌃⇧V and ⌥⇧V stay"},
      {"⌘V then ⌘V", "Command-V then Command-V"},
      {"one\ntwo\r\nthree\rfour\u2028five", "one two three four five"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sentence);
    EXPECT_EQ(Chord::spokenSentence(c.sentence), c.spoken);
  }
}

TEST(ChordTest, TheFixedTablesHoldTheirEntriesOnce) {
  EXPECT_EQ(Chord::functionKeys.size(), 20u);
  EXPECT_EQ(Chord::functionKey(122), "F1");
  EXPECT_EQ(Chord::functionKey(90), "F20");
  EXPECT_EQ(Chord::functionKey(36), std::nullopt);
  std::set<uint16_t> codes;
  std::set<std::string_view> names;
  // The table runs in number order, so index 0 must be "F1" and index 19 "F20".
  for (int i = 0; i < 20; ++i) {
    codes.insert(Chord::functionKeys[i].keyCode);
    names.insert(Chord::functionKeys[i].name);
    EXPECT_EQ(Chord::functionKeys[i].name, "F" + std::to_string(i + 1));
  }
  // 20 function keys and 15 named keys give 35 codes only if no code occurs twice. A code in both
  // tables would never show its function key name, because keyName() asks namedKeys first.
  for (const auto& named : Chord::namedKeys) codes.insert(named.keyCode);
  EXPECT_EQ(codes.size(), 35u) << "a named key is also a function key";
  EXPECT_EQ(names.size(), 20u);

  EXPECT_EQ(Chord::namedKeys.size(), 15u);
  EXPECT_EQ(Chord::namedKey(76), "⌤");
  EXPECT_EQ(Chord::spokenModifiers.size(), 4u);
  EXPECT_EQ(Chord::spokenKeys.size(), 15u);
  // Every symbol that names a key has its word, except Space, which is a word already.
  for (const auto& named : Chord::namedKeys) {
    // The key words list ␣ and not the text "Space", so this name comes back unchanged and would
    // fail the check below.
    if (named.name == "Space") continue;
    SCOPED_TRACE(std::string(named.name));
    // A text without a word is returned as it is, so a different result proves that the symbol has
    // an entry.
    EXPECT_NE(Chord::spoken(named.name), named.name);
  }
}

TEST(ChordTest, EveryNamedAndFunctionKeyIsNamedByItsCodeAndSpokenInWords) {
  struct Case {
    uint16_t keyCode;
    std::string_view name;
    std::string_view spoken;
  };
  const Case cases[] = {
      {36, "↩", "Return"},      {76, "⌤", "Enter"},       {48, "⇥", "Tab"},
      {49, "Space", "Space"},   {51, "⌫", "Delete"},      {117, "⌦", "Forward Delete"},
      {53, "⎋", "Escape"},      {123, "←", "Left Arrow"}, {124, "→", "Right Arrow"},
      {125, "↓", "Down Arrow"}, {126, "↑", "Up Arrow"},   {115, "↖", "Home"},
      {119, "↘", "End"},        {116, "⇞", "Page Up"},    {121, "⇟", "Page Down"},
      {122, "F1", "F1"},        {120, "F2", "F2"},        {99, "F3", "F3"},
      {118, "F4", "F4"},        {96, "F5", "F5"},         {97, "F6", "F6"},
      {98, "F7", "F7"},         {100, "F8", "F8"},        {101, "F9", "F9"},
      {109, "F10", "F10"},      {103, "F11", "F11"},      {111, "F12", "F12"},
      {105, "F13", "F13"},      {107, "F14", "F14"},      {113, "F15", "F15"},
      {106, "F16", "F16"},      {64, "F17", "F17"},       {79, "F18", "F18"},
      {80, "F19", "F19"},       {90, "F20", "F20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyCode);
    // The typed "x" must be ignored: a code with a fixed name wins over what the key types.
    EXPECT_EQ(Chord::keyName(c.keyCode, "x"), c.name);
    // The ⌘ in front checks that the name is still found once the modifier has been taken off, as
    // in "⌘⇟" giving "Command Page Down". Function keys keep their names.
    EXPECT_EQ(Chord::spoken("⌘" + std::string(c.name)), "Command " + std::string(c.spoken));
  }
  EXPECT_EQ(Chord::spoken("⌘␣"), "Command Space") << "the one key word no key is named by";
}

// The code is tried first, so Return is named although "\r" alone would be refused as a control
// character. Other keys need text in which every character can be seen: "a" becomes "A", but
// "a\x01" gives nothing, not a shortened name. Upper-casing may lengthen the text, as "ß" to "SS".
TEST(ChordTest, KeyNameTakesTheFixedNameThenWhatTheKeyTypesUpperCased) {
  struct Case {
    const char* name;
    uint16_t keyCode;
    std::optional<std::string_view> characters;
    std::string expected;
  };
  const Case cases[] = {
      {"return by code, whatever it types", 36, "\r", "↩"},
      {"keypad enter", 76, "\x03", "⌤"},
      {"tab", 48, "\t", "⇥"},
      {"space is a word", 49, " ", "Space"},
      {"delete", 51, "\x7f", "⌫"},
      {"forward delete", 117, std::nullopt, "⌦"},
      {"escape", 53, "\x1b", "⎋"},
      {"arrows", 126, std::nullopt, "↑"},
      {"page down", 121, std::nullopt, "⇟"},
      {"function key by code", 96, "\u0010", "F5"},
      {"a letter", 0, "a", "A"},
      {"already upper", 0, "A", "A"},
      {"a digit", 18, "1", "1"},
      {"punctuation", 43, ",", ","},
      {"accented letter", 33, "é", "É"},
      {"sharp s maps to two letters", 1, "ß", "SS"},
      {"absent characters", 0, std::nullopt, ""},
      {"empty characters", 0, "", ""},
      {"a control character", 0, "\x01", ""},
      {"a space separator", 0, "\u00a0", ""},
      {"a line separator", 0, "\u2028", ""},
      {"a paragraph separator", 0, "\u2029", ""},
      {"a format character", 0,
       "\u200b"
       "a",
       ""},
      {"private use", 0, "\ue000", ""},
      {"unassigned", 0, "\U000E0080", ""},
      {"ill-formed bytes", 0, "\xff", ""},
      {"a visible letter with an invisible one", 0, "a\x01", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Chord::keyName(c.keyCode, c.characters), c.expected);
  }
}

// The order of the checks decides these results. Tab, plain or with Shift, and plain Escape are
// taken first; then a key needs Control, Option or Command unless it is a function key; last, it
// needs a name. So Shift with a letter beeps, while Command with a key that types nothing visible
// is ignored.
TEST(ChordTest, RecordedTakesOnlyKeysThatMakeAChord) {
  using MoveFocus = RecorderKey::MoveFocus;
  struct Case {
    const char* name;
    uint16_t keyCode;
    // Bit 16 alone does not count as a modifier, so that letter beeps. Beside Command it is kept
    // in the recorded chord, because only the checks use the masked set.
    Mods modifiers;
    std::optional<std::string_view> characters;
    RecorderKey expected;
  };
  const Case cases[] = {
      {"tab moves on", 48, none, "\t", {MoveFocus{.backward = false}}},
      {"shift-tab moves back", 48, shift, "\t", {MoveFocus{.backward = true}}},
      {"tab with option is a chord", 48, option, "\t", {Chord{48, option, "⇥"}}},
      {"tab with control and shift is a chord",
       48,
       control | shift,
       "\t",
       {Chord{48, control | shift, "⇥"}}},
      {"plain escape cancels", 53, none, "\x1b", {RecorderKey::Cancel{}}},
      {"escape with shift beeps", 53, shift, "\x1b", {RecorderKey::Beep{}}},
      {"escape with command is a chord", 53, command, "\x1b", {Chord{53, command, "⎋"}}},
      {"a plain letter beeps", 0, none, "a", {RecorderKey::Beep{}}},
      {"a letter with shift alone beeps", 0, shift, "a", {RecorderKey::Beep{}}},
      {"a beyond bit is no modifier", 0, Mods{16}, "a", {RecorderKey::Beep{}}},
      {"option with a letter", 0, option, "a", {Chord{0, option, "A"}}},
      {"a plain function key", 96, none, std::nullopt, {Chord{96, none, "F5"}}},
      {"a function key with shift", 122, shift, std::nullopt, {Chord{122, shift, "F1"}}},
      {"control space", 49, control, " ", {Chord{49, control, "Space"}}},
      {"keypad enter with command", 76, command, "\x03", {Chord{76, command, "⌤"}}},
      {"a control character with command is ignored", 50, command, "\x01", {RecorderKey::Ignore{}}},
      {"no characters with command is ignored", 50, command, std::nullopt, {RecorderKey::Ignore{}}},
      {"the modifiers are kept exactly as passed",
       0,
       Mods{16 | 8},
       "a",
       {Chord{0, Mods{16 | 8}, "A"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Chord::recorded(c.keyCode, c.modifiers, c.characters), c.expected);
  }
  // std::get throws unless the result holds a chord, so this also checks the kind of result. It
  // joins recording to speaking: code 49 is named "Space", which is spoken as it stands.
  EXPECT_EQ(std::get<Chord>(Chord::recorded(49, control, " ").meaning).spoken(), "Control Space");
}

}  // namespace
}  // namespace chord_test
}  // namespace tavilune::paper

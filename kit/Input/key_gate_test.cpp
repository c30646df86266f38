/*
 * Checks the gate's rulings with tables: a row feeds one event's facts and a policy to `decide`
 * and compares the answer. The first table looks only at the decision, the second at the whole
 * verdict, so the paste-chord flag and the note to an owed Tab count there too. The last two tests
 * cover what the tables rest on: event flags that reduce to a comparable chord, and a chord set
 * that keeps its bounds. The tests share only constants and the policy builder, so they may run in
 * any order.
 */
#include "kit/Input/key_gate.h"

#include <gtest/gtest.h>

namespace tavilune::kit {
namespace {

using KeyGate::Decision;
using KeyGate::Phase;
using M = KeyChord::Modifiers;

const KeyChord commandV{9, M::command()};
const KeyChord commandC{8, M::command()};
const KeyChord commandShiftV{9, M::of({M::command(), M::shift()})};
const KeyChord commandShiftF{3, M::of({M::command(), M::shift()})};

// The lists overlap at command-C, which is both a copy chord and a shortcut, so a row can show
// which list wins; the chord with key code 7 is a copy chord only. No row sends the shortcut with
// code -1.
KeyGate::Policy policy(bool flowOn, bool captures = false, bool recording = false) {
  return KeyGate::Policy{.paste = commandV,
                         .copies = {commandC, KeyChord{7, M::command()}},
                         .shortcuts = {commandShiftF, KeyChord{-1, M{}}, commandC},
                         .capturesEverything = captures,
                         .flowOn = flowOn,
                         .recordingShortcut = recording};
}

// The rows fix the precedence of the rules. Recording beats even the paste chord, capturing hands
// over keys that would otherwise be ignored, and a shortcut beats a copy chord: command-C gives
// `handle`, not `observeCopy`.
TEST(KeyGateTest, DecidesInItsOrder) {
  struct Case {
    const char* name;
    Phase phase;
    KeyChord chord;
    bool autorepeat;
    KeyGate::Policy policy;
    Decision decision;
  };
  // The arguments of `policy` read flow, capturing, recording, so `policy(false, true)` is a
  // capture with the Flow off. Key-ups are matched more loosely than key-downs: command-shift-V is
  // ignored going down but handled coming up, as is a bare V, because the modifiers may change
  // before the key is released.
  const Case cases[] = {
      {"recording lets the paste chord through", Phase::down, commandV, false,
       policy(true, false, true), Decision::ignore},
      {"paste chord", Phase::down, commandV, false, policy(true), Decision::handleAfterSettle},
      {"autorepeated paste chord", Phase::down, commandV, true, policy(true), Decision::handle},
      {"paste chord with the Flow off", Phase::down, commandV, false, policy(false),
       Decision::ignore},
      {"paste chord with the Flow off while capturing", Phase::down, commandV, false,
       policy(false, true), Decision::handle},
      {"another key while capturing", Phase::down, {0, M{}}, false, policy(false, true),
       Decision::handle},
      {"shortcut with the Flow off", Phase::down, commandShiftF, false, policy(false),
       Decision::handle},
      {"chord that is a shortcut and a copy chord", Phase::down, commandC, false, policy(true),
       Decision::handle},
      {"copy chord", Phase::down, {7, M::command()}, false, policy(true), Decision::observeCopy},
      {"autorepeated copy chord", Phase::down, {7, M::command()}, true, policy(true),
       Decision::ignore},
      {"copy chord with the Flow off", Phase::down, {7, M::command()}, false, policy(false),
       Decision::ignore},
      {"command-shift-V down", Phase::down, commandShiftV, false, policy(true), Decision::ignore},
      {"command-shift-V up", Phase::up, commandShiftV, false, policy(true), Decision::handle},
      {"bare V up", Phase::up, {9, M{}}, false, policy(true), Decision::handle},
      {"V up with the Flow off", Phase::up, {9, M{}}, false, policy(false), Decision::ignore},
      {"shortcut up", Phase::up, commandShiftF, false, policy(true), Decision::ignore},
      {"key up while capturing", Phase::up, {0, M{}}, false, policy(false, true),
       Decision::handle},
      {"modifier change while capturing", Phase::other, commandV, false, policy(true, true),
       Decision::ignore},
  };
  for (const Case& c : cases) {
    // The three values fill `Facts` by position, so its first three fields must keep their order;
    // the Tab and pile facts stay false in this table.
    EXPECT_EQ(KeyGate::decide({c.phase, c.chord, c.autorepeat}, c.policy).decision, c.decision)
        << c.name;
  }
}

// The pile gets only a plain Escape key-down, and neither while recording nor while capturing. The
// key-up follows `pileHasEscapeDown` instead, so it is swallowed even when recording has begun in
// between.
TEST(KeyGateTest, GivesThePileItsEscapeAndTellsTheOwedTabWhatAKeyMeans) {
  using KeyGate::TabOwedNote;
  using KeyGate::Verdict;
  const KeyChord escape{KeyGate::escapeKeyCode, M{}};
  const KeyChord letter{0, M{}};
  // The pile wants Escape (or took its key-down), a Tab is owed, or both.
  auto pile = [](Phase phase, KeyChord chord, bool autorepeat = false) {
    // `pileHasEscapeDown` stays false here, so the row for the pile's own key-up spells out its
    // facts.
    return KeyGate::Facts{.phase = phase, .chord = chord, .autorepeat = autorepeat,
                          .pileTakesEscape = true};
  };
  auto owed = [](Phase phase, KeyChord chord, bool autorepeat = false) {
    return KeyGate::Facts{.phase = phase, .chord = chord, .autorepeat = autorepeat, .tabOwed = true};
  };
  struct Case {
    const char* name;
    KeyGate::Facts facts;
    KeyGate::Policy policy;
    // Members a row leaves out are still compared, at their defaults: `{Decision::ignore}` also
    // demands no paste-chord flag and no note to Tab.
    Verdict verdict;
  };
  // A fresh key that is ignored or only observed as a copy counts as the person's key, while one
  // that is handled or goes to the pile leaves no note. The paste chord therefore changes sides
  // with the Flow: on, it sets the flag and no note; off, it is a `personKey` without the flag.
  const Case cases[] = {
      {"Escape to the pile", pile(Phase::down, escape), policy(true), {Decision::toThePile}},
      {"autorepeated Escape to the pile", pile(Phase::down, escape, true), policy(false),
       {Decision::toThePile}},
      {"the pile's Escape up",
       {.phase = Phase::up, .chord = escape, .pileHasEscapeDown = true}, policy(true, false, true),
       {Decision::swallow}},
      {"Escape up the pile did not take", {.phase = Phase::up, .chord = escape}, policy(true),
       {Decision::ignore}},
      {"Escape with a modifier", pile(Phase::down, {KeyGate::escapeKeyCode, M::command()}),
       policy(true), {Decision::ignore}},
      {"Escape during a fill", pile(Phase::down, escape), policy(true, true), {Decision::handle}},
      {"Escape while recording", pile(Phase::down, escape), policy(true, false, true),
       {Decision::ignore}},
      {"Escape the pile does not want", {.phase = Phase::down, .chord = escape}, policy(true),
       {Decision::ignore}},
      {"another key while the pile is shown", pile(Phase::down, letter), policy(true),
       {Decision::ignore}},
      {"Tab owed: a modifier change", owed(Phase::other, commandV), policy(true),
       {Decision::ignore, false, TabOwedNote::modifiers}},
      {"Tab owed: a person's key", owed(Phase::down, letter), policy(true),
       {Decision::ignore, false, TabOwedNote::personKey}},
      {"Tab owed: a copy chord", owed(Phase::down, {7, M::command()}), policy(true),
       {Decision::observeCopy, false, TabOwedNote::personKey}},
      {"Tab owed: an autorepeat", owed(Phase::down, letter, true), policy(true),
       {Decision::ignore}},
      {"Tab owed: the paste chord", owed(Phase::down, commandV), policy(true),
       {Decision::handleAfterSettle, true}},
      {"Tab owed: the paste chord with the Flow off", owed(Phase::down, commandV), policy(false),
       {Decision::ignore, false, TabOwedNote::personKey}},
      {"Tab owed: a shortcut", owed(Phase::down, commandShiftF), policy(true), {Decision::handle}},
      {"Tab owed: a key-up", owed(Phase::up, letter), policy(true), {Decision::ignore}},
      {"Tab owed: the pile's Escape", {.phase = Phase::down, .chord = escape, .tabOwed = true,
                                       .pileTakesEscape = true},
       policy(true), {Decision::toThePile}},
      {"autorepeated paste chord while capturing", {.phase = Phase::down, .chord = commandV,
                                                    .autorepeat = true},
       policy(false, true), {Decision::handle, true}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyGate::decide(c.facts, c.policy), c.verdict) << c.name;
  }
}

TEST(KeyGateTest, OnlyTheFourModifiersOfAnEventCount) {
  // The flags add up to 0x910008. Of these only 0x100000 lies within the four modifier bits,
  // 0x1E0000, so the chord must equal plain command-V; a stray bit left in would make the
  // comparison fail.
  const uint64_t capsLockFnCommand = 0x10000 | 0x800000 | 0x100000 | 0x8;
  const KeyChord chord{9, M::fromEventFlags(capsLockFnCommand)};
  EXPECT_EQ(chord, commandV);
  EXPECT_EQ(KeyGate::decide({Phase::down, chord, false}, policy(true)).decision,
            Decision::handleAfterSettle);
  EXPECT_EQ(M::fromEventFlags(0x1E0000), M::of({M::command(), M::shift(), M::control(), M::option()}));
}

// A duplicate insert answers true without using a slot; if it used one, the set would be full
// halfway through the loop. The loop fills codes 0 to capacity - 1, so the refusal of 99 holds
// only while the capacity is at most 99.
TEST(KeyChordSetTest, KeepsEachChordOnceUpToItsCapacity) {
  KeyChordSet set;
  for (int64_t code = 0; code < static_cast<int64_t>(KeyChordSet::capacity); ++code) {
    EXPECT_TRUE(set.insert({code, M::command()}));
    EXPECT_TRUE(set.insert({code, M::command()}));
  }
  EXPECT_EQ(set.size(), KeyChordSet::capacity);
  EXPECT_FALSE(set.insert({99, M::command()}));
  EXPECT_FALSE(set.contains({99, M::command()}));
  // Code 0 is in the set with command, so this shows that the modifiers are part of the match.
  EXPECT_FALSE(set.contains({0, M::shift()}));
}

}  // namespace
}  // namespace tavilune::kit

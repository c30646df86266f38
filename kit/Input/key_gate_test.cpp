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

KeyGate::Policy policy(bool flowOn, bool captures = false, bool recording = false) {
  return KeyGate::Policy{.paste = commandV,
                         .copies = {commandC, KeyChord{7, M::command()}},
                         .shortcuts = {commandShiftF, KeyChord{-1, M{}}, commandC},
                         .capturesEverything = captures,
                         .flowOn = flowOn,
                         .recordingShortcut = recording};
}

TEST(KeyGateTest, DecidesInItsOrder) {
  struct Case {
    const char* name;
    Phase phase;
    KeyChord chord;
    bool autorepeat;
    KeyGate::Policy policy;
    Decision decision;
  };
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
    EXPECT_EQ(KeyGate::decide({c.phase, c.chord, c.autorepeat}, c.policy), c.decision) << c.name;
  }
}

TEST(KeyGateTest, OnlyTheFourModifiersOfAnEventCount) {
  const uint64_t capsLockFnCommand = 0x10000 | 0x800000 | 0x100000 | 0x8;
  const KeyChord chord{9, M::fromEventFlags(capsLockFnCommand)};
  EXPECT_EQ(chord, commandV);
  EXPECT_EQ(KeyGate::decide({Phase::down, chord, false}, policy(true)),
            Decision::handleAfterSettle);
  EXPECT_EQ(M::fromEventFlags(0x1E0000), M::of({M::command(), M::shift(), M::control(), M::option()}));
}

TEST(KeyChordSetTest, KeepsEachChordOnceUpToItsCapacity) {
  KeyChordSet set;
  for (int64_t code = 0; code < static_cast<int64_t>(KeyChordSet::capacity); ++code) {
    EXPECT_TRUE(set.insert({code, M::command()}));
    EXPECT_TRUE(set.insert({code, M::command()}));
  }
  EXPECT_EQ(set.size(), KeyChordSet::capacity);
  EXPECT_FALSE(set.insert({99, M::command()}));
  EXPECT_FALSE(set.contains({99, M::command()}));
  EXPECT_FALSE(set.contains({0, M::shift()}));
}

}  // namespace
}  // namespace tavilune::kit

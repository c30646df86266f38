// Tests of the tier's derivation from the permissions, its raw values, the
// effects of each change, and the Next command's clipboard hand-over.
#include "kit/Environment/tier.h"

#include <gtest/gtest.h>

#include "kit/Environment/copy_next.h"

namespace tavilune::kit {
namespace {

using E = Tier::Effect;

// The four rows are the whole truth table of the two permissions. Input Monitoring alone changes
// nothing: false and true still give copyNext, because accessibility is tested first.
TEST(TierTest, FollowsThePermissions) {
  struct Case {
    bool accessibility, inputMonitoring;
    Tier::Value tier;
    bool answers, sends;
  } cases[] = {
      {false, false, Tier::copyNext, false, false},
      {false, true, Tier::copyNext, false, false},
      {true, false, Tier::nextPastes, false, true},
      {true, true, Tier::commandV, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.accessibility << c.inputMonitoring);
    const Tier tier(c.accessibility, c.inputMonitoring);
    EXPECT_EQ(tier, c.tier);
    EXPECT_EQ(tier.answersCommandV(), c.answers);
    EXPECT_EQ(tier.sendsPaste(), c.sends);
    // The raw name must lead back to the same tier, so a name that two tiers shared would fail
    // here.
    EXPECT_EQ(Tier::fromRawValue(tier.rawValue()), tier);
  }
  EXPECT_EQ(Tier(Tier::nextPastes).rawValue(), "nextPastes");
  // Names match by exact case: "CommandV" differs from "commandV" only in its first letter and is
  // still no tier.
  EXPECT_EQ(Tier::fromRawValue("CommandV"), std::nullopt);
  EXPECT_EQ(Tier::fromRawValue(""), std::nullopt);
}

// The nine rows are all pairs of the three tiers. Staying in a tier yields no effects, even for
// commandV, so a repeated tier does not start the key tap again.
TEST(TierTest, EveryChangeForgetsTheHandedCopyAndCommandVMovesTheTapAndNextKey) {
  struct Case {
    Tier::Value from, to;
    std::vector<E> effects;
  } cases[] = {
      {Tier::copyNext, Tier::copyNext, {}},
      {Tier::nextPastes, Tier::nextPastes, {}},
      {Tier::commandV, Tier::commandV, {}},
      {Tier::copyNext, Tier::nextPastes, {E::forgetHandedCopy}},
      {Tier::nextPastes, Tier::copyNext, {E::forgetHandedCopy}},
      {Tier::copyNext, Tier::commandV, {E::forgetHandedCopy, E::startKeyTap, E::releaseNextKey}},
      {Tier::nextPastes, Tier::commandV, {E::forgetHandedCopy, E::startKeyTap, E::releaseNextKey}},
      {Tier::commandV, Tier::copyNext, {E::forgetHandedCopy, E::stopKeyTap, E::holdNextKey}},
      {Tier::commandV, Tier::nextPastes, {E::forgetHandedCopy, E::stopKeyTap, E::holdNextKey}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << Tier(c.from).rawValue() << " -> " << Tier(c.to).rawValue());
    // Comparing vectors checks the order too: forgetHandedCopy has to come before the tap and Next
    // key effects.
    EXPECT_EQ(Tier(c.from).effects(c.to), c.effects);
  }
}

// The outcome depends on the first waiting id and the clipboard's change number together. With "a"
// handed at 5 and "a", "b" waiting, a press at 6 hands over "a" again, while a press at 5 with
// "a", "b", "c" waiting moves on from "a" to "b".
TEST(CopyNextTest, PressHandsOverUntilTheHandedCopyIsFoundStillOnTheClipboard) {
  using Handed = CopyNext::Handed;
  struct Case {
    const char* name;
    std::optional<Handed> handed;
    std::vector<std::string> waiting;
    int64_t change;
    CopyNext::Step step;
  } cases[] = {
      {"nothing waits, even while a copy is handed", Handed{"a", 5}, {}, 5, CopyNext::Nothing{}},
      {"first press hands over the first", std::nullopt, {"a", "b"}, 5, CopyNext::HandOver{"a"}},
      {"clipboard moved: same copy again", Handed{"a", 5}, {"a", "b"}, 6, CopyNext::HandOver{"a"}},
      {"another copy is first", Handed{"x", 5}, {"a"}, 5, CopyNext::HandOver{"a"}},
      {"last copy still there", Handed{"a", 5}, {"a"}, 5, CopyNext::Finish{"a"}},
      {"more wait", Handed{"a", 5}, {"a", "b", "c"}, 5, CopyNext::MoveOn{"a", "b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh value for each case, so an earlier press cannot affect the next row.
    CopyNext next{c.handed};
    EXPECT_EQ(next.press(c.waiting, c.change), c.step);
  }
}

TEST(CopyNextTest, RemembersOneHandOver) {
  CopyNext next;
  EXPECT_FALSE(next.isOnTheClipboard("a", 1));
  next.handedOver("a", 1);
  // The second hand-over replaces the first, so "a" no longer matches even with its own change
  // number 1.
  next.handedOver("b", 2);
  EXPECT_FALSE(next.isOnTheClipboard("a", 1));
  EXPECT_TRUE(next.isOnTheClipboard("b", 2));
  // The id alone is not enough: "b" was handed at 2, so at 3 the clipboard has moved on.
  EXPECT_FALSE(next.isOnTheClipboard("b", 3));
  EXPECT_FALSE(next.isOnTheClipboard(std::nullopt, 2));
  next.forget();
  EXPECT_FALSE(next.isOnTheClipboard("b", 2));
  // Forgetting leaves nothing behind, so the value equals one that never handed anything over.
  EXPECT_EQ(next, CopyNext{});
}

}  // namespace
}  // namespace tavilune::kit

#include "kit/Input/paste_key_machine.h"

#include <gtest/gtest.h>

namespace tavilune::kit {
namespace {

using Machine = PasteKeyMachine<int>;
using Verdict = PasteKeys::Verdict;
using CommitPoint = PasteKeys::CommitPoint;
using Note = PasteKeys::Note;
using Kind = Note::Kind;
using Step = Machine::Step;

// The world as plain values; `prepared` counts the preparations asked for.
struct World {
  bool passThrough = false;
  bool wantsPaste = true;
  bool enabled = true;
  bool external = true;
  bool fill = false;
  bool canRequest = true;
  bool settled = true;
  bool keyDownLeft = true;
  Machine::Preparation preparation = Machine::Written{1};
  int prepared = 0;

  Machine::Facts facts() {
    return Machine::Facts{
        .takePassThrough = [this] { return std::exchange(passThrough, false); },
        .flowWantsPaste = [this] { return wantsPaste; },
        .flowEnabled = [this] { return enabled; },
        .externalAppFrontmost = [this] { return external; },
        .destinationFillActive = [this] { return fill; },
        .canRequestPaste = [this] { return canRequest; },
        .copiesSettled = [this] { return settled; },
        .keyDownLeft = [this] { return keyDownLeft; },
        .prepare = [this] {
          ++prepared;
          return preparation;
        },
    };
  }
};

Machine::Effect journal(Kind kind) { return Machine::Journal{Note::of(kind)}; }
Machine::Effect neverLeft(CommitPoint::Value at) {
  return Machine::Journal{Note{.kind = Kind::keyNeverLeft, .at = CommitPoint{at}}};
}
Machine::Effect heldPaste(bool flow) {
  return Machine::Journal{Note{.kind = Kind::heldPaste, .flowTakesIt = flow}};
}

TEST(PasteKeyMachineTest, ANativePressDecidesByTheFirstRuleThatApplies) {
  struct Case {
    const char* name;
    std::function<void(World&)> set;
    Step step;
    int prepared;
  };
  const Case cases[] = {
      {"written", [](World&) {}, {Verdict::forward, {Machine::Dispatched{1}}}, 1},
      {"copy still being read", [](World& w) { w.settled = false; },
       {Verdict::swallow, {journal(Kind::copyStillBeingRead)}}, 0},
      {"pass through once", [](World& w) { w.passThrough = true; },
       {Verdict::forward, {journal(Kind::passThroughOnce)}}, 0},
      {"Flow empty", [](World& w) { w.wantsPaste = false; },
       {Verdict::forward, {journal(Kind::flowEmpty)}}, 0},
      {"Flow off", [](World& w) { w.wantsPaste = false, w.enabled = false; },
       {Verdict::forward, {}}, 0},
      {"own application in front", [](World& w) { w.external = false; },
       {Verdict::forward, {journal(Kind::ownAppFront)}}, 0},
      {"write refused", [](World& w) { w.preparation = Machine::WriteRefused{2, PasteKeys::WriteRefusal::unwritable}; },
       {Verdict::swallow, {Machine::Abandon{2}, journal(Kind::swallowFailed)}}, 1},
      {"pasteboard busy", [](World& w) { w.preparation = Machine::WriteRefused{2, PasteKeys::WriteRefusal::copyStillBeingRead}; },
       {Verdict::swallow, {Machine::Abandon{2}, journal(Kind::copyStillBeingRead)}}, 1},
      {"clipboard changed", [](World& w) { w.preparation = Machine::WriteRefused{2, PasteKeys::WriteRefusal::clipboardChanged}; },
       {Verdict::swallow, {Machine::Abandon{2}, journal(Kind::clipboardChanged)}}, 1},
      {"nothing prepared", [](World& w) { w.preparation = Machine::Nothing{}; },
       {Verdict::swallow, {journal(Kind::swallowFailed)}}, 1},
  };
  for (const Case& c : cases) {
    World world;
    c.set(world);
    Machine machine;
    EXPECT_EQ(machine.pasteDown(9, true, false, world.facts()), c.step) << c.name;
    EXPECT_EQ(world.prepared, c.prepared) << c.name;
  }
}

TEST(PasteKeyMachineTest, AForwardedPressCommitsAtItsKeyUpAndItsAutorepeatsAreSwallowed) {
  World world;
  Machine machine;
  machine.pasteDown(9, true, false, world.facts());
  EXPECT_EQ(machine.pasteDown(9, true, true, world.facts()), (Step{Verdict::swallow}));
  EXPECT_TRUE(machine.hasForwardedPress());
  EXPECT_EQ(machine.keyUp(9, true, world.facts()),
            (Step{Verdict::forward, {Machine::Commit{1, CommitPoint{CommitPoint::keyUp}}}}));
  EXPECT_FALSE(machine.hasForwardedPress());
  EXPECT_EQ(machine.pasteDown(9, true, true, world.facts()), (Step{Verdict::forward}));
}

TEST(PasteKeyMachineTest, ASecondKeyDownWithoutAKeyUpClosesTheFirstPressFirst) {
  for (bool left : {true, false}) {
    World world;
    world.keyDownLeft = left;
    Machine machine;
    machine.pasteDown(9, true, false, world.facts());
    world.preparation = Machine::Written{2};
    const Step closing = machine.pasteDown(9, true, false, world.facts());
    if (left) {
      EXPECT_EQ(closing,
                (Step{Verdict::again, {Machine::Commit{1, CommitPoint{CommitPoint::lostKeyUp}}}}));
    } else {
      EXPECT_EQ(closing, (Step{Verdict::again,
                               {Machine::Abandon{1}, neverLeft(CommitPoint::lostKeyUp)}}));
    }
    EXPECT_EQ(machine.pasteDown(9, true, false, world.facts()),
              (Step{Verdict::forward, {Machine::Dispatched{2}}}));
  }
}

TEST(PasteKeyMachineTest, ACustomChordPastesAtItsKeyUpUnlessTheFlowStoppedOrAFillStarted) {
  struct Case {
    const char* name;
    std::function<void(World&)> between;
    Step up;
  };
  const Case cases[] = {
      {"requests", [](World&) {}, {Verdict::swallow, {Machine::RequestPaste{}}}},
      {"Flow turned off", [](World& w) { w.enabled = false; }, {Verdict::swallow}},
      {"fill started", [](World& w) { w.fill = true; }, {Verdict::swallow}},
  };
  for (const Case& c : cases) {
    World world;
    Machine machine;
    EXPECT_EQ(machine.pasteDown(47, false, false, world.facts()),
              (Step{Verdict::swallow,
                    {Machine::Journal{Note{.kind = Kind::swallowCustom, .keyCode = 47}}}}))
        << c.name;
    EXPECT_EQ(machine.pasteDown(47, false, true, world.facts()), (Step{Verdict::swallow}));
    c.between(world);
    EXPECT_EQ(machine.keyUp(47, false, world.facts()), c.up) << c.name;
    EXPECT_EQ(world.prepared, 0);
  }
}

TEST(PasteKeyMachineTest, ARefusedPressSwallowsItsKeyUpToo) {
  World world;
  world.settled = false;
  Machine machine;
  machine.pasteDown(9, true, false, world.facts());
  EXPECT_EQ(machine.keyUp(9, true, world.facts()), (Step{Verdict::swallow}));
  EXPECT_EQ(machine.keyUp(9, true, world.facts()), (Step{Verdict::forward}));

  machine.pasteDown(47, false, false, world.facts());  // a refused custom press
  EXPECT_EQ(machine.keyUp(47, false, world.facts()), (Step{Verdict::swallow}));
}

TEST(PasteKeyMachineTest, AHeldPressIsLetThroughOrSpentOnARequestedPaste) {
  struct Case {
    const char* name;
    std::function<void(World&)> set;
    Step step;
    bool spent;
  };
  const Case cases[] = {
      {"copy still being read", [](World& w) { w.settled = false; },
       {Verdict::swallow, {journal(Kind::copyStillBeingRead)}}, true},
      {"pass through once", [](World& w) { w.passThrough = true; },
       {Verdict::forward, {journal(Kind::heldPassThroughOnce)}}, false},
      {"requested", [](World&) {}, {Verdict::swallow, {heldPaste(true), Machine::RequestPaste{}}},
       true},
      {"own application in front", [](World& w) { w.external = false; },
       {Verdict::forward, {journal(Kind::heldOwnAppFront)}}, false},
      {"cannot request", [](World& w) { w.canRequest = false; },
       {Verdict::forward, {heldPaste(true)}}, false},
      {"fill running", [](World& w) { w.fill = true, w.settled = false; },
       {Verdict::forward, {heldPaste(false)}}, false},
      {"nothing waits", [](World& w) { w.wantsPaste = false; },
       {Verdict::forward, {heldPaste(false)}}, false},
  };
  for (const Case& c : cases) {
    World world;
    c.set(world);
    Machine machine;
    EXPECT_EQ(machine.heldPasteDown(9, true, world.facts()), c.step) << c.name;
    EXPECT_EQ(world.prepared, 0) << c.name;
    EXPECT_EQ(machine.spentHeldKeyUp().has_value(), c.spent) << c.name;
    // The spent key's autorepeat and held key-up are swallowed.
    EXPECT_EQ(machine.pasteDown(9, true, true, world.facts()).verdict,
              c.spent ? Verdict::swallow : Verdict::forward)
        << c.name;
    EXPECT_EQ(machine.heldKeyUp(9), c.spent ? Verdict::swallow : Verdict::forward) << c.name;
    EXPECT_EQ(machine.heldKeyUp(9), Verdict::forward) << c.name;
  }
}

TEST(PasteKeyMachineTest, ResetsCommitOrAbandonAForwardedPressAtTheirPoint) {
  World world;
  Machine machine;
  EXPECT_TRUE(machine.tapDisabled(false).empty());
  machine.pasteDown(9, true, false, world.facts());
  EXPECT_EQ(machine.tapDisabled(false),
            (std::vector<Machine::Effect>{Machine::Abandon{1}, neverLeft(CommitPoint::tapReset)}));
  machine.pasteDown(9, true, false, world.facts());
  EXPECT_EQ(machine.stopped(true),
            (std::vector<Machine::Effect>{Machine::Commit{1, CommitPoint{CommitPoint::stop}}}));
  EXPECT_FALSE(machine.hasForwardedPress());
}

TEST(PasteKeyMachineTest, AKeyDownThatNeverLeftAbandonsItsPasteAndSwallowsItsKeyUp) {
  World world;
  Machine machine;
  EXPECT_TRUE(machine.keyDownNeverLeft().empty());
  machine.pasteDown(9, true, false, world.facts());
  EXPECT_EQ(machine.keyDownNeverLeft(), (std::vector<Machine::Effect>{Machine::Abandon{1}}));
  EXPECT_EQ(machine.keyUp(9, true, world.facts()), (Step{Verdict::swallow}));
}

TEST(PasteKeyMachineTest, CommitPointsReadExactlyTheirFourWords) {
  EXPECT_EQ(CommitPoint::fromRawValue("lostKeyUp"), CommitPoint{CommitPoint::lostKeyUp});
  EXPECT_EQ(CommitPoint::fromRawValue("LostKeyUp"), std::nullopt);
  for (auto v : {CommitPoint::keyUp, CommitPoint::tapReset, CommitPoint::lostKeyUp, CommitPoint::stop}) {
    EXPECT_EQ(CommitPoint::fromRawValue(CommitPoint{v}.rawValue()), CommitPoint{v});
  }
}

}  // namespace
}  // namespace tavilune::kit

/*
 * Drives the paste-key state machine through whole presses and compares the Step it returns: a
 * verdict on the key event plus the effects the caller has to carry out. World plays that caller.
 * When a step says wait, its last effect is a question, and World feeds the answer back through
 * copiesSettled or prepared until another verdict comes out. The number inside Written, here 1 or
 * 2, comes back in Dispatched and later in Commit or Abandon, so a test can follow one paste from
 * key-down to its end. The machine remembers presses between calls, so the order of calls on one
 * machine is part of what is checked.
 */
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

// The world as plain values; it answers the machine's questions as the
// coordinator does and counts them.
struct World {
  // The defaults describe a native press that runs all the way to a forwarded paste, so a case
  // changes only the facts that make it differ.
  bool passThrough = false;
  bool wantsPaste = true;
  bool enabled = true;
  bool external = true;
  bool fill = false;
  bool canRequest = true;
  bool settled = true;
  bool keyDownLeft = true;
  // Given in answer to each Prepare until a test replaces it. A second press therefore carries
  // number 1 again unless the test sets another number.
  Machine::Preparation preparation = Machine::Written{1};
  // Counts the answered Prepare questions; 0 after a press shows that it was decided before
  // anything was asked to be written.
  int prepared = 0;
  int settles = 0;

  // Built afresh from the fields on each call, so a change to the world reaches the machine with
  // the next call that passes facts, not before.
  Machine::Facts facts() const {
    return Machine::Facts{
        .passThroughArmed = passThrough,
        .flowWantsPaste = wantsPaste,
        .flowEnabled = enabled,
        .externalAppFrontmost = external,
        .destinationFillActive = fill,
        .canRequestPaste = canRequest,
        .keyDownLeft = keyDownLeft,
    };
  }

  // A key-up is given only what may have changed since the key-down: whether the flow is still on
  // and whether a fill is running. The rest must come from what the machine remembers of the
  // press.
  Machine::KeyUpFacts keyUpFacts() const {
    return Machine::KeyUpFacts{.flowEnabled = enabled, .destinationFillActive = fill};
  }

  // Loops because one press can ask twice: the key-down returns wait with Settle, its answer
  // returns wait with Prepare, and the answer to that ends the press. A step with any other
  // verdict, `again` included, is returned untouched.
  Step answer(Machine& machine, Step step) {
    while (step.verdict == Verdict::wait) {
      // The question is the last effect, so a waiting step must carry at least one: back() on an
      // empty vector is undefined. Whatever is not Settle is answered as Prepare.
      if (std::holds_alternative<Machine::Settle>(step.effects.back())) {
        ++settles;
        // The facts are taken again here instead of being kept from the key-down, because settling
        // can bring in a copy and so change whether there is something to paste.
        step = machine.copiesSettled(settled, facts());
      } else {
        ++prepared;
        step = machine.prepared(preparation);
      }
    }
    return step;
  }
  Step pasteDown(Machine& machine, int64_t keyCode, bool native, bool autorepeat = false) {
    return answer(machine, machine.pasteDown(keyCode, native, autorepeat, facts()));
  }
  Step heldPasteDown(Machine& machine, int64_t keyCode, bool native) {
    return answer(machine, machine.heldPasteDown(keyCode, native, facts()));
  }
};

Machine::Effect journal(Kind kind) { return Machine::Journal{Note::of(kind)}; }
// Carries the point as well as the kind, since both a lost key-up and a tap reset end in this note
// and only `at` tells them apart.
Machine::Effect neverLeft(CommitPoint::Value at) {
  return Machine::Journal{Note{.kind = Kind::keyNeverLeft, .at = CommitPoint{at}}};
}
// `flow` tells whether the flow claims the press, not whether a paste was requested: the "cannot
// request" row below expects true together with a forward verdict.
Machine::Effect heldPaste(bool flow) {
  return Machine::Journal{Note{.kind = Kind::heldPaste, .flowTakesIt = flow}};
}

// Rows with `prepared` 0 are decided before a write is asked for; rows with 1 got as far as
// Prepare. A refusal there swallows the key instead of letting it through, and names its own
// number, 2, in Abandon. Nothing has no number, so that row expects no Abandon.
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
       {Verdict::forward, {Machine::TakePassThrough{}, journal(Kind::passThroughOnce)}}, 0},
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
  // World and machine are new for each row, since a forwarded press left open would make the next
  // key-down close it instead of following the row's rule.
  for (const Case& c : cases) {
    World world;
    c.set(world);
    Machine machine;
    EXPECT_EQ(world.pasteDown(machine, 9, true), c.step) << c.name;
    EXPECT_EQ(world.prepared, c.prepared) << c.name;
  }
}

// Calls the machine directly instead of going through World::pasteDown, whose loop would answer
// the questions and hide the waiting steps compared here.
TEST(PasteKeyMachineTest, AsksItsQuestionsAsEffectsAndReadsTheFactsGivenWithTheAnswers) {
  // One press, step by step: each call with the world as it is then.
  using Call = std::function<Step(Machine&, World&)>;
  const Call down = [](Machine& m, World& w) { return m.pasteDown(9, true, false, w.facts()); };
  const Call custom = [](Machine& m, World& w) { return m.pasteDown(47, false, false, w.facts()); };
  const Call held = [](Machine& m, World& w) { return m.heldPasteDown(9, true, w.facts()); };
  const Call settled = [](Machine& m, World& w) { return m.copiesSettled(w.settled, w.facts()); };
  const Call written = [](Machine& m, World&) { return m.prepared(Machine::Written{1}); };
  // Changes the world before reading the facts, so a press that began with nothing to paste goes
  // on to Prepare. With wantsPaste still false after the settle, the same press is forwarded with
  // flowEmpty, as the table above expects.
  const Call copyArrives = [](Machine& m, World& w) {
    w.wantsPaste = true;  // the settle read the copy just made
    return m.copiesSettled(true, w.facts());
  };
  const Step settle{Verdict::wait, {Machine::Settle{}}};
  const Step prepare{Verdict::wait, {Machine::Prepare{}}};
  struct Case {
    const char* name;
    std::function<void(World&)> set;
    // A row may end on a question: the copy read by the settle is followed only as far as Prepare,
    // which already shows that the new facts were used.
    std::vector<std::pair<Call, Step>> steps;
  };
  const Case cases[] = {
      {"settle, prepare, forward", [](World&) {},
       {{down, settle}, {settled, prepare}, {written, {Verdict::forward, {Machine::Dispatched{1}}}}}},
      {"the Flow off asks nothing", [](World& w) { w.enabled = false, w.wantsPaste = false; },
       {{down, {Verdict::forward}}}},
      {"own application in front asks nothing", [](World& w) { w.external = false; },
       {{down, {Verdict::forward, {journal(Kind::ownAppFront)}}}}},
      {"a copy read by the settle is pasted", [](World& w) { w.wantsPaste = false; },
       {{down, settle}, {copyArrives, prepare}}},
      {"a custom chord settles and prepares nothing", [](World&) {},
       {{custom, settle},
        {settled, {Verdict::swallow, {Machine::Journal{Note{.kind = Kind::swallowCustom, .keyCode = 47}}}}}}},
      {"a held press settles, then requests", [](World&) {},
       {{held, settle}, {settled, {Verdict::swallow, {heldPaste(true), Machine::RequestPaste{}}}}}},
      {"a held press during a fill asks nothing", [](World& w) { w.fill = true; },
       {{held, {Verdict::forward, {heldPaste(false)}}}}},
  };
  for (const Case& c : cases) {
    World world;
    c.set(world);
    Machine machine;
    int at = 0;
    for (const auto& [call, expected] : c.steps) {
      EXPECT_EQ(call(machine, world), expected) << c.name << ", step " << at++;
    }
  }
}

// Paste 1 is held open from the key-down to the key-up, and only the key-up turns it into a
// Commit. hasForwardedPress is true exactly for that span here.
TEST(PasteKeyMachineTest, AForwardedPressCommitsAtItsKeyUpAndItsAutorepeatsAreSwallowed) {
  World world;
  Machine machine;
  world.pasteDown(machine, 9, true);
  // The repeat belongs to the press that is still open, so it brings no second Dispatched.
  EXPECT_EQ(world.pasteDown(machine, 9, true, true), (Step{Verdict::swallow}));
  EXPECT_TRUE(machine.hasForwardedPress());
  EXPECT_EQ(machine.keyUp(9, true, world.keyUpFacts()),
            (Step{Verdict::forward, {Machine::Commit{1, CommitPoint{CommitPoint::keyUp}}}}));
  EXPECT_FALSE(machine.hasForwardedPress());
  // Once the press is closed, a repeat has no owner. It is forwarded without effects and starts no
  // new paste, although the world would still allow one.
  EXPECT_EQ(world.pasteDown(machine, 9, true, true), (Step{Verdict::forward}));
}

// The second key-down is not handled at once: `again` means that the old press was closed and the
// same key-down has to be offered once more. World's loop stops only for wait, so the test makes
// that second call itself. Whether the first key-down left decides between committing and
// abandoning paste 1.
TEST(PasteKeyMachineTest, ASecondKeyDownWithoutAKeyUpClosesTheFirstPressFirst) {
  for (bool left : {true, false}) {
    World world;
    world.keyDownLeft = left;
    Machine machine;
    world.pasteDown(machine, 9, true);
    // A different number tells the two pastes apart: the closing step must name 1 and the dispatch
    // after it 2.
    world.preparation = Machine::Written{2};
    const Step closing = world.pasteDown(machine, 9, true);
    if (left) {
      EXPECT_EQ(closing,
                (Step{Verdict::again, {Machine::Commit{1, CommitPoint{CommitPoint::lostKeyUp}}}}));
    } else {
      EXPECT_EQ(closing, (Step{Verdict::again,
                               {Machine::Abandon{1}, neverLeft(CommitPoint::lostKeyUp)}}));
    }
    EXPECT_EQ(world.pasteDown(machine, 9, true),
              (Step{Verdict::forward, {Machine::Dispatched{2}}}));
  }
}

// The key-down is swallowed and the paste is requested only at the key-up, so `between` can change
// the world while the key is still down. The key-up stays swallowed even when no paste follows, as
// its key-down was swallowed too.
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
    EXPECT_EQ(world.pasteDown(machine, 47, false),
              (Step{Verdict::swallow,
                    {Machine::Journal{Note{.kind = Kind::swallowCustom, .keyCode = 47}}}}))
        << c.name;
    // A repeat is swallowed without a second journal note.
    EXPECT_EQ(world.pasteDown(machine, 47, false, true), (Step{Verdict::swallow}));
    c.between(world);
    EXPECT_EQ(machine.keyUp(47, false, world.keyUpFacts()), c.up) << c.name;
    // The chord never reaches Prepare, not even in the row that ends in RequestPaste.
    EXPECT_EQ(world.prepared, 0);
  }
}

// Swallowing only the key-down would let a key-up through on its own, so the machine remembers the
// refusal until the matching key-up arrives.
TEST(PasteKeyMachineTest, ARefusedPressSwallowsItsKeyUpToo) {
  World world;
  world.settled = false;
  Machine machine;
  world.pasteDown(machine, 9, true);
  EXPECT_EQ(machine.keyUp(9, true, world.keyUpFacts()), (Step{Verdict::swallow}));
  // The first key-up used up that memory; a second one has no press behind it and is forwarded.
  EXPECT_EQ(machine.keyUp(9, true, world.keyUpFacts()), (Step{Verdict::forward}));

  world.pasteDown(machine, 47, false);  // a refused custom press
  // The flow is on and no fill runs, yet no RequestPaste is expected: the refusal at the key-down
  // rules it out.
  EXPECT_EQ(machine.keyUp(47, false, world.keyUpFacts()), (Step{Verdict::swallow}));
}

// A held press ends without Prepare: it is either forwarded or swallowed, with RequestPaste where
// the flow can take it. A swallowed one is spent, and the machine then also owns the repeats and
// the key-up that follow.
TEST(PasteKeyMachineTest, AHeldPressIsLetThroughOrSpentOnARequestedPaste) {
  struct Case {
    const char* name;
    std::function<void(World&)> set;
    Step step;
    bool spent;
  };
  // The "fill running" row leaves the copies unsettled as well. Its forward verdict without
  // copyStillBeingRead shows that a fill is decided before the settle is asked for.
  const Case cases[] = {
      {"copy still being read", [](World& w) { w.settled = false; },
       {Verdict::swallow, {journal(Kind::copyStillBeingRead)}}, true},
      {"pass through once", [](World& w) { w.passThrough = true; },
       {Verdict::forward, {Machine::TakePassThrough{}, journal(Kind::heldPassThroughOnce)}}, false},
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
    EXPECT_EQ(world.heldPasteDown(machine, 9, true), c.step) << c.name;
    EXPECT_EQ(world.prepared, 0) << c.name;
    EXPECT_EQ(machine.spentHeldKeyUp().has_value(), c.spent) << c.name;
    // The spent key's autorepeat and held key-up are swallowed.
    EXPECT_EQ(world.pasteDown(machine, 9, true, true).verdict,
              c.spent ? Verdict::swallow : Verdict::forward)
        << c.name;
    EXPECT_EQ(machine.heldKeyUp(9), c.spent ? Verdict::swallow : Verdict::forward) << c.name;
    // The first heldKeyUp used up the spent press, so a second is forwarded in each row.
    EXPECT_EQ(machine.heldKeyUp(9), Verdict::forward) << c.name;
  }
}

// Both resets close the open press and name their own point. Given false, tapDisabled abandons it
// and notes that the key never left; given true, stopped commits it.
TEST(PasteKeyMachineTest, ResetsCommitOrAbandonAForwardedPressAtTheirPoint) {
  World world;
  Machine machine;
  // With no press open there is nothing to close, so no effects come back.
  EXPECT_TRUE(machine.tapDisabled(false).empty());
  world.pasteDown(machine, 9, true);
  EXPECT_EQ(machine.tapDisabled(false),
            (std::vector<Machine::Effect>{Machine::Abandon{1}, neverLeft(CommitPoint::tapReset)}));
  // The reset must have closed the first press, or this key-down would only close it and open
  // nothing. The world still answers Written{1}, hence the same number below.
  world.pasteDown(machine, 9, true);
  EXPECT_EQ(machine.stopped(true),
            (std::vector<Machine::Effect>{Machine::Commit{1, CommitPoint{CommitPoint::stop}}}));
  EXPECT_FALSE(machine.hasForwardedPress());
}

// The press stays known after its paste is abandoned, so that the key-up is swallowed instead of
// arriving without a key-down.
TEST(PasteKeyMachineTest, AKeyDownThatNeverLeftAbandonsItsPasteAndSwallowsItsKeyUp) {
  World world;
  Machine machine;
  EXPECT_TRUE(machine.keyDownNeverLeft().empty());
  world.pasteDown(machine, 9, true);
  // Only Abandon is expected; the keyNeverLeft note belongs to the closings at a lost key-up or a
  // tap reset.
  EXPECT_EQ(machine.keyDownNeverLeft(), (std::vector<Machine::Effect>{Machine::Abandon{1}}));
  EXPECT_EQ(machine.keyUp(9, true, world.keyUpFacts()), (Step{Verdict::swallow}));
}

TEST(PasteKeyMachineTest, CommitPointsReadExactlyTheirFourWords) {
  EXPECT_EQ(CommitPoint::fromRawValue("lostKeyUp"), CommitPoint{CommitPoint::lostKeyUp});
  // Reading is case-sensitive, and an unknown word gives nullopt, not a default point.
  EXPECT_EQ(CommitPoint::fromRawValue("LostKeyUp"), std::nullopt);
  // A round trip through rawValue, so writing and reading have to agree on each value.
  for (auto v : {CommitPoint::keyUp, CommitPoint::tapReset, CommitPoint::lostKeyUp, CommitPoint::stop}) {
    EXPECT_EQ(CommitPoint::fromRawValue(CommitPoint{v}.rawValue()), CommitPoint{v});
  }
}

}  // namespace
}  // namespace tavilune::kit

/*
 * Pins down the effect lists of copied and added by comparing whole vectors, so a missing, extra
 * or reordered effect fails a test. The helpers build facts with a fixed id and fixed counts, and
 * each case then changes the few fields it is about. Copies run from one table; drops and captures
 * go through added and show what that path leaves out.
 */
#include "kit/Flow/copy_decisions.h"

#include <gtest/gtest.h>

namespace tavilune::kit {
namespace {

using namespace FlowCopy;
namespace fx = FlowCopy::effects;
namespace ev = core::flow_event;

core::CopyReport answered(std::optional<core::FlowEventKind> event, bool droppedNext = false) {
  return core::CopyReport{.event = std::move(event), .dropped_next = droppedNext};
}

// The id has 12 characters so that the journal's cut to 8 shows. The two counts of 3 are what a
// flowFull message has to repeat.
Facts facts(core::CopyReport report) {
  return Facts{.report = std::move(report), .newestID = "0123456789AB", .pending = 3, .maxItems = 3};
}

TEST(FlowCopy, WhatEachAnswerToACopyLeadsTo) {
  struct Case {
    const char* name;
    Facts facts;
    std::vector<Effect> effects;
  };
  const fx::Journal captured{"copy.result", "captured", 3, "01234567"};
  Facts newFlow = facts(answered(ev::Captured{}));
  newFlow.finishedBefore = true;
  newFlow.readAt = 41;
  Facts concealed = facts(answered(ev::Sensitive{}));
  concealed.marks = core::ConfidentialKind::Concealed;
  // The lock is mirrored and its notice not yet said, so only the exclusion keeps SayLocked out of
  // this list.
  Facts excluded = facts(answered(std::nullopt));
  excluded.excluded = true;
  excluded.sourceName = "Bank";
  excluded.mirroredLock = true;
  // mirroredLock stays false, so the expected SayLocked can come only from engineLock, which is
  // read because the event is Locked.
  Facts locked = facts(answered(ev::Locked{}));
  locked.engineLock = true;
  Facts lockedSaid = locked;
  lockedSaid.lockedNoticeSaid = true;
  // Order counts in each row. When a copy is too large and the next one is evicted, copyTooLarge
  // comes from the event and goes before oldestDropped, which comes from dropped_next; both follow
  // UpdateBar.
  const std::vector<Case> cases = {
      {"joins and starts a new Flow", newFlow,
       {captured, fx::EmptyCommandSlot{}, fx::Announce{"0123456789AB"}, fx::KeepLastCopy{"0123456789AB", 41},
        fx::SaveSoon{}, fx::UpdateBar{}, fx::AnnounceNewFlow{}, fx::Propose{"0123456789AB"}}},
      {"the Flow is full", facts(answered(ev::LimitTooManyItems{})),
       {fx::Journal{"copy.result", "limitTooManyItems", 3, "01234567"}, fx::SaveSoon{}, fx::UpdateBar{},
        fx::Tell{fx::Tell::flowFull, 3, 3}}},
      {"too large and evicting the next", facts(answered(ev::LimitTooMuchMemory{1, 2}, true)),
       {fx::Journal{"copy.result", "limitTooMuchMemory", 3, "01234567"}, fx::SaveSoon{}, fx::UpdateBar{},
        fx::Tell{fx::Tell::copyTooLarge}, fx::Tell{fx::Tell::oldestDropped}}},
      {"concealed", concealed,
       {fx::Journal{"copy.result", "sensitive", 3, "01234567"}, fx::CopyNotKept{NotKept::concealed},
        fx::SaveSoon{}, fx::UpdateBar{}}},
      {"marked with nothing known", facts(answered(ev::Sensitive{})),
       {fx::Journal{"copy.result", "sensitive", 3, "01234567"}, fx::CopyNotKept{NotKept::temporary},
        fx::SaveSoon{}, fx::UpdateBar{}}},
      {"excluded, never reaching the Flow, while locked", excluded,
       {fx::UpdateBar{}, fx::CopyNotKept{NotKept::excluded("Bank")}}},
      {"locked", locked,
       {fx::Journal{"copy.result", "locked", 3, "01234567"}, fx::MirrorLock{true}, fx::KeepLockedInSlot{},
        fx::SaveSoon{}, fx::UpdateBar{}, fx::SayLocked{}}},
      {"locked, said before", lockedSaid,
       {fx::Journal{"copy.result", "locked", 3, "01234567"}, fx::MirrorLock{true}, fx::KeepLockedInSlot{},
        fx::SaveSoon{}, fx::UpdateBar{}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(copied(c.facts).effects, c.effects);
  }
}

TEST(FlowCopy, DroppedItemsJoinWithoutThePasteboardsPart) {
  Facts dropped = facts(answered(ev::Captured{}));
  dropped.origin = "drop";
  // added reads neither readAt nor excluded, so setting them must bring no KeepLastCopy and no
  // CopyNotKept into the list.
  dropped.readAt = 5;
  dropped.excluded = true;
  const Outcome joined = added(dropped);
  EXPECT_TRUE(joined.joined);
  // The journal id is nullopt, where copied would give the first 8 characters, and finishedBefore
  // is false, so no AnnounceNewFlow is expected.
  EXPECT_EQ(joined.effects, (std::vector<Effect>{fx::Journal{"drop.result", "captured", 3, std::nullopt},
                                                 fx::EmptyCommandSlot{}, fx::Announce{"0123456789AB"},
                                                 fx::SaveSoon{}, fx::UpdateBar{},
                                                 fx::Propose{"0123456789AB"}}));

  // For the same report copied would still update the bar.
  const Outcome nothing = added(facts(answered(std::nullopt)));
  EXPECT_FALSE(nothing.joined);
  EXPECT_TRUE(nothing.effects.empty());

  Facts full = facts(answered(ev::LimitTooManyItems{}));
  full.origin = "capture";
  // No SaveSoon follows a refusal here, while copied saves after the same event.
  EXPECT_EQ(added(full).effects,
            (std::vector<Effect>{fx::Journal{"capture.result", "limitTooManyItems", 3, std::nullopt},
                                 fx::UpdateBar{}, fx::Tell{fx::Tell::flowFull, 3, 3}}));
}

TEST(FlowCopy, EventsAreJournalledByTheirCaseName) {
  EXPECT_EQ(journalCaseName(ev::LimitTooMuchMemory{5, 6}), "limitTooMuchMemory");
  EXPECT_EQ(journalCaseName(ev::Completed{}), "completed");
}

}  // namespace
}  // namespace tavilune::kit

// Every notice with the slot that keeps it and the refusal that words it.
#include "app/Services/notice.h"

#include <gtest/gtest.h>

namespace tavilune::app {
namespace notice_test {
namespace {

using kit::Refusal;
using Slot = Notice::Slot;

// Runs each kind of notice through slot() and refusal() against a table, then checks what makes
// two notices equal. The table holds the payload cases first and the plain ones after them in the
// order of the enum. Its length is checked against the last enumerator, so a notice added without
// a row shows up as a wrong count.
TEST(Notice, EveryCaseHasItsSlotAndRefusal) {
  struct Case {
    Notice notice;
    Slot slot;
    std::optional<Refusal> refusal;
  };
  // permissionChangedDuringSelection is 28, so the length check below expects 8 + 28 + 1 = 37
  // rows. It must stay the last enumerator, or the sum has to name the new last one.
  const Case cases[] = {
      {Notice::flowFull(3, 500), Slot::command, Refusal::flowFull},
      {Notice::fileUnavailable("a.pdf"), Slot::command, Refusal::fileGone("a.pdf")},
      {Notice::fileNoLongerThere(2, 5), Slot::command, Refusal::fileNoLongerThere(2, 5)},
      {Notice::fileProtected(4), Slot::command, Refusal::fileProtected(4)},
      {Notice::fileMustBePastedFirst(true), Slot::command, Refusal::fileMustBePastedFirst(true)},
      {Notice::fileMustBePastedFirst(false), Slot::command, Refusal::fileMustBePastedFirst(false)},
      {Notice::itemNotSplit(500), Slot::command, Refusal::notSplit},
      {Notice::keyboardBlocked(kit::Capabilities::Blocker::heldBy("Vault")), Slot::keyboard,
       std::nullopt},
      {Notice::collectionLocked, Slot::command, Refusal::flowLocked},
      {Notice::copyTooLarge, Slot::command, Refusal::copyTooLarge},
      {Notice::oldestDropped, Slot::command, Refusal::oldestDropped},
      {Notice::flowOff, Slot::command, Refusal::flowOff},
      {Notice::nothingToPaste, Slot::command, Refusal::nothingWaits},
      {Notice::noPasteTarget, Slot::command, Refusal::noTarget},
      {Notice::pasteNeedsAccessibility, Slot::command, Refusal::needsAccessibility},
      {Notice::clipboardPasteNeedsAccessibility, Slot::command, Refusal::needsAccessibility},
      {Notice::targetNotActivated, Slot::command, Refusal::targetDidNotComeForward},
      {Notice::targetLostFocus, Slot::command, Refusal::targetLeft},
      {Notice::targetNotInFront, Slot::command, Refusal::targetLeft},
      {Notice::clipboardChangedWhilePasting, Slot::command, Refusal::clipboardChanged},
      {Notice::copyStillBeingRead, Slot::command, Refusal::copyStillBeingRead},
      {Notice::pasteNotSent, Slot::command, Refusal::notSent},
      {Notice::itemNotPrepared, Slot::command, Refusal::notReadable},
      {Notice::itemGone, Slot::command, Refusal::copyGone},
      {Notice::fileKeptOffTheClipboard, Slot::command, Refusal::fileKeptOffTheClipboard},
      {Notice::batchStopped, Slot::command, Refusal::pasteAllStopped},
      {Notice::nothingCopiedYet, Slot::command, Refusal::nothingCopied},
      {Notice::finderWouldMakeAFile, Slot::command, Refusal::finderWouldMakeAFile},
      {Notice::diagnosticsNotSaved, Slot::command, std::nullopt},
      {Notice::fieldNotEditable, Slot::destinations, std::nullopt},
      {Notice::fieldAlreadyAssigned, Slot::destinations, std::nullopt},
      {Notice::reviewNotConfirmed, Slot::destinations, std::nullopt},
      {Notice::noItemsToAssign, Slot::destinations, std::nullopt},
      {Notice::nothingToFill, Slot::destinations, std::nullopt},
      {Notice::fillNeedsAccessibility, Slot::destinations, std::nullopt},
      {Notice::fillNeedsInputMonitoring, Slot::destinations, std::nullopt},
      {Notice::permissionChangedDuringSelection, Slot::destinations, std::nullopt},
  };
  // Eight rows with a payload (both flags of one case) and every case without one.
  EXPECT_EQ(std::size(cases), 8u + Notice::permissionChangedDuringSelection + 1u);
  // Taken by reference, as the trace subtracts the array's start from the row's address; a copy
  // would have no place in the array.
  for (const Case& c : cases) {
    // Names the failing row by its index from 0, so case 8 is collectionLocked, the first plain
    // notice.
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
    // EXPECT lets the loop go on, so one run shows every wrong row.
    EXPECT_EQ(c.notice.slot(), c.slot);
    EXPECT_EQ(c.notice.refusal(), c.refusal);
  }
}

// Equality is that of the variant: first the same case, then the same payload.
TEST(Notice, EqualOnlyWithTheSameCaseAndPayload) {
  EXPECT_EQ(Notice::flowFull(1, 2), Notice::flowFull(1, 2));
  // Only `pending` differs, so one field is enough to tell two notices apart.
  EXPECT_NE(Notice::flowFull(1, 2), Notice::flowFull(2, 2));
  // Both payloads hold a 1, yet the cases differ, and that alone makes them unequal.
  EXPECT_NE(Notice::fileProtected(1), Notice::fileNoLongerThere(1, 1));
  // Wrapped in Notice on purpose: the bare enumerators would compare as enum values and never
  // reach the notice's own operator.
  EXPECT_NE(Notice(Notice::flowOff), Notice(Notice::nothingToPaste));
  // The same case on both sides, told apart by the blocker inside it.
  EXPECT_NE(Notice::keyboardBlocked({kit::Capabilities::Blocker::accessibility, {}}),
            Notice::keyboardBlocked({kit::Capabilities::Blocker::inputMonitoring, {}}));
}

}  // namespace
}  // namespace notice_test
}  // namespace tavilune::app

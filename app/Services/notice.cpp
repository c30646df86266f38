// Which slot keeps each notice and which refusal words it.
#include "app/Services/notice.h"

#include "base/overloaded.h"

namespace tavilune::app {
namespace {

using kit::Refusal;

// Turns a notice into the slot that keeps it and the refusal that words it. Both answers come from
// visiting the variant in `value`, so they share no state and need no order of calls. A case with
// a payload is answered in the visitor itself, while a plain one goes on to the switch here. An
// empty refusal means the notice has no wording for the bar.
std::optional<Refusal> plainRefusal(Notice::Plain plain) {
  switch (plain) {
    case Notice::collectionLocked:
      return Refusal::flowLocked;
    case Notice::copyTooLarge:
      return Refusal::copyTooLarge;
    case Notice::oldestDropped:
      return Refusal::oldestDropped;
    case Notice::flowOff:
      return Refusal::flowOff;
    case Notice::nothingToPaste:
      return Refusal::nothingWaits;
    case Notice::noPasteTarget:
      return Refusal::noTarget;
    // Two notices share one refusal here, as two do for targetLeft, so a refusal can't be traced
    // back to its notice.
    case Notice::pasteNeedsAccessibility:
    case Notice::clipboardPasteNeedsAccessibility:
      return Refusal::needsAccessibility;
    case Notice::targetNotActivated:
      return Refusal::targetDidNotComeForward;
    case Notice::targetLostFocus:
    case Notice::targetNotInFront:
      return Refusal::targetLeft;
    case Notice::clipboardChangedWhilePasting:
      return Refusal::clipboardChanged;
    case Notice::copyStillBeingRead:
      return Refusal::copyStillBeingRead;
    case Notice::pasteNotSent:
      return Refusal::notSent;
    case Notice::itemNotPrepared:
      return Refusal::notReadable;
    case Notice::itemGone:
      return Refusal::copyGone;
    case Notice::fileKeptOffTheClipboard:
      return Refusal::fileKeptOffTheClipboard;
    case Notice::batchStopped:
      return Refusal::pasteAllStopped;
    case Notice::nothingCopiedYet:
      return Refusal::nothingCopied;
    case Notice::finderWouldMakeAFile:
      return Refusal::finderWouldMakeAFile;
    // No refusal does not imply the destinations slot: this one is kept in command.
    case Notice::diagnosticsNotSaved:
    case Notice::fieldNotEditable:
    case Notice::fieldAlreadyAssigned:
    case Notice::reviewNotConfirmed:
    case Notice::noItemsToAssign:
    case Notice::nothingToFill:
    case Notice::fillNeedsAccessibility:
    case Notice::fillNeedsInputMonitoring:
    case Notice::permissionChangedDuringSelection:
      return std::nullopt;
  }
  // Reached only by a number that is no enumerator. Without a default, a compiler that warns about
  // unhandled enumerators can point at a new one.
  return std::nullopt;
}

}  // namespace

// The generic lambda takes every payload case but KeyboardBlocked, so a new one lands in command
// unless it gets its own lambda.
Notice::Slot Notice::slot() const {
  return std::visit(base::overloaded{
                        [](const KeyboardBlocked&) { return Slot::keyboard; },
                        [](Plain plain) {
                          // Leans on the order of the enum: fieldNotEditable is 21, so 21 to 28 go
                          // to destinations and diagnosticsNotSaved, 20, stays in command.
                          return plain >= fieldNotEditable ? Slot::destinations : Slot::command;
                        },
                        [](const auto&) { return Slot::command; },
                    },
                    value);
}

// There is no catch-all here, so a new payload struct does not compile until it is given its
// refusal.
std::optional<Refusal> Notice::refusal() const {
  return std::visit(
      base::overloaded{
          [](const FlowFull&) -> std::optional<Refusal> { return Refusal::flowFull; },
          [](const FileUnavailable& c) -> std::optional<Refusal> {
            return Refusal::fileGone(c.name);
          },
          [](const FileNoLongerThere& c) -> std::optional<Refusal> { return c; },
          [](const FileProtected& c) -> std::optional<Refusal> { return c; },
          [](const FileMustBePastedFirst& c) -> std::optional<Refusal> { return c; },
          [](const ItemNotSplit&) -> std::optional<Refusal> { return Refusal::notSplit; },
          [](const KeyboardBlocked&) -> std::optional<Refusal> { return std::nullopt; },
          [](Plain plain) { return plainRefusal(plain); },
      },
      value);
}

}  // namespace tavilune::app

// The wording of every refusal, its journal words and the catalogue.
#include "kit/Interface/refusal.h"

#include "base/overloaded.h"

namespace tavilune::kit {
namespace {

constexpr std::string_view nothingPasted = "Nothing was pasted";
constexpr std::string_view notPasted = "Not pasted";
constexpr std::string_view notMovedTitle = "This copy was not moved";
constexpr std::string_view notKeptTitle = "This copy was not kept";

NotifNotice said(std::string_view title, std::string message) {
  return NotifNotice{.title = std::string(title), .message = std::move(message)};
}

NotifNotice plainNotice(Refusal::Plain plain) {
  switch (plain) {
    case Refusal::flowFull:
      return said(notKeptTitle, "The Flow is full. Paste or clear to make room.");
    case Refusal::copyTooLarge:
      return said(notKeptTitle, "It is larger than the room left in the Flow.");
    case Refusal::flowLocked:
      return said("The Flow is locked", "New copies are not kept. ⌘V still pastes.");
    case Refusal::oldestDropped:
      return said("The oldest copy was dropped", "The Flow was full. This copy took its place.");
    case Refusal::flowOff:
      return said(nothingPasted, "Flow is off. Turn it on to paste your copies.");
    case Refusal::nothingWaits:
      return said(nothingPasted, "No copy waits in the Flow.");
    case Refusal::noTarget:
      return said(nothingPasted, "Click where the copy should go, then paste again.");
    case Refusal::needsAccessibility:
      return said(nothingPasted, "Tavilune needs Accessibility access to paste.");
    case Refusal::targetDidNotComeForward:
      return said(nothingPasted, "The app to paste into did not come to the front.");
    case Refusal::targetLeft:
      return said(nothingPasted, "The app to paste into is no longer in front.");
    case Refusal::clipboardChanged:
      return said(nothingPasted, "The clipboard changed meanwhile. Paste again.");
    case Refusal::copyStillBeingRead:
      return said(nothingPasted, "The last copy is still being read. Paste again.");
    case Refusal::notSent:
      return said(nothingPasted, "The paste could not be sent. Paste again.");
    case Refusal::notReadable:
      return said(nothingPasted, "This copy could not be read. It stays in the Flow.");
    case Refusal::copyGone:
      return said(nothingPasted, "This copy is no longer in the Flow.");
    case Refusal::finderWouldMakeAFile:
      return said(notPasted, "Finder would turn this text into a file.");
    case Refusal::pasteAllStopped:
      return said("Paste All stopped", "The copies not pasted yet stay in the Flow.");
    case Refusal::nothingCopied:
      return said(nothingPasted, "Nothing was copied yet.");
    case Refusal::fileKeptOffTheClipboard:
      return said(notPasted, "macOS kept this file off the clipboard. It is empty now.");
    case Refusal::dropNotRead:
      return said("Nothing was added", "The last copy is still being read. Drop it again.");
    case Refusal::notSplit:
      return said("This copy was not split", "Its pieces do not fit in the Flow.");
    case Refusal::notMovedPasteOnItsWay:
      return said(notMovedTitle, "A paste is on its way. Move it once it has left.");
    case Refusal::notMovedNoLongerWaits:
      return said(notMovedTitle, "It no longer waits in the Flow.");
    case Refusal::alreadyNext:
      return said(notMovedTitle, "It is already the next copy.");
    case Refusal::notMoved:
      return said(notMovedTitle, "The Flow kept its order.");
  }
  return said(nothingPasted, "");
}

}  // namespace

std::vector<Refusal> Refusal::all(const std::string& fileName) {
  std::vector<Refusal> all;
  for (Plain plain : {flowFull, copyTooLarge, flowLocked, oldestDropped, flowOff, nothingWaits,
                      noTarget, needsAccessibility, targetDidNotComeForward, targetLeft,
                      clipboardChanged, copyStillBeingRead, notSent, notReadable, copyGone,
                      finderWouldMakeAFile, pasteAllStopped, nothingCopied}) {
    all.emplace_back(plain);
  }
  all.push_back(fileGone(fileName));
  all.push_back(fileNoLongerThere(1, 1));
  all.push_back(fileNoLongerThere(1, 3));
  all.push_back(fileNoLongerThere(12, 12));
  all.push_back(fileProtected(1));
  all.push_back(fileProtected(3));
  all.push_back(fileMustBePastedFirst(true));
  all.push_back(fileMustBePastedFirst(false));
  for (Plain plain : {fileKeptOffTheClipboard, dropNotRead, notSplit}) all.emplace_back(plain);
  for (FlowRun run : FlowRun::allCases) all.push_back(notMovedWhileRunning(run));
  for (Plain plain : {notMovedPasteOnItsWay, notMovedNoLongerWaits, alreadyNext, notMoved}) {
    all.emplace_back(plain);
  }
  return all;
}

NotifNotice Refusal::notice() const {
  return std::visit(
      base::overloaded{
          [](const FileGone& c) {
            NotifNotice notice = said("The file is no longer there",
                                      c.name + " was moved or deleted. It stays in the Flow.");
            notice.shorter = "It was moved or deleted. It stays in the Flow.";
            return notice;
          },
          [](const FileNoLongerThere& c) {
            if (c.of <= 1) return said(notPasted, "That file is no longer where it was.");
            if (c.missing == 1) {
              return said(notPasted, "1 of those files is no longer where it was.");
            }
            return said(notPasted, std::to_string(c.missing) +
                                       " of those files are no longer where they were.");
          },
          [](const FileProtected& c) {
            return said(notPasted,
                        c.count == 1
                            ? "macOS protects this file. Copy it again and paste it first."
                            : "macOS protects these files. Copy them again and paste them first.");
          },
          [](const FileMustBePastedFirst& c) {
            return said("macOS protects this file",
                        c.next ? "Paste it before your next copy, or it cannot be pasted."
                               : "It cannot wait behind other copies. Turn Flow off to paste it.");
          },
          [](const NotMovedWhileRunning& c) {
            return said(notMovedTitle, std::string(c.run.holdsTheOrder()));
          },
          [](Plain plain) { return plainNotice(plain); },
      },
      value);
}

std::optional<std::string_view> Refusal::why() const {
  using Why = std::optional<std::string_view>;
  return std::visit(base::overloaded{
                        [](const NotMovedWhileRunning&) -> Why { return "running"; },
                        [](Plain plain) -> Why {
                          switch (plain) {
                            case notMovedPasteOnItsWay:
                              return "pasteInFlight";
                            case notMovedNoLongerWaits:
                              return "noLongerWaits";
                            case alreadyNext:
                              return "alreadyNext";
                            case notMoved:
                              return "refused";
                            default:
                              return std::nullopt;
                          }
                        },
                        [](const auto&) -> Why { return std::nullopt; },
                    },
                    value);
}

std::optional<std::string_view> Refusal::run() const {
  if (const auto* running = std::get_if<NotMovedWhileRunning>(&value)) {
    return running->run.rawValue();
  }
  return std::nullopt;
}

std::optional<TierWords::Reworded> Refusal::rewordedByTier() const {
  const Plain* plain = std::get_if<Plain>(&value);
  if (!plain) return std::nullopt;
  switch (*plain) {
    case flowLocked:
      return TierWords::Reworded::flowLocked;
    case needsAccessibility:
      return TierWords::Reworded::needsAccessibility;
    case clipboardChanged:
      return TierWords::Reworded::clipboardChanged;
    case copyStillBeingRead:
      return TierWords::Reworded::copyStillBeingRead;
    default:
      return std::nullopt;
  }
}

NotifNotice Refusal::noticeIn(const TierWords& words) const {
  return words.notice(rewordedByTier(), notice());
}

}  // namespace tavilune::kit

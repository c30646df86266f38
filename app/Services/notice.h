// What the application tells the person: every problem and answer of the Flow
// controller, with the slot it is kept in and the refusal that words it on the
// bar.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "kit/Environment/capabilities.h"
#include "kit/Interface/refusal.h"

namespace tavilune::app {

struct Notice {
  enum class Slot : uint8_t { command, destinations, keyboard };

  // The Flow holds as many copies as allowed.
  struct FlowFull {
    int64_t pending = 0;
    int64_t limit = 0;
    friend bool operator==(const FlowFull&, const FlowFull&) = default;
  };
  struct FileUnavailable {
    std::string name;
    friend bool operator==(const FileUnavailable&, const FileUnavailable&) = default;
  };
  // The file notices carry what their refusals carry.
  using FileNoLongerThere = kit::Refusal::FileNoLongerThere;
  using FileProtected = kit::Refusal::FileProtected;
  using FileMustBePastedFirst = kit::Refusal::FileMustBePastedFirst;
  // A copy was not split at the chosen separator; `limit` copies are allowed.
  struct ItemNotSplit {
    int64_t limit = 0;
    friend bool operator==(const ItemNotSplit&, const ItemNotSplit&) = default;
  };
  struct KeyboardBlocked {
    kit::Capabilities::Blocker blocker;
    friend bool operator==(const KeyboardBlocked&, const KeyboardBlocked&) = default;
  };
  enum Plain : uint8_t {
    collectionLocked,
    copyTooLarge,
    oldestDropped,
    flowOff,
    nothingToPaste,
    noPasteTarget,
    pasteNeedsAccessibility,
    clipboardPasteNeedsAccessibility,
    targetNotActivated,
    targetLostFocus,
    targetNotInFront,
    clipboardChangedWhilePasting,
    copyStillBeingRead,
    pasteNotSent,
    itemNotPrepared,
    itemGone,
    fileKeptOffTheClipboard,
    batchStopped,
    nothingCopiedYet,
    finderWouldMakeAFile,
    diagnosticsNotSaved,
    // The notices about picking and filling the fields of a form, from here on.
    fieldNotEditable,
    fieldAlreadyAssigned,
    reviewNotConfirmed,
    noItemsToAssign,
    nothingToFill,
    fillNeedsAccessibility,
    fillNeedsInputMonitoring,
    permissionChangedDuringSelection
  };

  using Case = std::variant<FlowFull, FileUnavailable, FileNoLongerThere, FileProtected,
                            FileMustBePastedFirst, ItemNotSplit, KeyboardBlocked, Plain>;
  Case value;

  // One constructor per case, so that no stray number or flag becomes a notice.
  Notice(Plain plain) : value(plain) {}
  Notice(FlowFull c) : value(c) {}
  Notice(FileUnavailable c) : value(std::move(c)) {}
  Notice(FileNoLongerThere c) : value(c) {}
  Notice(FileProtected c) : value(c) {}
  Notice(FileMustBePastedFirst c) : value(c) {}
  Notice(ItemNotSplit c) : value(c) {}
  Notice(KeyboardBlocked c) : value(std::move(c)) {}

  static Notice flowFull(int64_t pending, int64_t limit) { return FlowFull{pending, limit}; }
  static Notice fileUnavailable(std::string name) { return FileUnavailable{std::move(name)}; }
  static Notice fileNoLongerThere(int64_t missing, int64_t of) {
    return FileNoLongerThere{missing, of};
  }
  static Notice fileProtected(int64_t count) { return FileProtected{count}; }
  static Notice fileMustBePastedFirst(bool next) { return FileMustBePastedFirst{next}; }
  static Notice itemNotSplit(int64_t limit) { return ItemNotSplit{limit}; }
  static Notice keyboardBlocked(kit::Capabilities::Blocker blocker) {
    return KeyboardBlocked{std::move(blocker)};
  }

  Slot slot() const;
  // The refusal that words this notice on the bar; none for the notices that
  // stay in their slot and never reach the bar.
  std::optional<kit::Refusal> refusal() const;

  friend bool operator==(const Notice&, const Notice&) = default;
};

}  // namespace tavilune::app

// The catalogue of reasons why the Flow refused or undid something the person
// asked for, each with exactly one wording for the bar.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "kit/Environment/tier_words.h"
#include "kit/Interface/flow_run.h"
#include "kit/Interface/notif_notice.h"

namespace tavilune::kit {

struct Refusal {
  struct FileGone {
    std::string name;
    friend bool operator==(const FileGone&, const FileGone&) = default;
  };
  // `missing` of the `of` copied files are no longer where they were.
  struct FileNoLongerThere {
    int64_t missing = 0;
    int64_t of = 0;
    friend bool operator==(const FileNoLongerThere&, const FileNoLongerThere&) = default;
  };
  struct FileProtected {
    int64_t count = 0;
    friend bool operator==(const FileProtected&, const FileProtected&) = default;
  };
  // A protected file cannot wait behind other copies; `next` when it is the next copy.
  struct FileMustBePastedFirst {
    bool next = false;
    friend bool operator==(const FileMustBePastedFirst&, const FileMustBePastedFirst&) = default;
  };
  struct NotMovedWhileRunning {
    FlowRun run;
    friend bool operator==(const NotMovedWhileRunning&, const NotMovedWhileRunning&) = default;
  };
  enum Plain : uint8_t {
    flowFull,
    copyTooLarge,
    flowLocked,
    oldestDropped,
    flowOff,
    nothingWaits,
    noTarget,
    needsAccessibility,
    targetDidNotComeForward,
    targetLeft,
    clipboardChanged,
    copyStillBeingRead,
    notSent,
    notReadable,
    copyGone,
    finderWouldMakeAFile,
    pasteAllStopped,
    nothingCopied,
    fileKeptOffTheClipboard,
    dropNotRead,
    notSplit,
    notMovedPasteOnItsWay,
    notMovedNoLongerWaits,
    alreadyNext,
    notMoved
  };

  using Case = std::variant<FileGone, FileNoLongerThere, FileProtected, FileMustBePastedFirst,
                            NotMovedWhileRunning, Plain>;
  Case value;

  // One constructor per case, so that no stray number or flag becomes a refusal.
  Refusal(Plain plain) : value(plain) {}
  Refusal(FileGone c) : value(std::move(c)) {}
  Refusal(FileNoLongerThere c) : value(c) {}
  Refusal(FileProtected c) : value(c) {}
  Refusal(FileMustBePastedFirst c) : value(c) {}
  Refusal(NotMovedWhileRunning c) : value(c) {}

  static Refusal fileGone(std::string name) { return FileGone{std::move(name)}; }
  static Refusal fileNoLongerThere(int64_t missing, int64_t of) {
    return FileNoLongerThere{missing, of};
  }
  static Refusal fileProtected(int64_t count) { return FileProtected{count}; }
  static Refusal fileMustBePastedFirst(bool next) { return FileMustBePastedFirst{next}; }
  static Refusal notMovedWhileRunning(FlowRun run) { return NotMovedWhileRunning{run}; }

  // Every refusal once, with sample payloads, to look over every wording at once.
  static std::vector<Refusal> all(const std::string& fileName);

  NotifNotice notice() const;
  // The reason word journalled with a refused move; none for other refusals.
  std::optional<std::string_view> why() const;
  // The raw value of the run that held the order; none for other refusals.
  std::optional<std::string_view> run() const;
  // The refusals whose notice the permission tier words its own way.
  std::optional<TierWords::Reworded> rewordedByTier() const;
  // The notice as the bar shows it in the tier of `words`.
  NotifNotice noticeIn(const TierWords& words) const;

  friend bool operator==(const Refusal&, const Refusal&) = default;
};

}  // namespace tavilune::kit

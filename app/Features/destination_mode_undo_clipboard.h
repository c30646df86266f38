// What the clipboard holds after Undo Fill put a field's former text back
// through it: the Flow's last pasted copy, else the person's own last copy,
// else nothing. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Services/own_clipboard_clearer.h"
#include "core/engine/representation_data.h"
#include "kit/Diagnostics/journal.h"
#include "kit/Paste/paste_transaction.h"
#include "platform/executor.h"
#include "platform/task.h"

namespace tavilune::app {

class PasteFlowStore;

class DestinationModeUndoClipboard {
 public:
  using Cleared = OwnClipboardClearer::Cleared;
  using Written = kit::PasteTransaction::Written;

  struct Needs {
    PasteFlowStore& store;
    // Puts representations on the clipboard as our own write.
    std::function<Written(const std::vector<core::Representation>&)> writeClipboard;
    // Empties the clipboard when it holds our own write; never waits long.
    std::function<Cleared()> clearClipboard;
    platform::Executor& executor;
    kit::Journal& journal;
  };

  explicit DestinationModeUndoClipboard(Needs needs);

  // A busy pasteboard is tried again a while; a newer copy is left alone.
  platform::Task<void> takeTheOldTextOff(std::optional<std::string> lastPasted);

 private:
  platform::Task<Written> writeRetryingWhileBusy(std::vector<core::Representation> reps, int& attempt);
  platform::Task<Cleared> clearRetryingWhileBusy(int& attempt);

  PasteFlowStore& store_;
  std::function<Written(const std::vector<core::Representation>&)> writeClipboard_;
  std::function<Cleared()> clearClipboard_;
  platform::Executor& executor_;
  kit::Journal& journal_;
};

}  // namespace tavilune::app

// The clipboard side of the guide's try-it lesson: it writes a sample line as
// an ordinary copy (no marker of ours, so the Flow takes it in like any copy)
// and later puts the person's clipboard back, only over the last sample line
// or a paste of ours, never over a copy the person made meanwhile.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Services/clipboard_monitor.h"
#include "app/Services/pasteboard_writer.h"
#include "core/engine/representation_data.h"
#include "kit/Diagnostics/journal.h"
#include "kit/Paste/pasteboard_access.h"
#include "platform/pasteboard.h"

namespace tavilune::app {

class LessonClipboard {
 public:
  struct Needs {
    platform::Pasteboard& pasteboard;
    kit::PasteboardAccess& access;
    PasteboardWriter& writer;
    ClipboardMonitor& monitor;
    kit::Journal& journal;
  };
  explicit LessonClipboard(Needs needs) : needs_(needs) {}

  // Main thread. True when the line is on the clipboard.
  bool copy(std::string_view line);
  // Main thread. Answers "restored", "failed", "pasteboardBusy", "overtaken"
  // or "ownCopyLeft", and journals it.
  std::string putBack(const std::vector<core::RepresentationData>& representations);

  // The change count the last sample line was written at; none before one was.
  std::optional<int64_t> copied() const { return copied_; }

 private:
  Needs needs_;
  std::optional<int64_t> copied_;
};

}  // namespace tavilune::app

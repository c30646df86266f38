// Empties the clipboard, but only while it holds our own write: taken
// under the pasteboard lock within the main thread's short limit, the
// clear handed to the clipboard monitor as our own change, so it reads as
// no copy. Main thread.
#pragma once

#include <cstdint>

#include "app/Services/clipboard_monitor.h"
#include "kit/Paste/pasteboard_access.h"
#include "platform/pasteboard.h"

namespace tavilune::app {

class OwnClipboardClearer {
 public:
  enum class Cleared : uint8_t { cleared, notOurs, busy };

  struct Needs {
    platform::Pasteboard& pasteboard;
    kit::PasteboardAccess& access;
    ClipboardMonitor& monitor;
  };
  explicit OwnClipboardClearer(Needs needs) : needs_(needs) {}

  Cleared clear();

 private:
  Needs needs_;
};

}  // namespace tavilune::app

// What the paste coordinator and its parts (the tap's gate, the held keys)
// stand on, every member required, and the flags of other models the key tap
// reads on its own thread.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "app/Services/clipboard_monitor.h"
#include "app/Services/global_shortcut_manager.h"
#include "app/Services/paste_flow_store.h"
#include "app/Services/pasteboard_writer.h"
#include "kit/Diagnostics/journal.h"
#include "kit/Paste/key_budget.h"
#include "kit/Paste/paste_settle.h"
#include "platform/events.h"
#include "platform/executor.h"
#include "platform/system.h"
#include "platform/workspace.h"

namespace tavilune::app {

// Flags of other models that the key tap reads on its own thread: each is an
// atomic its model sets on the main thread, so the tap never reads a plain
// value another thread writes.
struct TapFlags {
  const std::atomic<bool>& destinationFillIsOn;  // Destination Mode fills a form
  const std::atomic<bool>& runElsewhere;         // a Fill Forward run goes on
  const std::atomic<bool>& pileTakesEscape;      // the pile wants Escape

  // A fill takes every key.
  bool capturesEverything() const { return destinationFillIsOn.load() || runElsewhere.load(); }
};

struct PasteCoordinatorServices {
  platform::Executor& executor;
  platform::KeyEvents& keys;
  platform::Workspace& workspace;
  platform::System& system;
  kit::Journal& journal;
  GlobalShortcutManager& shortcutManager;
  TapFlags flags;
  PasteFlowStore& store;
  std::shared_ptr<ClipboardMonitor> monitor;
  PasteboardWriter& writer;
  // When the last paste left, shared with the paste transactor.
  kit::PasteSettle& settle;
  // Caps the main thread's waits while it answers a key.
  kit::KeyBudget& budget;
  // Standard error.
  std::function<void(const std::string&)> writeError;
};

}  // namespace tavilune::app

// The paste chain every paste goes through: the pasteboard writer, the ⌘V
// keystroke and the delivery that runs one transaction at a time through
// the transactor. Made once, before the models that paste, and outlives
// them. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/Controllers/app_platform.h"
#include "app/Controllers/shared_services.h"
#include "app/Services/clipboard_monitor.h"
#include "app/Services/global_shortcut_manager.h"
#include "app/Services/paste_delivery.h"
#include "app/Services/paste_keystroke.h"
#include "app/Services/pasteboard_writer.h"
#include "kit/Paste/paste_transactor.h"

namespace tavilune::app {

class PasteChain {
 public:
  struct Needs {
    AppPlatform& platform;
    SharedServices& shared;
    ClipboardMonitor& monitor;
    const GlobalShortcutManager& shortcuts;
  };
  // What the chain asks of the paste coordinator, every member required.
  struct Hooks {
    // The settle time in milliseconds.
    std::function<int64_t()> settleMs;
    // The key tap's last seen modifiers, for the keystroke (main thread).
    std::function<std::optional<uint64_t>()> tapSays;
  };

  PasteChain(Needs needs, Hooks hooks);
  PasteChain(const PasteChain&) = delete;
  PasteChain& operator=(const PasteChain&) = delete;

  PasteboardWriter& writer() { return *writer_; }
  PasteKeystroke& keystroke() { return *keystroke_; }
  PasteDelivery& delivery() { return *delivery_; }

 private:
  // Declared first: its last answers go out while the rest still stands.
  std::unique_ptr<kit::PasteTransactor> transactor_;
  std::unique_ptr<PasteboardWriter> writer_;
  std::unique_ptr<PasteKeystroke> keystroke_;
  std::unique_ptr<PasteDelivery> delivery_;
};

}  // namespace tavilune::app

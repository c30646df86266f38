// A simulated desktop with everything the clipboard monitor and the
// pasteboard writer stand on, wired as the application wires them.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Services/clipboard_monitor.h"
#include "app/Services/file_validation.h"
#include "app/Services/global_shortcut_manager.h"
#include "app/Services/paste_delivery.h"
#include "app/Services/paste_keystroke.h"
#include "app/Services/pasteboard_writer.h"
#include "kit/Paste/paste_transactor.h"
#include "kit/Diagnostics/journal.h"
#include "kit/Paste/carbon_pasteboard.h"
#include "kit/Paste/key_budget.h"
#include "kit/Paste/pasteboard_access.h"
#include "platform/sim/desktop.h"

namespace tavilune::app::testing {

// Builds the chain through member initialisers: parts are made from the ones above them, so the
// declaration order is the construction order and must be kept. Callbacks capture `this`, so a
// world must stay at its address. Time comes from the desktop's clock throughout. The monitor and
// the delivery stand outside this chain and come from makeMonitor.
struct PasteWorld {
  struct Copy {
    ClipboardMonitor::Representations reps;
    bool excluded = false;
    std::optional<core::SourceData> source;
    std::optional<int64_t> change;
  };

  explicit PasteWorld(platform::sim::Desktop::Mode mode = platform::sim::Desktop::Mode::Stepped,
                      std::filesystem::path root = {});

  // First, because the parts below are built from it or from one another; for the same reason it
  // is destroyed last.
  platform::sim::Desktop desktop;
  platform::sim::Pasteboard& board = desktop.pasteboards().general();
  // Keeps a limited number of events, so events() can miss early ones in a very long test.
  kit::Journal journal{4000, [this] { return desktop.clock().uptimeNanoseconds(); }};
  kit::KeyBudget budget{desktop.clock(), [this] { return desktop.executor().isMainThread(); }};
  kit::PasteboardAccess access{{.clock = desktop.clock(),
                                .workspace = desktop.workspace(),
                                .journal = journal,
                                .budget = budget,
                                .unseenWindows = false}};
  kit::CarbonPasteboard carbon{desktop.clock(), desktop.pasteboards()};
  // File checks are posted to a serial queue of their own, one after another and apart from the
  // main queue.
  FileValidation files{{.probe = desktop.fileProbe(),
                        .clock = desktop.clock(),
                        .budget = budget,
                        .postOnProbeQueue = [this](std::function<void()> work) {
                          desktop.executor().serialQueue("com.tavilune.file-probe").post(
                              std::move(work));
                        }}};
  PasteboardWriter writer{{.pasteboard = board,
                           .access = access,
                           .carbon = carbon,
                           .files = files,
                           .journal = journal,
                           .clock = desktop.clock(),
                           .notifications = desktop.localNotifications()}};
  MacOSShortcutKeyTranslator translator{desktop.keyboardLayout()};
  GlobalShortcutManager shortcuts{translator};
  PasteKeystroke keystroke{{.keys = desktop.keyEvents(),
                            .journal = journal,
                            .main = desktop.executor().main(),
                            .shortcuts = shortcuts}};
  // The second callback is empty: whatever number it is handed, no time passes in it.
  kit::PasteSettle settle{[this] { return desktop.clock().uptimeNanoseconds(); }, [](uint64_t) {}};
  // Its sleep posts the continuation to the main queue instead of blocking, so with a settle time
  // of 200 ms a test has to let the desktop's time run on before it resumes.
  kit::PasteTransactor transactor{{.settle = settle,
                                   .settleMs = [] { return int64_t{200}; },
                                   .journal = journal,
                                   .sleep = [this](int64_t ms, std::function<void()> resume) {
                                     desktop.executor().main().postAfter(
                                         std::chrono::milliseconds(ms), std::move(resume));
                                   }}};
  // Null until makeMonitor has run, as is the delivery.
  std::shared_ptr<ClipboardMonitor> monitor;
  // Declared after the monitor, so it is destroyed before the world lets go of the monitor it was
  // made with.
  std::unique_ptr<PasteDelivery> delivery;
  std::vector<Notice> unavailable;
  // Holds the subscription whose callback appends to `unavailable`; declared after that vector, so
  // the subscription goes first.
  platform::Subscription unavailableObserver;
  std::vector<Copy> copies;
  std::vector<ClipboardMonitor::Representations> existing;
  std::vector<int64_t> protectedFiles;

  // Makes the monitor (after the test set the world up).
  // With `recordReadings` its readings go to `copies`, `existing` and
  // `protectedFiles`; without, whoever owns the world connects the monitor.
  void makeMonitor(bool recordReadings = true);
  // Another application comes to the front.
  void bringToFront(std::string bundleID, std::string name);
  std::vector<kit::Journal::Event> events(std::string_view kind) const;
  // Another application copies `text` after `delay`, while the main thread waits.
  void copyLater(platform::Nanoseconds delay, std::string text);
};

std::string textOf(const core::Representation& rep);

}  // namespace tavilune::app::testing

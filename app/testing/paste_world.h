// The test application launched for the tests of the clipboard monitor and
// the paste chain (the pasteboard writer, the synthetic ⌘V, the delivery):
// the application's own, with the monitor's readings recorded rather than
// taken into the Flow.
#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/testing/test_application.h"

namespace tavilune::app::testing {

struct PasteWorld : TestApplication {
  struct Copy {
    ClipboardMonitor::Representations reps;
    bool excluded = false;
    std::optional<core::SourceData> source;
    std::optional<int64_t> change;
  };

  explicit PasteWorld(platform::sim::Desktop::Mode mode = platform::sim::Desktop::Mode::Stepped,
                      std::filesystem::path root = {});

  // Launches the application after the test set the desktop up (the monitor
  // takes its snapshot of the pasteboard as it is made). With
  // `recordReadings` the monitor's readings go to `copies`, `existing` and
  // `protectedFiles`; without, they join the application's Flow.
  void launchApp(bool recordReadings = true, AppState::Replacements replacements = {});
  // Another application copies `text` after `delay`, while the main thread waits.
  void copyLater(platform::Nanoseconds delay, std::string text);

  // The application's paste chain; launched first.
  PasteboardWriter& writer() { return app->writer(); }
  PasteKeystroke& keystroke() { return app->keystroke(); }
  PasteDelivery& delivery() { return app->delivery(); }
  kit::PasteboardAccess& access() { return app->pasteboardAccess(); }
  kit::KeyBudget& budget() { return app->keyBudget(); }
  kit::PasteSettle& settle() { return app->settle(); }

  std::unique_ptr<AppUnderTest> app;
  platform::sim::Pasteboard& board = desktop.pasteboards().general();
  std::shared_ptr<ClipboardMonitor> monitor;
  std::vector<Notice> unavailable;
  platform::Subscription unavailableObserver;
  std::vector<Copy> copies;
  std::vector<ClipboardMonitor::Representations> existing;
  std::vector<int64_t> protectedFiles;
};

std::string textOf(const core::Representation& rep);

// The pasteboard's lock held by another thread from its making until it goes,
// as a background reader holds it.
class LockHeldElsewhere {
 public:
  explicit LockHeldElsewhere(kit::PasteboardAccess& access);
  LockHeldElsewhere(const LockHeldElsewhere&) = delete;
  LockHeldElsewhere& operator=(const LockHeldElsewhere&) = delete;
  ~LockHeldElsewhere();

 private:
  std::promise<void> release_;
  std::thread holder_;
};

}  // namespace tavilune::app::testing

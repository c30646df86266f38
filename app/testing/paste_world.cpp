/*
 * Records what the clipboard monitor and the pasteboard writer report, and lets a test stage late
 * copies and a taken lock around them. The constructor only subscribes to the writer's notices,
 * which leaves time to set the desktop up; launchApp must follow before monitor or the paste chain
 * is used. LockHeldElsewhere stands apart and works on the pasteboard access it is given.
 */
#include "app/testing/paste_world.h"

namespace tavilune::app::testing {

PasteWorld::PasteWorld(platform::sim::Desktop::Mode mode, std::filesystem::path root)
    : TestApplication(mode, std::move(root)) {
  unavailableObserver = desktop.localNotifications().observe(
      PasteboardWriter::fileUnavailable, [this](const platform::UserInfo& info) {
        unavailable.push_back(std::any_cast<Notice>(info.at("notice")));
      });
}

void PasteWorld::launchApp(bool recordReadings, AppState::Replacements replacements) {
  if (recordReadings) {
    replacements.monitorReadings = ClipboardMonitor::Connections{
        .onCopy =
            [this](const ClipboardMonitor::Reading& reading) {
              // The change is asked for during the hand-over, through monitor, which is set only
              // once launch has returned.
              copies.push_back(
                  {reading.reps, reading.excluded, reading.source, monitor->changeBeingHandedOver()});
            },
        .onExisting = [this](const auto& reps) { existing.push_back(reps); },
        .onProtectedFiles = [this](int64_t change) { protectedFiles.push_back(change); },
    };
  }
  app = launch(std::move(replacements));
  monitor = app->monitor();
  // What the application journalled while it launched is not the test's.
  journal.clear();
}

void PasteWorld::copyLater(platform::Nanoseconds delay, std::string text) {
  desktop.executor().serialQueue("test.another-application").postAfter(
      delay, [this, text = std::move(text)] { board.copyText(text); });
}

std::string textOf(const core::Representation& rep) { return std::string(rep.text_view()); }

LockHeldElsewhere::LockHeldElsewhere(kit::PasteboardAccess& access) {
  std::promise<void> holding;
  std::future<void> held = holding.get_future();
  holder_ = std::thread([&access, holding = std::move(holding), release = release_.get_future()]() mutable {
    auto hold = access.holdWithoutLimit();
    holding.set_value();
    release.wait();
  });
  // Returns only once the thread has the lock, so the test is sure to find it taken.
  held.wait();
}

LockHeldElsewhere::~LockHeldElsewhere() {
  // The release comes before the join; the other way round, the join would wait forever.
  release_.set_value();
  holder_.join();
}

}  // namespace tavilune::app::testing

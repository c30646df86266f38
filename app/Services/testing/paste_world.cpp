/*
 * Connects the simulated desktop's parts to records that tests can read, and plays the other
 * applications around it. The constructor subscribes to unavailable-file notices; makeMonitor
 * later builds the monitor and the delivery that depends on it, and may route the monitor's
 * readings into the world's vectors. The remaining helpers change the front application, post a
 * delayed copy or filter the journal.
 */
#include "app/Services/testing/paste_world.h"

namespace tavilune::app::testing {

PasteWorld::PasteWorld(platform::sim::Desktop::Mode mode, std::filesystem::path root)
    : desktop(mode, std::move(root)) {
  unavailableObserver = desktop.localNotifications().observe(
      PasteboardWriter::fileUnavailable, [this](const platform::UserInfo& info) {
        // The notice travels in a std::any, so the cast throws if the sender stored another type.
        unavailable.push_back(std::any_cast<Notice>(info.at("notice")));
      });
}

void PasteWorld::makeMonitor(bool recordReadings) {
  monitor = ClipboardMonitor::make({.executor = desktop.executor(),
                                    .general = board,
                                    .carbon = carbon,
                                    .access = access,
                                    .workspace = desktop.workspace(),
                                    .files = files,
                                    .journal = journal});
  // Needs the monitor just made, so a new monitor calls for a new delivery.
  delivery = std::make_unique<PasteDelivery>(PasteDelivery::Needs{.monitor = *monitor,
                                                                  .writer = writer,
                                                                  .keystroke = keystroke,
                                                                  .access = access,
                                                                  .pasteboard = board,
                                                                  .transactor = transactor});
  if (!recordReadings) return;
  monitor->connect({
      .onCopy =
          [this](const auto& reps, bool excluded, const auto& source) {
            // The change is asked for inside the callback, while the monitor is still handing the
            // copy over.
            copies.push_back({reps, excluded, source, monitor->changeBeingHandedOver()});
          },
      .onExisting = [this](const auto& reps) { existing.push_back(reps); },
      .onProtectedFiles = [this](int64_t change) { protectedFiles.push_back(change); },
  });
}

void PasteWorld::bringToFront(std::string bundleID, std::string name) {
  // Shared by the worlds of one process, so a later call gets a new id: 100, then 101.
  static int32_t nextPid = 100;
  const int32_t pid = nextPid++;
  desktop.workspace().launch({.pid = pid, .bundleID = std::move(bundleID), .name = std::move(name)});
  desktop.workspace().activate(pid);
}

std::vector<kit::Journal::Event> PasteWorld::events(std::string_view kind) const {
  std::vector<kit::Journal::Event> out;
  // Asking for the full capacity covers the events the journal still keeps.
  for (auto& event : journal.tail(journal.capacity())) {
    if (event.kind == kind) out.push_back(event);
  }
  return out;
}

void PasteWorld::copyLater(platform::Nanoseconds delay, std::string text) {
  desktop.executor().serialQueue("test.another-application").postAfter(
      delay, [this, text = std::move(text)] { board.copyText(text); });
}

std::string textOf(const core::Representation& rep) { return std::string(rep.text_view()); }

}  // namespace tavilune::app::testing

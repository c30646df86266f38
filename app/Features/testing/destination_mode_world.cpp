#include "app/Features/testing/destination_mode_world.h"

#include <chrono>

namespace tavilune::app::testing {

void DestinationModeUnderTest::build(AppUnderTest& app, platform::Executor& executor, kit::Journal& journal,
                                     kit::FormReading& reader, SystemProbe probe, Clipboard clipboard) {
  auto watched = std::make_unique<WatchedOverlay>();
  // Taken before the overlay is moved into the model, which owns it from then on, so this pointer
  // is good for as long as the model lives.
  overlay = watched.get();
  model = std::make_unique<DestinationModeModel>(DestinationModeModel::Needs{
      .mode = app.fills(),
      .fields = app.fieldExecutor(),
      .store = app.store(),
      .environment = app.environment(),
      .probe = std::move(probe),
      .reader = reader,
      .overlay = std::move(watched),
      .writeClipboard = std::move(clipboard.write),
      .clearClipboard = std::move(clipboard.clear),
      .lineIsTimed = std::move(clipboard.lineIsTimed),
      .executor = executor,
      .journal = journal,
      .measurer = measurer,
      .maxItems = [] { return int64_t{500}; }});
  model->attach(app.flow(), bar);
  model->connect({.onFlowChanged = [this] { ++flowChanges; }});
}

DestinationModeWorld::DestinationModeWorld() {
  desktop.system().setAccessibility(true);
  AppState::Replacements replacements;
  replacements.destinations = [](DestinationModeCoordinator& mode) { return std::make_unique<DestinationModelStandIn>(mode); };
  app = launch(std::move(replacements));
  app->environment().refreshPermissions();
  SystemProbe probe;
  probe.isAccessibilityGranted = [this] { return desktop.system().isAccessibilityTrusted(); };
  // Both clipboard calls answer busy each time, so in this world no write or clear succeeds.
  build(*app, desktop.executor(), journal, *reader, std::move(probe),
        {.write = [](const std::vector<core::Representation>&) { return kit::PasteTransaction::Written::busy(); },
         .clear = [] { return DestinationModeModel::Cleared::busy; }});
}

// The model sits in a base class and would outlive app and ownReader, which are members here,
// though it holds references into both; it has to go first.
DestinationModeWorld::~DestinationModeWorld() { model.reset(); }

void DestinationModeWorld::formInFront(int fields) {
  reader->front = kit::FormWindow{.appName = "Shop", .bundleID = "com.example.shop", .processID = 7,
                                  .frame = {100, 100, 600, 800}};
  reader->windowFrame = reader->front->frame;
  reader->fields_.clear();
  // Ids count from f1 and tops from 130: three fields lie at 130, 160 and 190, each 24 high. The
  // 26th would end at 904, below the window's bottom edge at 900.
  for (int i = 1; i <= fields; ++i) {
    const std::string id = "f" + std::to_string(i);
    const ui::Rect frame{120, 100.0 + 30 * i, 200, 24};
    reader->fields_.push_back(kit::FormField{.id = id, .frame = frame});
    reader->fieldFrames[id] = frame;
  }
}

void DestinationModeWorld::wait(double seconds) {
  // A fraction of a nanosecond is cut off; 0.5 becomes 500,000,000.
  desktop.advance(std::chrono::duration_cast<platform::Nanoseconds>(std::chrono::duration<double>(seconds)));
  desktop.runUntilIdle();
}

std::vector<std::string> journalLines(const kit::Journal& journal, std::string_view prefix) {
  std::vector<std::string> lines;
  for (const kit::Journal::Event& event : journal.tail(kit::Journal::sharedCapacity)) {
    // An empty prefix lets every event through. A kind dest.x with a field n of 3 becomes "dest.x
    // n=3".
    if (!event.kind.starts_with(prefix)) continue;
    std::string line = event.kind;
    for (const auto& [name, value] : event.fields) line += " " + name + "=" + value;
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> DestinationModeWorld::destJournal() const { return journalLines(journal, "dest."); }

}  // namespace tavilune::app::testing

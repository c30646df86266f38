/*
 * Builds a capture model over a launched test application and plays the user's part: a window of
 * text in front, the command, a drag, time passing. The model owns the reader, overlay and picture
 * reader, while the world keeps plain pointers to steer and watch them. Commands, drags and waits
 * end by running the desktop until idle, so a test can read the journal and the waiting texts
 * straight after.
 */
#include "app/Features/testing/capture_world.h"

#include <chrono>

#include "app/Services/paste_flow_store.h"

namespace tavilune::app::testing {

CaptureWorld::CaptureWorld(std::optional<AppSettings> settings) {
  // Permissions and settings are put in place before the launch, so that the application finds
  // them when it starts.
  desktop.system().setAccessibility(true);
  desktop.system().setInputMonitoring(true);
  if (settings) storeSettings(*settings);
  AppState::Replacements replacements;
  replacements.destinations = [](DestinationModeCoordinator& mode) {
    return std::make_unique<DestinationModelStandIn>(mode);
  };
  app = launch(std::move(replacements));
  app->environment().refreshPermissions();
  app->store().setOn(true);
  auto setReader = std::make_unique<SetCaptureReader>();
  auto setOverlay = std::make_unique<WatchedCaptureOverlay>();
  auto setPicture = std::make_unique<SetPictureReader>(desktop.executor());
  // The pointers are taken before ownership moves into the model below, and they hold only as long
  // as the model does.
  reader = setReader.get();
  overlay = setOverlay.get();
  picture = setPicture.get();
  // Just two answers are filled in. The others are empty functions, and calling one would throw.
  SystemProbe probe;
  probe.isAccessibilityGranted = [this] { return desktop.system().isAccessibilityTrusted(); };
  probe.macOSMajor = [] { return 15; };
  model = std::make_unique<CaptureModel>(CaptureModel::Needs{
      .store = app->store(),
      .environment = app->environment(),
      .probe = std::move(probe),
      .reader = std::move(setReader),
      .overlay = std::move(setOverlay),
      .picture = std::move(setPicture),
      .remembers = CaptureModel::Remembered::beside(desktop.defaults()),
      .rightToLeft = [this] { return rightToLeft; },
      .executor = desktop.executor(),
      .journal = journal,
      .measurer = measurer,
      .maxItems = [] { return int64_t{500}; },
      .afterRemoval = [this] { ++removals; }});
  model->attach(app->flow(), bar, app->destinations());
  model->connect({.openPermissions = [this] { ++permissionsOpened; }});
  desktop.runUntilIdle();
}

void CaptureWorld::windowInFront(int lines) {
  reader->front = kit::FormWindow{.appName = "Notes", .bundleID = "com.example.notes", .processID = 7,
                                  .frame = {100, 100, 600, 400}};
  // The frame asked for later equals the window's own, so the window counts as unmoved until a
  // test changes it.
  reader->windowFrame = reader->front->frame;
  reader->pieces_.clear();
  for (int i = 1; i <= lines; ++i) {
    reader->pieces_.push_back(kit::CapturePiece({.id = "t" + std::to_string(i),
                                                 .frame = {120, 100.0 + 30 * i, 200, 20},
                                                 .text = "line " + std::to_string(i),
                                                 .block = i,
                                                 .isInPage = true}));
  }
}

void CaptureWorld::wait(double seconds) {
  desktop.advance(std::chrono::duration_cast<platform::Nanoseconds>(std::chrono::duration<double>(seconds)));
  desktop.runUntilIdle();
}

void CaptureWorld::start() {
  model->handleCommand();
  desktop.runUntilIdle();
}

void CaptureWorld::drag(ui::Point from, ui::Point to) {
  // The corners are put in order, so a drag may go any way: from (300, 200) to (100, 50) spans 200
  // by 150 from (100, 50).
  const ui::Rect spanned{std::min(from.x, to.x), std::min(from.y, to.y), std::abs(to.x - from.x),
                         std::abs(to.y - from.y)};
  // The handlers may be unset, and then the drag does nothing.
  if (overlay->onDrag) overlay->onDrag(spanned, to);
  if (overlay->onRelease) overlay->onRelease(kit::RectangleDrag::Rectangle{spanned});
  desktop.runUntilIdle();
}

std::vector<std::string> CaptureWorld::captureJournal() const {
  std::vector<std::string> lines;
  for (const kit::Journal::Event& event : journal.tail(kit::Journal::sharedCapacity)) {
    if (!event.kind.starts_with("capture.")) continue;
    std::string line = event.kind;
    for (const auto& [name, value] : event.fields) line += " " + name + "=" + value;
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> CaptureWorld::waiting() const {
  std::vector<std::string> texts;
  for (const core::EntryView& view : app->store().views()) {
    // Pasted and skipped entries stay in the store's views, so they are left out here.
    if (!view.consumed && !view.skipped) texts.push_back(view.preview);
  }
  return texts;
}

}  // namespace tavilune::app::testing

#include "app/testing/flow_world.h"

namespace tavilune::app::testing {

// Members are built in the order the class declares them, so app must be declared before paste and
// services, which read from it.
FlowWorld::FlowWorld()
    : app(launchForTheParts()),
      paste{.application = *this,
            .board = desktop.pasteboards().general(),
            .writer = app->writer(),
            .monitor = app->monitor(),
            .files = app->fileValidation(),
            .access = app->pasteboardAccess(),
            .settle = app->settle()},
      services(app->flowServices()) {
  // What the bar and Destination Mode were told while the application
  // launched is not the parts'.
  bar.calls.clear();
  destinations.calls.clear();
}

std::unique_ptr<AppUnderTest> FlowWorld::launchForTheParts() {
  // Saves are asked for only while session recovery is on.
  AppSettings settings = SettingsStore({.defaults = desktop.defaults()}).settings();
  settings.sessionRecoveryEnabled = true;
  // Stored before the launch below, so the application starts with session recovery on.
  storeSettings(settings);
  AppState::Replacements replacements;
  replacements.bar = std::make_unique<PilePresenterStandIn>();
  replacements.destinations = [](DestinationModeCoordinator& mode) { return std::make_unique<DestinationModelStandIn>(mode); };
  return launch(std::move(replacements));
}

void FlowWorld::flowOn(bool on) {
  store.setOn(on);
}

std::string FlowWorld::copy(const std::string& text, std::optional<core::SourceData> source) {
  return copy({{std::string(core::kUtf8PlainText), std::vector<uint8_t>(text.begin(), text.end())}},
              std::move(source));
}

std::string FlowWorld::copy(const FlowModel::Reading& reading,
                            std::optional<core::SourceData> source) {
  // Hands the reading to the store directly, without going through the simulated pasteboard.
  store.observeCopy(reading, false, std::move(source));
  return newestCopy(store);
}

void FlowWorld::grant(bool inputMonitoring) {
  desktop.system().setAccessibility(true);
  desktop.system().setInputMonitoring(inputMonitoring);
  // The simulated system is changed first, so that this refresh finds the new permissions.
  environment->refreshPermissions();
}

void FlowWorld::runABatch(bool shaped) {
  flow.setBatch(shaped ? kit::FlowRun::pasteAllAs : kit::FlowRun::pasteAll);
  // Runs the desktop's pending work, so the caller can check results as soon as this returns.
  desktop.runUntilIdle();
}

std::vector<std::string> FlowWorld::waiting() const {
  std::vector<std::string> out;
  for (const core::EntryView& each : store.views()) {
    if (!each.consumed && !each.skipped) out.push_back(each.preview);
  }
  return out;
}

}  // namespace tavilune::app::testing

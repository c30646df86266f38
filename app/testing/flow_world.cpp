#include "app/testing/flow_world.h"

#include "app/testing/connected_environment.h"

namespace tavilune::app::testing {

FlowWorld::FlowWorld() {
  feedback.connect(
      {.gauge =
           [this] {
             return Feedback::Gauge{.pending = static_cast<int64_t>(store.statusView().pending),
                                    .limit = settingsStore.settings().maxItems};
           },
       .words = [] { return kit::TierWords{}; }});
}

FlowServices FlowWorld::makeServices() {
  // Saves are asked for only while session recovery is on.
  AppSettings settings = settingsStore.settings();
  settings.sessionRecoveryEnabled = true;
  settingsStore.setSettings(settings);
  paste.makeMonitor();
  environment = connectedEnvironment(desktop, store, focused, permissions, journal);
  return FlowServices{.store = store,
                      .monitor = *paste.monitor,
                      .settingsStore = settingsStore,
                      .delivery = *paste.delivery,
                      .writer = paste.writer,
                      .session = session,
                      .thumbnails = thumbnails,
                      .environment = *environment,
                      .destinations = destinations,
                      .feedback = feedback,
                      .bar = bar,
                      .probe = SystemProbe::live(desktop.system(), desktop.workspace(), focused,
                                                 nullptr),
                      .executor = desktop.executor(),
                      .workspace = desktop.workspace(),
                      .application = desktop.application(),
                      .journal = journal};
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
  store.observeCopy(reading, false, std::move(source));
  const std::vector<core::EntryView>& views = store.views();
  const core::EntryView* newest = nullptr;
  for (const core::EntryView& each : views) {
    if (!newest || each.position > newest->position) newest = &each;
  }
  return newest ? newest->id : std::string();
}

void FlowWorld::grant(bool inputMonitoring) {
  desktop.system().setAccessibility(true);
  desktop.system().setInputMonitoring(inputMonitoring);
  environment->refreshPermissions();
}

void FlowWorld::runABatch(bool shaped) {
  flow.setBatch(shaped ? kit::FlowRun::pasteAllAs : kit::FlowRun::pasteAll);
  desktop.runUntilIdle();
}

std::vector<kit::Journal::Event> FlowWorld::events(std::string_view kind) const {
  return paste.events(kind);
}

std::vector<std::string> FlowWorld::kinds() const {
  std::vector<std::string> out;
  for (const auto& event : journal.tail(journal.capacity())) out.push_back(event.kind);
  return out;
}

std::vector<std::string> FlowWorld::waiting() const {
  std::vector<std::string> out;
  for (const core::EntryView& each : store.views()) {
    if (!each.consumed && !each.skipped) out.push_back(each.preview);
  }
  return out;
}

}  // namespace tavilune::app::testing

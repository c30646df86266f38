/*
 * Holds one simulated desktop and launches the composition root over it as often as a test asks.
 * Each launch gets a platform made anew from the same desktop, journal and error stream, so stored
 * settings and journal entries carry over to a later launch. The other helpers stage what the
 * person does, or read the journal, the bar and the store back.
 */
#include "app/testing/test_application.h"

#include "app/Controllers/simulated_platform.h"

namespace tavilune::app::testing {

TestApplication::TestApplication(platform::sim::Desktop::Mode mode, std::filesystem::path root)
    : desktop(mode, std::move(root)) {}

void TestApplication::oneScreen() {
  platform::Display main;
  main.frame = {0, 0, 1440, 900};
  main.visible = {0, 0, 1440, 875};
  main.isMain = true;
  desktop.screens().setDisplays({main});
}

AppState::Platform TestApplication::platform() {
  AppState::Platform p = simulatedPlatform(desktop, journal, errors);
  p.version = "1.0";
  // With no bundle set by the test, what simulatedPlatform chose stays.
  if (artBundle) p.artBundle = artBundle;
  return p;
}

void TestApplication::storeSettings(const AppSettings& settings) {
  // This store lives for one statement; the settings stay in the desktop's defaults, so call it
  // before the launch that is to find them.
  SettingsStore({.defaults = desktop.defaults()}).setSettings(settings);
}

std::unique_ptr<AppUnderTest> TestApplication::launch(AppState::Replacements replacements) {
  return std::make_unique<AppUnderTest>(platform(), std::move(replacements));
}

std::unique_ptr<AppUnderTest> TestApplication::startWithNotes() {
  // Permissions and the editor come before the launch, so the application starts with them already
  // there.
  desktop.system().setAccessibility(true);
  desktop.system().setInputMonitoring(true);
  desktop.textApps().launch("Notes", {"title", "body"});
  auto app = launch();
  app->startServices();
  app->flow().setFlowMode(true);
  return app;
}

void TestApplication::bringToFront(std::string bundleID, std::string name) {
  // Shared by all test applications in the process and never reset: the first call takes 100, the
  // next 101.
  static int32_t nextPid = 100;
  const int32_t pid = nextPid++;
  desktop.workspace().launch({.pid = pid, .bundleID = std::move(bundleID), .name = std::move(name)});
  desktop.workspace().activate(pid);
}

std::vector<std::string> TestApplication::kinds() const {
  std::vector<std::string> out;
  // The tail asked for is as long as the journal's capacity, so no event still kept is missed.
  for (const auto& e : journal.tail(journal.capacity())) out.push_back(e.kind);
  return out;
}

std::vector<kit::Journal::Event> TestApplication::events(std::string_view kind) const {
  std::vector<kit::Journal::Event> found;
  for (const auto& event : journal.tail(journal.capacity())) {
    if (event.kind == kind) found.push_back(event);
  }
  return found;
}

std::optional<kit::NotifNotice> TestApplication::barNotice(AppUnderTest& app) {
  const auto& state = bar(app).state().value();
  // Null when the bar is in another state, which becomes the empty answer.
  const auto* notice = std::get_if<kit::NotifState::Notice>(&state.notif.value);
  return notice != nullptr ? std::optional(notice->notice) : std::nullopt;
}

std::string TestApplication::barReason(AppUnderTest& app) {
  std::string text;
  for (const auto& run : bar(app).state().value().content.reason) text += run.text;
  return text;
}

void TestApplication::copy(AppState& app, const std::string& text) {
  PasteFlowStore& store = AppUnderTest::storeOf(app);
  // The Flow stays on afterwards, even when the test had turned it off.
  store.setOn(true);
  store.observeCopy({{"public.utf8-plain-text", std::vector<uint8_t>(text.begin(), text.end())}},
                          false, std::nullopt);
}

std::string TestApplication::newestCopy(const PasteFlowStore& store) {
  const core::EntryView* newest = nullptr;
  for (const core::EntryView& each : store.views()) {
    // Position decides, not the order of the views: of positions 3, 7 and 5, the copy at 7 wins.
    if (!newest || each.position > newest->position) newest = &each;
  }
  return newest ? newest->id : std::string();
}

}  // namespace tavilune::app::testing

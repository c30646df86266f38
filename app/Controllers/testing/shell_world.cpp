/*
 * Drives the application over a simulated desktop and reads back what it recorded and what its bar
 * shows. The desktop, journal and error stream belong to the world, so it must outlive the
 * applications it makes, and a second one continues with the same journal.
 */
#include "app/Controllers/testing/shell_world.h"

#include "app/Controllers/simulated_platform.h"

namespace tavilune::app::shelltest {

ShellWorld::ShellWorld() = default;

void ShellWorld::oneScreen() {
  platform::Display main;
  main.frame = {0, 0, 1440, 900};
  main.visible = {0, 0, 1440, 875};
  main.isMain = true;
  desktop.screens().setDisplays({main});
}

AppState::Platform ShellWorld::platform() {
  AppState::Platform p = simulatedPlatform(desktop, journal, errors);
  p.version = "1.0";
  return p;
}

std::unique_ptr<AppState> ShellWorld::makeAppState() { return std::make_unique<AppState>(platform()); }

std::unique_ptr<AppState> ShellWorld::startWithNotes() {
  // Permissions and the front application are set up before the root is made, so it finds them in
  // place when its services start.
  desktop.system().setAccessibility(true);
  desktop.system().setInputMonitoring(true);
  desktop.textApps().launch("Notes", {"title", "body"});
  auto app = makeAppState();
  app->startServices();
  app->flow->setFlowMode(true);
  return app;
}

std::vector<std::string> ShellWorld::kinds() const {
  std::vector<std::string> out;
  // Looks at no more than the last 4,000 events, so a longer run loses its earliest kinds.
  for (const auto& e : journal.tail(4000)) out.push_back(e.kind);
  return out;
}

std::optional<kit::NotifNotice> ShellWorld::barNotice(AppState& app) {
  const auto& state = static_cast<PilePresenterModel&>(*app.notif).state().value();
  const auto* notice = std::get_if<kit::NotifState::Notice>(&state.notif.value);
  return notice != nullptr ? std::optional(notice->notice) : std::nullopt;
}

std::string ShellWorld::barReason(AppState& app) {
  std::string text;
  for (const auto& run : static_cast<PilePresenterModel&>(*app.notif).state().value().content.reason) text += run.text;
  return text;
}

std::vector<kit::Journal::Event> ShellWorld::events(const std::string& kind) const {
  std::vector<kit::Journal::Event> found;
  for (const auto& event : journal.tail(4000)) {
    if (event.kind == kind) found.push_back(event);
  }
  return found;
}

void ShellWorld::copy(AppState& app, const std::string& text) {
  // Switched on first, so the store is on when the copy arrives. The text goes in as bare bytes
  // with no terminator: "abc" gives three.
  app.store->setOn(true);
  app.store->observeCopy({{"public.utf8-plain-text", std::vector<uint8_t>(text.begin(), text.end())}},
                         false, std::nullopt);
}

}  // namespace tavilune::app::shelltest

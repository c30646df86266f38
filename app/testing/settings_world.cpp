/*
 * Launches the application with the test's doors and changes its settings by three routes: intents
 * through the adapter, chords through the store, permissions through the desktop. The first two
 * run the main queue until idle before they return, so a test can look at once; setTier only has
 * the environment read the permissions again. What the journal gathered is then taken with
 * journalled, which empties it.
 */
#include "app/testing/settings_world.h"

namespace tavilune::app::testing {

SettingsWorld::SettingsWorld() : app(launchWithDoors()) {
  app->paper().start();
  desktop.runUntilIdle();
  // What the application journalled while it launched is not the test's.
  journal.clear();
}

std::unique_ptr<AppUnderTest> SettingsWorld::launchWithDoors() {
  grant(kit::Tier::commandV);
  AppState::Replacements replacements;
  replacements.settingsDoors = [this] { return doors.doors(); };
  return launch(std::move(replacements));
}

void SettingsWorld::send(const paper::SettingsIntent& intent) {
  adapter().send(intent);
  desktop.runUntilIdle();
}

void SettingsWorld::setChord(ShortcutCommand c, int64_t keyCode, int64_t modifiers) {
  AppSettings s = store.settings();
  s.chords[c] = StoredChord::read(keyCode, modifiers);
  store.setSettings(s);
  desktop.runUntilIdle();
}

void SettingsWorld::grant(kit::Tier tier) {
  // copyNext gives neither permission, commandV gives both, and another tier gives Accessibility
  // alone.
  desktop.system().setAccessibility(tier != kit::Tier::copyNext);
  desktop.system().setInputMonitoring(tier == kit::Tier::commandV);
}

void SettingsWorld::setTier(kit::Tier tier) {
  grant(tier);
  app->environment().refreshPermissions();
}

std::vector<std::string> SettingsWorld::journalled() {
  std::vector<std::string> lines;
  for (auto& event : journal.tail(journal.capacity())) {
    // Hot key events are left out of the answer, yet cleared with the rest below.
    if (event.kind.starts_with("hotkey.")) continue;
    std::string line = event.kind;
    // An event of kind "k" with fields a=1 and b=2 becomes "k a=1 b=2".
    for (auto& [name, value] : event.fields) line += " " + name + "=" + value;
    lines.push_back(line);
  }
  journal.clear();
  return lines;
}

}  // namespace tavilune::app::testing

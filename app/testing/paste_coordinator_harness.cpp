/*
 * Builds a launched application whose coordinator hooks note what they are called with, and drives
 * it with copies, key presses and pastes. Construction prepares the desktop, launches and turns
 * the Flow on; start then brings up the services and the coordinator. Copies go straight to the
 * store, while pressed keys travel through the simulated key events, so settle has to run before a
 * test reads what arrived.
 */
#include "app/testing/paste_coordinator_harness.h"

#include "app/Interface/testing/pile_presenter_standin.h"
#include "core/engine/incoming_conversions.h"

namespace tavilune::app::testing {

CoordinatorHarness::CoordinatorHarness(platform::sim::Desktop::Mode mode, AppSettings settings,
                                       std::filesystem::path root)
    : TestApplication(mode, std::move(root)),
      app([&] {
        // Settings, permissions and Notes are in place before the launch, so the application finds
        // them as it comes up.
        storeSettings(settings);
        desktop.system().setAccessibility(true);
        desktop.system().setInputMonitoring(true);
        desktop.workspace().launch({notes, "com.example.notes", "Notes"});
        desktop.workspace().activate(notes);
        // Called later, not here: clipboardText reads board, which is bound only after app has
        // been made.
        desktop.keyEvents().setPasteSource([this] { return clipboardText(); });
        AppState::Replacements replacements;
        replacements.bar = std::make_unique<PilePresenterStandIn>();
        replacements.coordinatorHooks = [this](PasteCoordinator::Hooks& hooks) {
          record(hooks);
          // Runs after record, so a test can replace a recorder, and is looked up only when the
          // hooks arrive.
          if (adjustHooks) adjustHooks(hooks);
        };
        return launch(std::move(replacements));
      }()) {
  store.setOn(true);
}

AppSettings CoordinatorHarness::roomySettings() {
  AppSettings settings = AppSettings::defaults();
  settings.maxItems = AppSettings::maxItemsLimit;
  settings.maxMemoryMB = AppSettings::maxMemoryMBLimit;
  return settings;
}

std::string CoordinatorHarness::copy(const std::string& text) {
  store.observeCopy({{plainText, std::vector<uint8_t>(text.begin(), text.end())}}, false, std::nullopt);
  return newestCopy(store);
}

void CoordinatorHarness::useChords(const ShortcutChords& chords) {
  AppSettings settings = app->settingsStore().settings();
  settings.chords = chords;
  app->settingsStore().setSettings(settings);
}

void CoordinatorHarness::record(PasteCoordinator::Hooks& hooks) {
  // Each recorder takes the place of the application's own action, so clearFlow adds its name to
  // commandsRun and clears nothing.
  auto run = [this](std::string command) {
    return [this, command = std::move(command)] { commandsRun.push_back(command); };
  };
  hooks.commands->clearFlow = run("clearFlow");
  hooks.commands->setFlowMode = [this](bool on) { commandsRun.push_back(on ? "flowOn" : "flowOff"); };
  hooks.commands->back = run("back");
  hooks.commands->showFlow = run("showFlow");
  hooks.commands->destinationShortcut = run("destination");
  hooks.commands->stopFills = run("stopFills");
  hooks.escapeKeyPressed = run("escape");
  hooks.onPasteAllRequested = run("pasteAll");
  hooks.onPasteRefused = [this](const Notice& notice) { refusals.push_back(notice); };
  hooks.onModifiersWhileTabOwed = run("modifiersWhileTabOwed");
  hooks.onPersonKeyWhileTabOwed = run("personKeyWhileTabOwed");
  // Looked up on each call, so a test may set or change it after start.
  hooks.whileAnswering = [this] {
    if (whileAnswering) whileAnswering();
  };
}

void CoordinatorHarness::syntheticPaste() {
  auto ticket = store.beginPaste();
  if (!ticket) return;
  // The copy must be on the pasteboard before the key is posted, or the ⌘V would find what was
  // there before.
  app->writer().write(core::to_representations(ticket->payload), *app->monitor());
  app->keystroke().post("pasteNext");
  app->settle().markDispatched();
  store.commitPaste(ticket->tx);
}

void CoordinatorHarness::start() {
  app->startServices();
  coordinator = app->coordinator();
  coordinator->start();
  desktop.runUntilIdle();
}

void CoordinatorHarness::settle() {
  auto& keys = desktop.keyEvents();
  // Work on the main queue may send more keys, so the wait is repeated after the queue has been
  // drained.
  keys.waitUntil([&] { return keys.inFlight() == 0; }, [&] { desktop.runUntilIdle(); });
  desktop.runUntilIdle();
  keys.waitUntil([&] { return keys.inFlight() == 0; }, [&] { desktop.runUntilIdle(); });
}

void CoordinatorHarness::pressPasteChord() {
  auto& keys = desktop.keyEvents();
  keys.hold(platform::EventFlags::command);
  keys.press(9);
  // Lets go of Command, so that keys pressed later are not taken for chords.
  keys.hold(0);
}

std::optional<std::string> CoordinatorHarness::clipboardText() {
  const auto bytes = board.data(0, plainText);
  if (!bytes || !*bytes) return std::nullopt;
  return std::string((*bytes)->begin(), (*bytes)->end());
}

}  // namespace tavilune::app::testing

#include "app/Paper/testing/guide_world.h"

#include "base/check.h"

namespace tavilune::app::testing {

GuideWorld::GuideWorld(Bar kind)
    : LaunchedForTheFlow(std::nullopt, kind == Bar::standIn ? std::make_unique<PilePresenterStandIn>() : nullptr,
                         nullptr) {
  // With Bar::application the cast gives null and that bar is left as it is.
  if (auto* standIn = dynamic_cast<PilePresenterStandIn*>(&bar)) {
    standIn->afterSeconds = [this](double seconds, std::function<void()> then) {
      desktop.executor().main().postAfter(
          std::chrono::duration_cast<platform::Nanoseconds>(std::chrono::duration<double>(seconds)), std::move(then));
    };
  }
  desktop.runUntilIdle();
}

// The old adapter goes before the new one is built, so two never work on the same store, session
// and bar. The reference returned lasts until the next `open`.
FirstLaunchAdapter& GuideWorld::open(FirstLaunchAdapter::Opening opening, paper::FirstLaunchStep step) {
  guide.reset();
  SystemProbe probe = SystemProbe::live(desktop.system(), desktop.workspace(), focused, nullptr);
  // Read through `this` at each call, so a test can change `macOS` or `paste` while the guide is
  // open.
  probe.macOSMajor = [this] { return macOS; };
  probe.pasteAccess = [this] { return paste; };
  auto record = [this](std::string door) { doors.push_back(std::move(door)); };
  guide = std::make_unique<FirstLaunchAdapter>(FirstLaunchAdapter::Needs{
      .opening = opening,
      .step = step,
      .environment = *environment,
      .probe = std::move(probe),
      .store = *store,
      .readText =
          [this](const std::string& id) {
            // Counted before the read, so an id that has no text is counted too.
            ++textReads[id];
            return store->textPayload(id);
          },
      .flow = *flow,
      .session = *session,
      .settings = *settingsStore,
      .preferences = preferences,
      .notif = bar,
      .shortcuts = ShortcutEnvironment::system(desktop.hotKeys(), translator),
      .translator = translator,
      .doors = {.openSystemSettings =
                    [record](paper::PermissionKind kind) {
                      record("openSystemSettings " + std::string(paper::rawValue(kind)));
                    },
                .openHealthCheck = [record] { record("openHealthCheck"); },
                .screenRecording = [this] { return screenRecording; },
                .openScreenRecording = [record] { record("openScreenRecording"); },
                .close = [record] { record("close"); },
                .copy = [this](const std::string& line) { return clipboard.copy(line); },
                .restoreClipboard = [this](const std::vector<core::RepresentationData>& kept) {
                  return clipboard.putBack(kept);
                },
                .fieldHasKeyboard = [this] { return fieldHasKeyboard; },
                .explainNever = [record] { record("explainNever"); },
                .openAtLoginIsOn = [this] { return loginItemOn; },
                .after = [this](double seconds, std::function<void()> action) {
                  desktop.executor().main().postAfter(
                      std::chrono::duration_cast<platform::Nanoseconds>(std::chrono::duration<double>(seconds)),
                      std::move(action));
                }},
      .executor = desktop.executor(),
      .journal = journal});
  return *guide;
}

// The 100 ms let the work queued by the intent run before the caller looks.
void GuideWorld::copyLine(int line) {
  send(paper::FirstLaunchIntents::CopiedLine{line});
  desktop.advance(std::chrono::milliseconds(100));
}

}  // namespace tavilune::app::testing

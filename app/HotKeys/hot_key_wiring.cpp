/*
 * Connects the hot keys to the settings and to the commands they run. A press goes from the
 * registrar to the center, which turns its id into a key, and then to the matching command. A
 * change in what should be registered updates the center's fields first and then calls its apply,
 * which works out the difference. The commands must be connected before start.
 */
#include "app/HotKeys/hot_key_wiring.h"

#include "base/check.h"

namespace tavilune::app {

// The lambdas capture this, and the center keeps a reference to carbon_, so the object must stay
// where it was made.
HotKeyWiring::HotKeyWiring(Needs needs)
    : needs_(needs),
      carbon_(needs_.hotKeys, needs_.executor),
      center_(carbon_, needs_.executor, needs_.journal) {
  carbon_.onPress = [this](uint32_t id) { center_.pressed(id); };
  carbon_.onRelease = [this](uint32_t id) { center_.released(id); };
  center_.onPress = [this](HotKeyCenter::Key key) { pressed(key); };
}

void HotKeyWiring::connect(Commands commands) {
  TAVILUNE_CHECK(commands.flowIsOn && commands.setFlowMode && commands.yesKeyPressed &&
                 commands.runNext && commands.showFlow && commands.runFromKey);
  commands_ = std::move(commands);
}

void HotKeyWiring::start() {
  TAVILUNE_CHECK(commands_);
  // A second start returns here, so the watches are not set up twice.
  if (std::exchange(started_, true)) return;
  center_.tier = needs_.tier.value();
  center_.apply(false);
  followSettings(needs_.settings.value());

  platform::Executor& executor = needs_.executor;
  settingsWatch_ = needs_.settings.changes().sink(
      executor, [this](const AppSettings& settings) { followSettings(settings); });
  tierWatch_ = needs_.tier.changes().sink(executor, [this](const kit::Tier& tier) {
    // A tier published again without a change causes no new pass over the keys.
    if (tier == center_.tier) return;
    center_.tier = tier;
    center_.apply(false);
  });
  // Chords on the V key follow the new layout's V.
  layoutWatch_ = needs_.layout.observeSelectedInputSourceChanged([this] {
    // The settings have not changed here, so the chords last followed are translated again for the
    // new layout.
    needs_.shortcutManager.updateFrom(center_.settings.chords);
    center_.apply(false);
  });
  wakeWatch_ = needs_.sleepWake.observeDidWake([this] { retryRefused(); });
}

void HotKeyWiring::followSettings(const AppSettings& settings) {
  center_.settings = settings;
  needs_.shortcutManager.updateFrom(settings.chords);
  center_.apply(false);
}

void HotKeyWiring::setProposalIsShown(bool shown) {
  if (center_.proposalIsShown == shown) return;
  center_.proposalIsShown = shown;
  center_.apply(false);
}

void HotKeyWiring::beginRecording() {
  needs_.shortcutManager.setRecording(true);
  // Calls are not counted: after two begins a single end resumes the keys. The early return only
  // saves a needless apply.
  if (std::exchange(center_.isSuspended, true)) return;
  center_.apply(false);
}

void HotKeyWiring::endRecording() {
  needs_.shortcutManager.setRecording(false);
  if (!std::exchange(center_.isSuspended, false)) return;
  center_.apply(false);
}

void HotKeyWiring::retryRefused() {
  // Passing true journals each key that is refused again, which an ordinary apply leaves out.
  if (!center_.refused().empty()) center_.apply(true);
}

void HotKeyWiring::pressed(HotKeyCenter::Key key) {
  // Needs connect to have run, as commands_ is dereferenced unchecked.
  const Commands& commands = *commands_;
  switch (key.command) {
    case ShortcutCommand::toggleFlow:
      commands.setFlowMode(!commands.flowIsOn());
      break;
    case ShortcutCommand::yes:
      commands.yesKeyPressed();
      break;
    case ShortcutCommand::next:
      commands.runNext("hotkey");
      break;
    case ShortcutCommand::showFlow:
      commands.showFlow(true);
      break;
    default:
      // The remaining commands share one entry point and are told apart by the command passed on.
      commands.runFromKey(key.command);
      break;
  }
}

}  // namespace tavilune::app

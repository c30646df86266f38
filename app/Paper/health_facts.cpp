/*
 * Turns the live state of the application into the plain values a health check judges.
 * readHealthFacts() takes one snapshot, and healthKeys() adds the global keys in a fixed order,
 * each sorted by healthKey() into unset, taken, idle or held. Nothing is refreshed here:
 * permissions and tier are as the environment last published them, so a caller who wants them
 * current refreshes first.
 */
#include "app/Paper/health_facts.h"

#include "app/Services/global_shortcut_manager.h"
#include "app/Shortcuts/shortcut_chords.h"
#include "kit/Environment/first_launch_rules.h"

namespace tavilune::app {

namespace {

kit::HealthKey healthKey(const std::string& purpose, ShortcutCommand command, const AppSettings& settings,
                         const HotKeyCenter& hotKeys, const ShortcutKeyTranslating& translator) {
  const auto& stored = settings.chords[command];
  if (!stored) return {purpose, std::nullopt, kit::HealthKey::State::unset};
  kit::HealthKey key{purpose,
                     GlobalShortcutManager::displayString(stored->keyCode, static_cast<int64_t>(stored->modifiers),
                                                          translator),
                     kit::HealthKey::State::held};
  // Yes is registered only while a proposal shows: unheld, it waits.
  const bool onlyWhileAsked = command == ShortcutCommand::yes;
  const HotKeyCenter::Key managed{command};
  // Refusal is looked at first: a refused Yes that is not held would otherwise read as idle. For
  // the other commands held() is not asked, so a stored chord that was not refused counts as held.
  if (hotKeys.refused().contains(managed)) {
    key.state = kit::HealthKey::State::taken;
  } else if (onlyWhileAsked && !hotKeys.held().contains(managed)) {
    key.state = kit::HealthKey::State::idle;
  }
  return key;
}

}  // namespace

std::vector<kit::HealthKey> healthKeys(const AppSettings& settings, kit::Tier tier, const HotKeyCenter& hotKeys,
                                       const ShortcutKeyTranslating& translator) {
  std::vector<kit::HealthKey> keys{healthKey("the Flow", ShortcutCommand::toggleFlow, settings, hotKeys, translator),
                                   healthKey("Yes", ShortcutCommand::yes, settings, hotKeys, translator)};
  // In commandV the list has two keys; in nextPastes or copyNext it has three, Next last even when
  // its chord is unset.
  if (tier != kit::Tier::commandV) keys.push_back(healthKey("Next", ShortcutCommand::next, settings, hotKeys, translator));
  return keys;
}

kit::HealthFacts readHealthFacts(const HealthSources& live, const AppSettings& settings,
                                 std::optional<bool> screenRecording,
                                 std::optional<std::string> secureInputHolder) {
  const int macOS = live.probe.macOSMajor();
  const kit::PasteAccessReading access = live.probe.pasteAccess();
  const kit::EnvironmentState& environment = live.environment.state().value();
  kit::HealthFacts facts;
  facts.keys = healthKeys(settings, environment.tier, live.hotKeys, live.translator);
  facts.accessibility = environment.accessibilityGranted;
  facts.inputMonitoring = environment.inputMonitoringGranted;
  facts.pasteAccess = access.access;
  // Only whether there is a step is kept, not which one; it depends on the access, on whether it
  // was decided and on the macOS version.
  facts.pasteStepExists = kit::FirstLaunchRules::pasteStep(access.access, access.decided, macOS).has_value();
  facts.names = kit::PermissionNames::macOS(macOS);
  facts.flowOn = live.store.isOn();
  facts.waiting = static_cast<int64_t>(live.store.statusView().pending);
  facts.tapRunning = live.environment.isTapRunning();
  facts.tapSwitchedOff = live.tapSwitchedOff ? live.tapSwitchedOff() : 0;
  facts.secureInputHolder = std::move(secureInputHolder);
  facts.watchRunning = live.monitor.accounts().running;
  // Stays empty when there is no answer, which is not the same as false.
  facts.screenRecording = screenRecording;
  return facts;
}

}  // namespace tavilune::app

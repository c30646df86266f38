/*
 * Holds the current settings in memory and keeps the stored record in step with them. Loading
 * decodes the record, sets a copy aside if anything in it was lost, corrects its limits, applies
 * two one-time migrations and publishes the result. Later changes to the record go through
 * setSettings, which clamps, publishes and then stores. The keep-flow-on flag lives under its own
 * key, so damage to the record does not reach it.
 */
#include "app/Services/settings_store.h"

#include <algorithm>

#include "app/Shortcuts/shortcut_set.h"
#include "base/check.h"

namespace tavilune::app {
namespace {

bool inRange(int64_t value, int64_t low, int64_t high) { return value >= low && value <= high; }

// Index 1 and any unknown index both give Newline.
core::SeparatorKind separator(int64_t index) {
  switch (index) {
    case 0: return core::SeparatorKind::Space;
    case 2: return core::SeparatorKind::Tab;
    case 3: return core::SeparatorKind::Comma;
    case 4: return core::SeparatorKind::Custom;
    default: return core::SeparatorKind::Newline;
  }
}

}  // namespace

// The flag's initializer reads through defaults_, which is declared first and so is already bound.
// The settings start as the defaults until load publishes the record.
SettingsStore::SettingsStore(Needs needs)
    : defaults_(needs.defaults),
      journal_(needs.journal),
      settings_(AppSettings::defaults()),
      keepFlowOn_(defaults_.boolean(keepFlowOnKey)) {
  load();
}

void SettingsStore::load() {
  AppSettings record = AppSettings::defaults();
  bool changed = false;
  const std::optional<platform::PreferenceValue> stored = defaults_.object(settingsKey);
  const std::optional<platform::PreferenceValue::Data> bytes = defaults_.data(settingsKey);

  // Keeps what could not be read before any later assignment writes over it.
  auto keepAside = [&] {
    if (stored) defaults_.set(unreadableKey, *stored);
  };

  bool migrate = false;
  // Something is stored under the key but not as data, so there is nothing to decode: it is set
  // aside and the defaults are used.
  if (stored && !bytes) {
    keepAside();
  } else if (bytes) {
    SettingsDecoding decoded = decodeSettings(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    // What was dropped stays in the record kept aside.
    if (decoded.unreadable || decoded.repaired || decoded.droppedSome()) keepAside();
    if (journal_ != nullptr && decoded.droppedSome()) {
      journal_->record("settings.dropped",
                       {{"key", "excludedApplications"},
                        {"beyondTheMost", decoded.excludedBeyondTheMost},
                        {"tooLong", decoded.excludedTooLong}});
    }
    // An unreadable record leaves the defaults in force and the changed flag unset, so the stored
    // bytes stay as they are until the next assignment.
    if (!decoded.unreadable) {
      record = decoded.settings;
      migrate = true;
      // A limit out of range takes its own default; every other choice stays.
      if (!inRange(record.maxItems, AppSettings::minItems, AppSettings::maxItemsLimit)) {
        record.maxItems = AppSettings::defaults().maxItems;
        changed = true;
      }
      if (!inRange(record.maxMemoryMB, AppSettings::minMemoryMB, AppSettings::maxMemoryMBLimit)) {
        record.maxMemoryMB = AppSettings::defaults().maxMemoryMB;
        changed = true;
      }
      // A pause out of range is held at its nearer end.
      const int64_t pause = pasteDelay(record.pasteDelayMilliseconds).count();
      if (pause != record.pasteDelayMilliseconds) {
        record.pasteDelayMilliseconds = pause;
        changed = true;
      }
    }
  }

  if (migrate) {
    // The marker limits this to one load, so chords assigned afterwards are not put through the
    // reduction again.
    if (!defaults_.boolean(shortcutsReducedKey)) {
      const ShortcutChords reduced = reducingFormerShortcutDefaults(record.chords);
      if (reduced != record.chords) {
        record.chords = reduced;
        changed = true;
      }
    }
    // A stored 20 is raised to the maximum only while the marker is unset; a 20 chosen later stays
    // 20.
    if (!defaults_.boolean(roomRaisedKey) && record.maxItems == 20) {
      record.maxItems = AppSettings::maxItemsLimit;
      changed = true;
    }
  }

  settings_.set(record);
  // Written before the markers are set, so a stop between the two repeats the migrations rather
  // than losing them. A record that was merely repaired is not rewritten here.
  if (changed) persist();
  // Set even when no record was found, so that a new user's own later choices are not taken for
  // old ones and migrated.
  for (auto key : {roomRaisedKey, shortcutsReducedKey}) {
    if (!defaults_.boolean(key)) defaults_.setBool(key, true);
  }
}

void SettingsStore::setSettings(AppSettings settings) {
  // Here a limit out of range goes to its nearer end, whereas load replaces it with the default.
  settings.maxItems =
      std::clamp(settings.maxItems, AppSettings::minItems, AppSettings::maxItemsLimit);
  settings.maxMemoryMB =
      std::clamp(settings.maxMemoryMB, AppSettings::minMemoryMB, AppSettings::maxMemoryMBLimit);
  settings.pasteDelayMilliseconds = pasteDelay(settings.pasteDelayMilliseconds).count();
  // Must come before persist, which encodes the published value and not the argument.
  settings_.set(std::move(settings));
  persist();
}

void SettingsStore::setKeepFlowOnAfterLastPaste(bool on) {
  keepFlowOn_.set(on);
  defaults_.setBool(keepFlowOnKey, on);
}

bool SettingsStore::askedToKeepFlowOn() const { return defaults_.boolean(keepFlowOnAskedKey); }
void SettingsStore::setAskedToKeepFlowOn(bool asked) { defaults_.setBool(keepFlowOnAskedKey, asked); }

void SettingsStore::reset() {
  const AppSettings& now = settings();
  AppSettings fresh = AppSettings::defaults();
  // These three choices survive a reset. They are read before setSettings replaces the value that
  // now refers to.
  fresh.clearOnQuit = now.clearOnQuit;
  fresh.sessionRecoveryEnabled = now.sessionRecoveryEnabled;
  fresh.lastFlowEnabled = now.lastFlowEnabled;
  setSettings(fresh);
  setKeepFlowOnAfterLastPaste(false);
}

void SettingsStore::resetShortcuts() {
  AppSettings next = settings();
  next.chords = AppSettings::defaults().chords;
  setSettings(next);
}

core::SettingsData SettingsStore::asEngineSettings(std::optional<AppSettings> given) const {
  const AppSettings& s = given ? *given : settings();
  core::SettingsData out;
  // The engine's limits are unsigned: a record from anywhere is brought into range first.
  out.max_items = static_cast<uint64_t>(
      std::clamp(s.maxItems, AppSettings::minItems, AppSettings::maxItemsLimit));
  // Megabytes become bytes by a shift of 20 bits: 64 gives 67108864.
  out.max_memory_bytes = static_cast<uint64_t>(std::clamp(s.maxMemoryMB, AppSettings::minMemoryMB,
                                                          AppSettings::maxMemoryMBLimit))
                         << 20;
  out.full_behavior = s.dropOldest ? core::FullBehaviorKind::DropOldest : core::FullBehaviorKind::Refuse;
  out.remove_after_paste = s.removeAfterPaste;
  out.separator = separator(s.separatorIndex);
  out.custom_separator = s.customSeparator;
  out.clear_on_quit = s.clearOnQuit;
  out.sequential_separator_on = s.sequentialSeparatorOn;
  out.sequential_separator_kind = separator(s.sequentialSeparatorIndex);
  out.sequential_custom_separator = s.sequentialCustomSeparator;
  return out;
}

void SettingsStore::persist() {
  const std::optional<std::string> json = encodeSettings(settings());
  // When encoding fails the earlier stored record is kept, while the new settings stay published
  // in memory.
  if (!json) return;
  defaults_.setData(settingsKey, platform::PreferenceValue::Data(json->begin(), json->end()));
}

}  // namespace tavilune::app

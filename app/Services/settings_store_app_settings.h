// The application's stored settings: one record of flags, numbers, texts, the
// excluded applications and the chords, kept as JSON under one preference key.
#pragma once

#include <cstddef>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Shortcuts/shortcut_chords.h"

namespace tavilune::app {

struct AppSettings {
  bool launchAtLogin = false;
  bool startFlowAutomatically = false;
  bool rememberLastFlowState = true;
  bool lastFlowEnabled = false;
  std::string copyFeedbackPosition = "smart";
  std::string destinationToolbarPosition = "bottomCenter";
  bool rememberCustomPosition = true;
  int64_t maxItems = 500;
  int64_t maxMemoryMB = 100;
  bool dropOldest = false;
  bool removeAfterPaste = false;
  int64_t separatorIndex = 1;
  std::string customSeparator = "";
  bool sequentialSeparatorOn = false;
  int64_t sequentialSeparatorIndex = 1;
  std::string sequentialCustomSeparator = "";
  bool clearOnQuit = true;
  bool copyFeedbackEnabled = true;
  bool notificationsEnabled = true;
  int64_t pasteDelayMilliseconds = 350;
  std::vector<std::string> excludedApplications{};
  bool sessionRecoveryEnabled = false;
  ShortcutChords chords = ShortcutChords::defaults();

  static constexpr int64_t minItems = 1, maxItemsLimit = 500;
  static constexpr int64_t minMemoryMB = 10, maxMemoryMBLimit = 500;
  // Read from a record, the excluded applications keep at most this many
  // entries, and an identifier longer than an application identifier can be
  // goes: a damaged or hand-edited record costs only those entries.
  static constexpr std::size_t mostExcludedApplications = 1000;
  static constexpr std::size_t longestApplicationIdentifier = 255;
  // A pause longer than a minute between two copies is no pause anyone asked for.
  static constexpr int64_t minPasteDelayMs = 0, maxPasteDelayMs = 60'000;

  static const AppSettings& defaults();

  bool operator==(const AppSettings&) const = default;
};

// The two stored keys of a chord: its key code (-1 for none) and its
// modifier integer.
struct StoredChordKeys {
  std::string_view keyCode;
  std::string_view modifiers;
};
StoredChordKeys storedKeys(ChordSlot slot);

// Reading a stored record field by field.
struct SettingsDecoding {
  AppSettings settings;
  // The bytes were not a JSON object at all: every field took its default.
  bool unreadable = false;
  // Some field was present with a value it could not hold and took its default.
  bool repaired = false;
  // Excluded applications dropped as read, the others kept: those past the
  // most kept, and identifiers longer than the longest.
  std::size_t excludedBeyondTheMost = 0;
  std::size_t excludedTooLong = 0;
  bool droppedSome() const { return excludedBeyondTheMost > 0 || excludedTooLong > 0; }
};

SettingsDecoding decodeSettings(std::string_view bytes);
// The stored pause between two copies of an item-by-item Paste All, brought
// into the range the settings allow, so no stored number overflows on its way
// to a timer.
std::chrono::milliseconds pasteDelay(int64_t storedMilliseconds);
// None when a text cannot be written as JSON (it is not UTF-8).
std::optional<std::string> encodeSettings(const AppSettings& settings);

}  // namespace tavilune::app

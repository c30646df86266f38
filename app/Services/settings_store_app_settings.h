// The application's stored settings: one record of flags, numbers, texts and
// the excluded applications, kept as JSON under one preference key.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
  int64_t toggleShortcutKeyCode = 3;
  int64_t toggleShortcutModifiers = 0x1A0000;
  int64_t yesShortcutKeyCode = 36;
  int64_t yesShortcutModifiers = 0x180000;
  int64_t backShortcutKeyCode = -1;
  int64_t backShortcutModifiers = 0;
  int64_t repeatShortcutKeyCode = -1;
  int64_t repeatShortcutModifiers = 0;
  int64_t skipShortcutKeyCode = -1;
  int64_t skipShortcutModifiers = 0;
  int64_t openPopoverKeyCode = -1;
  int64_t openPopoverModifiers = 0;
  int64_t destinationModeKeyCode = -1;
  int64_t destinationModeModifiers = 0;
  int64_t pasteNextShortcutKeyCode = 9;
  int64_t pasteNextShortcutModifiers = 0x2000;
  int64_t pasteAllShortcutKeyCode = -1;
  int64_t pasteAllShortcutModifiers = 0;
  int64_t clearFlowShortcutKeyCode = -1;
  int64_t clearFlowShortcutModifiers = 0;
  int64_t nextShortcutKeyCode = -1;
  int64_t nextShortcutModifiers = 0;
  int64_t pasteWhatFitsShortcutKeyCode = -1;
  int64_t pasteWhatFitsShortcutModifiers = 0;
  int64_t captureShortcutKeyCode = -1;
  int64_t captureShortcutModifiers = 0;
  int64_t fillForwardShortcutKeyCode = -1;
  int64_t fillForwardShortcutModifiers = 0;
  int64_t pasteAllAsShortcutKeyCode = -1;
  int64_t pasteAllAsShortcutModifiers = 0;

  static constexpr int64_t minItems = 1, maxItemsLimit = 500;
  static constexpr int64_t minMemoryMB = 10, maxMemoryMBLimit = 500;

  static const AppSettings& defaults();

  bool operator==(const AppSettings&) const = default;
};

// One chord pair: the key-code field and the modifier field.
using ChordPath = std::pair<int64_t AppSettings::*, int64_t AppSettings::*>;
// The fourteen command pairs in command order, then the paste chord.
extern const std::array<ChordPath, 15> shortcutPaths;

// Reading a stored record field by field.
struct SettingsDecoding {
  AppSettings settings;
  // The bytes were not a JSON object at all: every field took its default.
  bool unreadable = false;
  // Some field was present with a value it could not hold and took its default.
  bool repaired = false;
};

SettingsDecoding decodeSettings(std::string_view bytes);
// None when a text cannot be written as JSON (it is not UTF-8).
std::optional<std::string> encodeSettings(const AppSettings& settings);

}  // namespace tavilune::app

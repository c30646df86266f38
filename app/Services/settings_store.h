// The one observable store of the application's settings: loaded once,
// repaired field by field and migrated, published to every model that reads
// it, and written back at each assignment. Main thread only.
#pragma once

#include <optional>
#include <string_view>

#include "app/Services/settings_store_app_settings.h"
#include "core/engine/settings_data.h"
#include "kit/Diagnostics/journal.h"
#include "platform/defaults.h"
#include "platform/published.h"

namespace tavilune::app {

class SettingsStore {
 public:
  static constexpr std::string_view settingsKey = "tavilune.settings.v1";
  // Where a record that could not be read whole is kept before anything overwrites it.
  static constexpr std::string_view unreadableKey = "tavilune.settings.unreadable.v1";
  static constexpr std::string_view keepFlowOnKey = "tavilune.settings.keepFlowOn.v1";
  static constexpr std::string_view roomRaisedKey = "tavilune.settings.roomRaised.v1";
  static constexpr std::string_view shortcutsReducedKey = "tavilune.settings.shortcutsReduced.v1";
  static constexpr std::string_view keepFlowOnAskedKey = "tavilune.notif.keepFlowOnAsked.v1";

  struct Needs {
    platform::Defaults& defaults;
    // Told what reading the record dropped ("settings.dropped"); none: untold.
    kit::Journal* journal = nullptr;
  };

  explicit SettingsStore(Needs needs);
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  const AppSettings& settings() const { return settings_.value(); }
  const platform::Published<AppSettings>& publishedSettings() const { return settings_; }
  // Publishes, then stores. The limits are brought into their ranges first, so
  // no assignment can hand the engine a limit it would read as unbounded.
  void setSettings(AppSettings settings);

  bool keepFlowOnAfterLastPaste() const { return keepFlowOn_.value(); }
  const platform::Published<bool>& publishedKeepFlowOn() const { return keepFlowOn_; }
  void setKeepFlowOnAfterLastPaste(bool on);

  bool askedToKeepFlowOn() const;
  void setAskedToKeepFlowOn(bool asked);

  void reset();
  void resetShortcuts();

  core::SettingsData asEngineSettings(std::optional<AppSettings> settings = std::nullopt) const;

  platform::Defaults& defaults() const { return defaults_; }

 private:
  void load();
  void persist();

  platform::Defaults& defaults_;
  kit::Journal* journal_;
  platform::Published<AppSettings> settings_;
  platform::Published<bool> keepFlowOn_;
};

}  // namespace tavilune::app

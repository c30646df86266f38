// The application's settings model: the three panes' states rebuilt from what
// is stored (the settings record, the interface preferences, the bar's
// remembered places, the tier, the remembered forms, the refused hot keys)
// and published only when they differ; each intent changes the stores, opens
// a door or records a chord, then rebuilds. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Features/remembered_forms.h"
#include "app/HotKeys/hot_key_wiring.h"
#include "app/HotKeys/shortcut_recorder.h"
#include "app/Interface/paper_preferences.h"
#include "app/Paper/settings_doors.h"
#include "app/Services/global_shortcut_manager.h"
#include "app/Services/settings_store.h"
#include "base/weak_callbacks.h"
#include "kit/Diagnostics/journal.h"
#include "kit/Environment/tier.h"
#include "paper/Model/settings_paper_model.h"
#include "platform/executor.h"

namespace tavilune::app {

class SettingsPaperAdapter final : public paper::SettingsPaperModel {
 public:
  struct Needs {
    SettingsStore& store;
    PaperPreferences& preferences;
    HotKeyWiring& hotKeys;
    // Its recording flag lets every key through the key tap to the recorder.
    GlobalShortcutManager& listening;
    const ShortcutKeyTranslating& translator;
    ShortcutEnvironment environment;
    std::function<kit::Tier()> tier;
    SettingsDoors doors;
    RememberedForms& forms;
    kit::Journal& journal;
    platform::Executor& executor;
    // The application never excludes itself.
    std::string ownBundleID;
    paper::SettingsPane pane = paper::SettingsPane::general;
  };

  explicit SettingsPaperAdapter(Needs needs);
  SettingsPaperAdapter(const SettingsPaperAdapter&) = delete;
  SettingsPaperAdapter& operator=(const SettingsPaperAdapter&) = delete;

  const State<paper::SettingsPane>& pane() const override { return pane_; }
  void setPane(paper::SettingsPane pane) override;
  const State<paper::GeneralState>& general() const override { return general_; }
  const State<paper::PrivacyState>& privacy() const override { return privacy_; }
  const State<paper::ShortcutsState>& shortcuts() const override { return shortcuts_; }
  void send(const paper::SettingsIntent& intent) override;

  // Rebuilds the three states; publishes only those that changed.
  void refresh();
  // Ends a recording, giving the keys back to the hot keys and the key tap.
  void endRecording();
  // Applies a recorded chord through the shortcut rules.
  void record(const StoredChord& chord, paper::ShortcutAction action);
  // Reset All Settings, once the person confirmed.
  void resetAll();

  // The notices for refused hot keys, by action.
  std::map<paper::ShortcutAction, paper::RecorderNotice> keysNotWorking(
      const AppSettings& settings) const;
  // 50, 100, 200 and 500 MB, with `megabytes` among them, ascending.
  static std::vector<int64_t> roomChoices(int64_t megabytes);
  static paper::PrivacyFacts builtToday();
  // Gives Next its default chord when it has none and the rules allow it;
  // false when the default is taken or refused.
  static bool proposeNextKey(SettingsStore& store, const ShortcutEnvironment& environment,
                             kit::Journal& journal);

 private:
  paper::GeneralState generalState(const AppSettings& settings) const;
  paper::PrivacyState privacyState(const AppSettings& settings);
  paper::ShortcutsState shortcutsState(const AppSettings& settings) const;
  paper::Chord shown(const StoredChord& chord) const;
  // The Shortcuts state with only its facts and the tier's flags: which rows it lists.
  paper::ShortcutsState listing() const;
  void refreshSoon();

  void apply(const paper::GeneralIntent& intent);
  void apply(const paper::PrivacyIntent& intent);
  void apply(const paper::ShortcutsIntent& intent);
  void beginRecording(paper::ShortcutAction action);
  void clear(paper::ShortcutAction action);
  void restoreDefaults();
  void applyHotKeys();
  void keepTheMenuBarItemReachable();
  void writeSettings(const std::function<void(AppSettings&)>& change);
  void changed(std::string_view key);
  void addExcludedApp(const std::optional<std::string>& chosen);
  void checkLoginItem();

  Needs needs_;
  State<paper::SettingsPane> pane_;
  State<paper::GeneralState> general_;
  State<paper::PrivacyState> privacy_;
  State<paper::ShortcutsState> shortcuts_;
  std::map<std::string, paper::ExcludedApp> apps_;
  std::map<paper::ShortcutAction, paper::RecorderNotice> notices_;
  std::optional<paper::ShortcutAction> recording_;
  bool refreshPosted_ = false;
  std::vector<platform::Subscription> cancellables_;
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app

// The one object that joins the application to its paper screens: it opens
// the settings window (building its adapter and doors on first need), the
// health check and, through its door, the first-launch guide; it starts the
// hot keys (the application's one `HotKeyWiring`), gives the bar its Yes key
// and proposal rules, and installs the main menu. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Features/remembered_forms.h"
#include "app/HotKeys/hot_key_wiring.h"
#include "app/Interface/pile_presenter.h"
#include "app/Paper/first_launch_door.h"
#include "app/Paper/health_check_opener.h"
#include "app/Interface/paper_preferences.h"
#include "app/Paper/settings_paper_adapter.h"
#include "app/Paper/settings_screen_ahead.h"
#include "app/Paper/settings_window_controller.h"
#include "base/weak_callbacks.h"
#include "kit/Interface/proposal_rules.h"
#include "platform/appearance.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/icons.h"

namespace tavilune::app {

namespace testing {
class AppUnderTest;
}

class PaperWiring {
 public:
  struct Needs {
    HotKeyWiring& hotKeys;
    PaperPreferences& preferences;
    SettingsStore& settingsStore;
    GlobalShortcutManager& shortcutManager;
    const MacOSShortcutKeyTranslator& translator;
    PilePresenter& presenter;
    RememberedForms& forms;
    FirstLaunchDoor& firstLaunch;
    kit::Journal& journal;
    const platform::Published<kit::Tier>& tier;
    // The settings window's platform; its executor serves the wiring too.
    SheetWindowPlatform window;
    platform::Screens& screens;
    platform::Dialogs& dialogs;
    platform::Icons& icons;
    platform::Files& files;
    // The system's hot keys, asked by the shortcut rules.
    platform::HotKeys& systemHotKeys;
    // The login item's real state.
    std::function<bool()> openAtLoginIsOn;
    // The bar goes back to its resting place.
    std::function<void()> putBarBack;
    // The orderly shutdown; the application is then asked to end.
    std::function<void()> prepareForTermination;
    // None: a Pango measurer made when the settings window first opens.
    const ui::TextMeasurer* measurer = nullptr;
    // Makes the settings screen's doors; none: they open the desktop's
    // dialogs and workspace.
    std::function<SettingsDoors()> doors{};
    // Runs its work once the launch's fonts are loaded; none where the
    // launch warms no fonts, and nothing is measured ahead.
    std::function<void(std::function<void()>)> whenFontsWarm{};
  };

  static constexpr std::string_view folderMessage = "Choose an app. Its copies will not join the Flow.";
  static constexpr std::string_view applicationBundleType = "com.apple.application-bundle";

  PaperWiring(Needs needs, std::unique_ptr<HealthCheckOpener> healthCheck);
  PaperWiring(const PaperWiring&) = delete;
  PaperWiring& operator=(const PaperWiring&) = delete;

  // Once: starts the hot keys, joins the proposal rules, follows the tier
  // for the settings screen and installs the main menu.
  void start();
  void showFirstLaunchIfNeeded() { needs_.firstLaunch.showIfNeeded(); }
  // The opening and the step by their raw values ("reopened", "permissions").
  void openFirstLaunch(const std::string& opening, const std::string& step) {
    needs_.firstLaunch.open(opening, step);
  }
  // None shows the window on the pane it shows.
  void openSettings(std::optional<paper::SettingsPane> pane);
  void openHealthCheck() { healthCheck_->open(); }
  // Fresh facts: the permissions read again first.
  kit::HealthFacts healthFacts() { return healthCheck_->facts(); }
  // Routes a pressed hot key.
  void pressed(HotKeyCenter::Key key) { needs_.hotKeys.pressed(key); }

  // Built on first need, then kept.
  SettingsPaperAdapter& settingsModel();
  // None until the settings window first opens.
  SettingsWindowController* settingsWindow() const { return settingsWindow_.get(); }
  HealthCheckOpener& healthCheck() const { return *healthCheck_; }
  // The open guide's adapter, read at quit.
  FirstLaunchAdapter* firstLaunchAdapter() const { return needs_.firstLaunch.adapter(); }
  HotKeyCenter& hotKeyCenter() const { return needs_.hotKeys.center(); }

  // A two-button alert ("Cancel" second): a sheet on the settings window
  // when it shows, else modal; true only for the first button.
  void ask(const std::string& title, const std::string& message, const std::string& yes, bool destructive,
           std::function<void(bool)> answer);
  // The bundle identifier of an application the person picks; none when
  // cancelled or the item is no bundle with an identifier.
  void chooseApp(std::function<void(std::optional<std::string>)> answer);
  // An application's name without ".app"; its identifier when not installed.
  std::string appName(const std::string& bundleID) const;

  // The bar's rules for its proposals from the preferences and the system's
  // assistive technology.
  static kit::ProposalRules proposalRules(const PaperPreferences& preferences, const platform::Appearance& system);
  static bool makesProposals(const PaperPreferences& preferences);
  // The Yes key's text for the bar: tells the centre whether a proposal
  // shows, and answers the held Yes chord's text only while one does.
  static std::function<std::optional<std::string>(bool)> yesKeyText(HotKeyWiring& hotKeys,
                                                                    const ShortcutKeyTranslating& translator);
  static platform::MainMenu makeMenu(std::function<void()> openSettings, std::function<void()> quit);

 private:
  // A test lets the settings adapter go while the application lives on.
  friend class testing::AppUnderTest;

  void joinProposals();
  void installMenu();
  // The settings window's own measurer, when it has none given.
  const ui::TextMeasurer& settingsMeasurer();
  SettingsWindowController::Needs settingsWindowNeeds();
  // Once the launch's fonts are loaded: the settings screen measured, laid
  // out and drawn with the window's measurer in short turns, so its first
  // opening finds its words measured and shaped.
  void measureSettingsAhead();
  // The scale of the display the window first opens on.
  double settingsScale() const;
  SettingsDoors doors();
  void showFolder();
  platform::TitledWindow* visibleSettingsWindow() const;

  Needs needs_;
  std::unique_ptr<HealthCheckOpener> healthCheck_;
  std::unique_ptr<ui::TextMeasurer> ownMeasurer_;
  std::unique_ptr<SettingsPaperAdapter> settingsModel_;
  std::unique_ptr<SettingsWindowController> settingsWindow_;
  // Until the window first opens.
  std::unique_ptr<SettingsScreenAhead> settingsAhead_;
  std::vector<platform::Subscription> cancellables_;
  bool started_ = false;
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app

// The test application for the settings adapter, with doors that answer what
// a test sets (at once or when it says).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Features/remembered_forms.h"
#include "app/testing/remembered_forms_filling.h"
#include "app/Paper/settings_paper_adapter.h"
#include "app/testing/test_application.h"

namespace tavilune::app::testing {

// Doors that answer what the test sets, at once or when the test says.
struct SettingsDoorsAnswering {
  bool answersLater = false;
  std::optional<std::string> chosenApp;
  bool confirmsReset = true;
  bool recordsShowFlowKey = true;
  std::optional<bool> loginItemIsOn;
  std::vector<std::string> opened;
  std::map<std::string, int> namesAsked;
  std::vector<std::function<void()>> waiting;

  template <class Answer>
  void answer(std::function<void(Answer)> reply, Answer value) {
    if (answersLater) {
      waiting.push_back([reply, value] { reply(value); });
    } else {
      reply(value);
    }
  }
  void answerNow() {
    auto answers = std::exchange(waiting, {});
    for (auto& a : answers) a();
  }
  SettingsDoors doors() {
    SettingsDoors d{
        .showFolder = [this] { opened.push_back("showFolder"); },
        .putBarBack = [this] { opened.push_back("putBarBack"); },
        .chooseApp =
            [this](std::function<void(std::optional<std::string>)> reply) {
              opened.push_back("chooseApp");
              answer(std::move(reply), chosenApp);
            },
        .confirmReset =
            [this](std::function<void(bool)> reply) {
              opened.push_back("confirmReset");
              answer(std::move(reply), confirmsReset);
            },
        .askForShowFlowKey =
            [this](std::function<void(bool)> reply) {
              opened.push_back("askForShowFlowKey");
              answer(std::move(reply), recordsShowFlowKey);
            },
        .openAtLoginIsOn = {},
        .appName =
            [this](const std::string& id) {
              ++namesAsked[id];
              return "Name of " + id;
            },
        .appIcon = [](const std::string&) { return std::optional<platform::Image>(); },
        .runHealthCheck = [this] { opened.push_back("runHealthCheck"); },
    };
    if (loginItemIsOn) d.openAtLoginIsOn = [this] { return *loginItemIsOn; };
    return d;
  }
};

// The test application with both keyboard permissions (the ⌘V tier) and its
// hot keys started, for the settings adapter's tests: the application's
// settings store, preferences, hot keys, shortcut manager and remembered
// forms, with doors that answer what the test sets.
struct SettingsWorld : TestApplication {
  SettingsWorld();

  // The application's adapter, built on first use.
  SettingsPaperAdapter& adapter() { return app->paper().settingsModel(); }
  void send(const paper::SettingsIntent& intent);
  void setChord(ShortcutCommand c, int64_t keyCode, int64_t modifiers);
  // The permissions of `tier`, read again.
  void setTier(kit::Tier tier);
  // Every journal line since the last look, "kind field=value …", but the hot keys'.
  std::vector<std::string> journalled();
  // Writes of the settings record since the intent was sent.
  int settingsWrites() { return desktop.defaults().writes(SettingsStore::settingsKey) - writesBefore; }
  std::optional<std::string> stored(PaperPreferences::Key key) {
    return desktop.defaults().string(PaperPreferences::keys.name(key));
  }

  // Declared before the application, which holds them.
  SettingsDoorsAnswering doors;
  std::unique_ptr<AppUnderTest> app;
  SettingsStore& store = app->settingsStore();
  PaperPreferences& preferences = app->preferences();
  const MacOSShortcutKeyTranslator& translator = app->keyTranslator();
  GlobalShortcutManager& manager = app->shortcutManager();
  HotKeyWiring& wiring = app->hotKeys();
  RememberedForms& forms = app->forms();
  RememberedFormsStore& formsStore = app->formsStore();
  int writesBefore = 0;

 private:
  std::unique_ptr<AppUnderTest> launchWithDoors();
  // The desktop's permissions of `tier`.
  void grant(kit::Tier tier);
};

}  // namespace tavilune::app::testing

// The settings adapter on the stepped desktop over the real settings store,
// interface preferences, hot keys and shortcut manager, with doors that
// answer what a test sets (at once or when it says) and settable forms.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Features/remembered_forms_standin.h"
#include "app/Paper/settings_paper_adapter.h"
#include "platform/sim/desktop.h"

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

// The settings adapter over the real settings store, preferences, hot keys and shortcut
// manager on the stepped desktop, with settable doors and forms.
struct SettingsWorld {
  SettingsWorld() {
    wiring.connect({.flowIsOn = [] { return false; },
                    .setFlowMode = [](bool) {},
                    .yesKeyPressed = [] {},
                    .runNext = [](const std::string&) {},
                    .showFlow = [](bool) {},
                    .runFromKey = [](ShortcutCommand::Value) {}});
    wiring.start();
    desktop.runUntilIdle();
  }

  SettingsPaperAdapter& adapter() {
    if (!adapter_) {
      adapter_ = std::make_unique<SettingsPaperAdapter>(SettingsPaperAdapter::Needs{
          .store = store,
          .preferences = preferences,
          .hotKeys = wiring,
          .listening = manager,
          .translator = translator,
          .environment = ShortcutEnvironment::system(desktop.hotKeys(), translator),
          .tier = [this] { return tier.value(); },
          .doors = doors.doors(),
          .forms = forms,
          .journal = journal,
          .executor = desktop.executor(),
          .ownBundleID = "com.tavilune.app",
      });
    }
    return *adapter_;
  }
  void send(const paper::SettingsIntent& intent) {
    adapter().send(intent);
    desktop.runUntilIdle();
  }
  void setChord(ShortcutCommand c, int64_t keyCode, int64_t modifiers) {
    AppSettings s = store.settings();
    s.chords[c] = StoredChord::read(keyCode, modifiers);
    store.setSettings(s);
    desktop.runUntilIdle();
  }
  // Every journal line since the last look, "kind field=value …".
  std::vector<std::string> journalled() {
    std::vector<std::string> lines;
    for (auto& event : journal.tail(1000)) {
      if (event.kind.starts_with("hotkey.")) continue;
      std::string line = event.kind;
      for (auto& [name, value] : event.fields) line += " " + name + "=" + value;
      lines.push_back(line);
    }
    journal.clear();
    return lines;
  }
  // Writes of the settings record since the intent was sent.
  int settingsWrites() { return desktop.defaults().writes(SettingsStore::settingsKey) - writesBefore; }
  std::optional<std::string> stored(PaperPreferences::Key key) {
    return desktop.defaults().string(PaperPreferences::keys.name(key));
  }

  platform::sim::Desktop desktop;
  kit::Journal journal{1000, [] { return uint64_t{0}; }};
  SettingsStore store{{.defaults = desktop.defaults()}};
  PaperPreferences preferences{desktop.defaults()};
  MacOSShortcutKeyTranslator translator{desktop.keyboardLayout()};
  GlobalShortcutManager manager{translator};
  platform::Published<kit::Tier> tier{kit::Tier::commandV};
  HotKeyWiring wiring{{.hotKeys = desktop.hotKeys(),
                       .executor = desktop.executor(),
                       .layout = desktop.keyboardLayout(),
                       .sleepWake = desktop.sleepWake(),
                       .journal = journal,
                       .shortcutManager = manager,
                       .settings = store.publishedSettings(),
                       .tier = tier}};
  RememberedFormsStandIn forms;
  SettingsDoorsAnswering doors;
  std::unique_ptr<SettingsPaperAdapter> adapter_;
  int writesBefore = 0;
};

}  // namespace tavilune::app::testing

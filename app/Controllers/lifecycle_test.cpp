// The composition root's life on the simulated desktop: the settings read at
// launch and followed after, the services, the quit sequence, the journal's
// state and the diagnostics report.
#include "app/Controllers/lifecycle.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/testing/test_application.h"

namespace tavilune::app {
namespace {

using namespace std::chrono_literals;

// The world is a base class and so is built before the app member, whose initialiser launches into
// it; a test that needs something in place before launch has to build a world of its own.
class LifecycleTest : public ::testing::Test, protected testing::TestApplication {
 protected:
  std::unique_ptr<testing::AppUnderTest> app = launch();
  // Edits a copy and stores it whole, so the change takes the same published path as any other and
  // reaches the life cycle's handler.
  void change(const std::function<void(AppSettings&)>& edit) {
    AppSettings s = app->settingsStore().settings();
    edit(s);
    app->settingsStore().setSettings(s);
  }
  bool sessionFileExists() { return desktop.files().exists(app->sessionStore().fileURL()); }
  int count(const std::string& kind) {
    auto k = kinds();
    return static_cast<int>(std::count(k.begin(), k.end(), kind));
  }
};

// Stores the opposite of the system's state in both directions, so a launch that merely kept the
// stored value would fail one way and the other.
TEST_F(LifecycleTest, TheStoredLoginSwitchFollowsTheSystem) {
  for (bool enabledInSystem : {true, false}) {
    // The fixture's application has already launched, so each direction gets a fresh world whose
    // login item and defaults are set beforehand.
    testing::TestApplication world;
    world.desktop.loginItem().setStatus(enabledInSystem ? platform::LoginItem::Status::enabled
                                                        : platform::LoginItem::Status::notRegistered);
    AppSettings stored;
    stored.launchAtLogin = !enabledInSystem;
    world.desktop.defaults().setData(SettingsStore::settingsKey, [&] {
      auto json = *encodeSettings(stored);
      return platform::PreferenceValue::Data(json.begin(), json.end());
    }());
    auto state = world.launch();
    EXPECT_EQ(state->settingsStore().settings().launchAtLogin, enabledInSystem);
    EXPECT_EQ(state->lastLaunchAtLogin(), enabledInSystem);
    // A second store over the same defaults shows that the correction was written there and not
    // only held in memory.
    auto reloaded = SettingsStore({.defaults = world.desktop.defaults()});
    EXPECT_EQ(reloaded.settings().launchAtLogin, enabledInSystem);
  }
}

// The second call may refresh permissions but must not journal another start.
TEST_F(LifecycleTest, ServicesStartOnce) {
  app->startServices();
  app->startServices();
  EXPECT_EQ(count("env.start"), 1);
  EXPECT_TRUE(app->servicesStarted());
}

TEST_F(LifecycleTest, SettingsChangesReachTheEngineTheLoginItemAndTheSessionFile) {
  change([](AppSettings& s) { s.maxItems = 3; });
  EXPECT_EQ(app->store().engineSettings().max_items, 3u);

  change([](AppSettings& s) { s.excludedApplications = {"com.example.bank"}; });
  // Two changes have passed through the handler by now, neither touching the login switch, so the
  // system must not have been asked at all.
  EXPECT_EQ(desktop.loginItem().registrations() + desktop.loginItem().unregistrations(), 0);
  EXPECT_FALSE(sessionFileExists());

  change([](AppSettings& s) { s.launchAtLogin = true; });
  EXPECT_EQ(desktop.loginItem().registrations(), 1);

  // Turned on with an empty Flow: nothing written, any file deleted.
  ASSERT_FALSE(desktop.files().createFolders(app->sessionStore().fileURL().parent_path(), 0700));
  // Success is an empty error code, hence the false assertions; the old content stands for a
  // session left from earlier.
  ASSERT_FALSE(desktop.files().writeAtomically(app->sessionStore().fileURL(), "old", 0600));
  change([](AppSettings& s) { s.sessionRecoveryEnabled = true; });
  EXPECT_FALSE(sessionFileExists());

  // Recovery is switched off first because only a flip acts: storing true over a remembered true
  // would not save the copied item.
  change([](AppSettings& s) { s.sessionRecoveryEnabled = false; });
  copy(*app, "one");
  change([](AppSettings& s) { s.sessionRecoveryEnabled = true; });
  desktop.runUntilIdle();
  EXPECT_TRUE(sessionFileExists());

  change([](AppSettings& s) { s.sessionRecoveryEnabled = false; });
  EXPECT_FALSE(sessionFileExists());
}

// The same application copies before and after it is excluded, so the flags must read false, then
// true, and only the setting can account for the difference.
TEST_F(LifecycleTest, ExcludedApplicationsReachTheClipboardMonitor) {
  // What the monitor hands the Flow, as it journals each reading.
  const auto excludedFlags = [this] {
    std::vector<bool> flags;
    for (const auto& event : events("copy.observed")) flags.push_back(event.fields.at("excluded") == "true");
    return flags;
  };
  app->monitor()->start();
  desktop.workspace().launch({300, "com.example.bank", "Bank"});
  // Made the front application, so that both copies are taken as coming from it.
  desktop.workspace().activate(300);
  desktop.pasteboards().general().copyText("before");
  desktop.advance(50ms);
  change([](AppSettings& s) { s.excludedApplications = {"com.example.bank"}; });
  desktop.pasteboards().general().copyText("after");
  desktop.advance(50ms);
  EXPECT_EQ(excludedFlags(), (std::vector<bool>{false, true}));
  app->stopServices();
  desktop.pasteboards().general().copyText("stopped");
  desktop.advance(50ms);
  // Still two readings after a third copy, which shows that the stopped monitor no longer
  // observes.
  EXPECT_EQ(excludedFlags().size(), 2u);
}

TEST_F(LifecycleTest, TheStartEventSaysThePasteboardAccessWhereTheSystemHasIt) {
  // The lowest version at which the access behaviour is read; 15.3 would journal "n/a" in place of
  // the 2 set below.
  desktop.system().setVersion({15, 4, 0});
  desktop.system().setPasteboardAccessBehaviour(2);
  app->startServices();
  const auto events = journal.tail(4000);
  const auto start = std::find_if(events.begin(), events.end(), [](auto& e) { return e.kind == "env.start"; });
  ASSERT_NE(start, events.end());
  EXPECT_EQ(start->fields.at("pasteboardAccess"), "2");
  EXPECT_EQ(start->fields.at("os"), "15.4.0");
  EXPECT_EQ(start->fields.at("pasteKey"), "9");
}

TEST_F(LifecycleTest, QuittingWithClearOnQuitEmptiesTheFlowAndDeletesTheFile) {
  change([](AppSettings& s) {
    s.sessionRecoveryEnabled = true;
    s.clearOnQuit = true;
  });
  copy(*app, "one");
  // Leaves a save pending while the next line writes the file, so the quit has both to undo.
  app->session().saveSoon();
  app->sessionStore().save();
  // The second run starts with an empty Flow, no file and no pending save, and must end in the
  // same state.
  for (int run = 0; run < 2; ++run) {
    app->prepareForTermination();
    EXPECT_EQ(app->store().statusView().total, 0u);
    EXPECT_FALSE(sessionFileExists());
    EXPECT_FALSE(app->session().hasPendingSave());
  }
  // Gives a save that escaped the cancelling time to fire and bring the file back.
  desktop.advance(1s);
  EXPECT_FALSE(sessionFileExists());
}

TEST_F(LifecycleTest, QuittingWithoutClearOnQuitKeepsTheFlowAndFlushesTheFile) {
  change([](AppSettings& s) {
    s.sessionRecoveryEnabled = true;
    s.clearOnQuit = false;
  });
  copy(*app, "one");
  app->session().saveSoon();
  // No time is advanced between the request to save and the check, so the file exists only because
  // quitting flushed it.
  app->prepareForTermination();
  EXPECT_TRUE(sessionFileExists());
  EXPECT_EQ(app->store().statusView().total, 1u);

  // The next launch finds it.
  auto later = launch();
  // The later launch shares this simulated desktop and so its files, but has a store of its own:
  // the one item can only come from the session file.
  EXPECT_TRUE(later->store().restoreFrom(later->sessionStore()));
  EXPECT_EQ(later->store().statusView().total, 1u);
}

TEST_F(LifecycleTest, TheStateEventNamesTierAndBlocker) {
  app->recordJournalState();
  // The state event must be the newest one, as only the last entry is read.
  const auto state = journal.tail(1).at(0);
  EXPECT_EQ(state.kind, "state");
  EXPECT_EQ(state.fields.at("tier"), "copyNext");
  EXPECT_EQ(state.fields.at("blocker"), "none");
  EXPECT_EQ(state.fields.at("version"), "1.0");
  EXPECT_EQ(state.fields.at("flow"), "false");
}

// The first export succeeds and the second has its write fail, so both outcomes are checked
// against the same reveal list.
TEST_F(LifecycleTest, DiagnosticsAreWrittenAndRevealedOrNoticed) {
  app->exportDiagnostics();
  const auto file = desktop.files().applicationSupport() / "Tavilune/journal.jsonl";
  ASSERT_TRUE(desktop.files().exists(file));
  const std::string text = std::get<std::string>(desktop.files().read(file));
  // The export journals the state before writing, so the file already contains that event.
  EXPECT_NE(text.find("\"kind\":\"state\""), std::string::npos);
  EXPECT_EQ(desktop.workspace().revealed(), std::vector<std::filesystem::path>{file});

  desktop.files().failNext(platform::sim::Files::Operation::write,
                           std::make_error_code(std::errc::no_space_on_device));
  app->exportDiagnostics();
  EXPECT_EQ(app->feedback().shown().value().at(Notice::Slot::command),
            Notice(Notice::diagnosticsNotSaved));
  // Still the one reveal from the first export: a failed write must not point the user at the
  // older file.
  EXPECT_EQ(desktop.workspace().revealed().size(), 1u);
}

}  // namespace
}  // namespace tavilune::app

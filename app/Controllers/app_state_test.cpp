// The composition root on the simulated desktop: what it creates and aligns,
// how settings changes act, the quit sequence, the journal's state and the
// More commands it runs.
#include "app/Controllers/app_state.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/testing/test_application.h"

namespace tavilune::app {
namespace {

using namespace std::chrono_literals;
using kit::MoreCommand;

class AppStateTest : public ::testing::Test, protected testing::TestApplication {
 protected:
  std::unique_ptr<testing::AppUnderTest> app = launch();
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

TEST_F(AppStateTest, AFirstLaunchStartsEmptyWithDefaultsAndNothingWatching) {
  EXPECT_EQ(app->settingsStore().settings(), AppSettings::defaults());
  EXPECT_TRUE(app->store().views().empty());
  EXPECT_FALSE(app->servicesStarted());
  EXPECT_FALSE(sessionFileExists());
  // Nobody has switched the Flow yet.
  EXPECT_TRUE(events("flow.mode").empty());
  EXPECT_FALSE(app->store().statusView().enabled);
}

TEST_F(AppStateTest, TheStoredLoginSwitchFollowsTheSystem) {
  for (bool enabledInSystem : {true, false}) {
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
    auto reloaded = SettingsStore({.defaults = world.desktop.defaults()});
    EXPECT_EQ(reloaded.settings().launchAtLogin, enabledInSystem);
  }
}

TEST_F(AppStateTest, ServicesStartOnce) {
  app->startServices();
  app->startServices();
  EXPECT_EQ(count("env.start"), 1);
  EXPECT_TRUE(app->servicesStarted());
}

TEST_F(AppStateTest, SettingsChangesReachTheEngineTheLoginItemAndTheSessionFile) {
  change([](AppSettings& s) { s.maxItems = 3; });
  EXPECT_EQ(app->store().engineSettings().max_items, 3u);

  change([](AppSettings& s) { s.excludedApplications = {"com.example.bank"}; });
  EXPECT_EQ(desktop.loginItem().registrations() + desktop.loginItem().unregistrations(), 0);
  EXPECT_FALSE(sessionFileExists());

  change([](AppSettings& s) { s.launchAtLogin = true; });
  EXPECT_EQ(desktop.loginItem().registrations(), 1);

  // Turned on with an empty Flow: nothing written, any file deleted.
  ASSERT_FALSE(desktop.files().createFolders(app->sessionStore().fileURL().parent_path(), 0700));
  ASSERT_FALSE(desktop.files().writeAtomically(app->sessionStore().fileURL(), "old", 0600));
  change([](AppSettings& s) { s.sessionRecoveryEnabled = true; });
  EXPECT_FALSE(sessionFileExists());

  change([](AppSettings& s) { s.sessionRecoveryEnabled = false; });
  copy(*app, "one");
  change([](AppSettings& s) { s.sessionRecoveryEnabled = true; });
  desktop.runUntilIdle();
  EXPECT_TRUE(sessionFileExists());

  change([](AppSettings& s) { s.sessionRecoveryEnabled = false; });
  EXPECT_FALSE(sessionFileExists());
}

TEST_F(AppStateTest, ExcludedApplicationsReachTheClipboardMonitor) {
  // What the monitor hands the Flow, as it journals each reading.
  const auto excludedFlags = [this] {
    std::vector<bool> flags;
    for (const auto& event : events("copy.observed")) flags.push_back(event.fields.at("excluded") == "true");
    return flags;
  };
  app->monitor()->start();
  desktop.workspace().launch({300, "com.example.bank", "Bank"});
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
  EXPECT_EQ(excludedFlags().size(), 2u);
}

TEST_F(AppStateTest, TheStartEventSaysThePasteboardAccessWhereTheSystemHasIt) {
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

TEST_F(AppStateTest, QuittingWithClearOnQuitEmptiesTheFlowAndDeletesTheFile) {
  change([](AppSettings& s) {
    s.sessionRecoveryEnabled = true;
    s.clearOnQuit = true;
  });
  copy(*app, "one");
  app->session().saveSoon();
  app->sessionStore().save();
  for (int run = 0; run < 2; ++run) {
    app->prepareForTermination();
    EXPECT_EQ(app->store().statusView().total, 0u);
    EXPECT_FALSE(sessionFileExists());
    EXPECT_FALSE(app->session().hasPendingSave());
  }
  desktop.advance(1s);
  EXPECT_FALSE(sessionFileExists());
}

TEST_F(AppStateTest, QuittingWithoutClearOnQuitKeepsTheFlowAndFlushesTheFile) {
  change([](AppSettings& s) {
    s.sessionRecoveryEnabled = true;
    s.clearOnQuit = false;
  });
  copy(*app, "one");
  app->session().saveSoon();
  app->prepareForTermination();
  EXPECT_TRUE(sessionFileExists());
  EXPECT_EQ(app->store().statusView().total, 1u);

  // The next launch finds it.
  auto later = launch();
  EXPECT_TRUE(later->store().restoreFrom(later->sessionStore()));
  EXPECT_EQ(later->store().statusView().total, 1u);
}

TEST_F(AppStateTest, TheStateEventNamesTierAndBlocker) {
  app->recordJournalState();
  const auto state = journal.tail(1).at(0);
  EXPECT_EQ(state.kind, "state");
  EXPECT_EQ(state.fields.at("tier"), "copyNext");
  EXPECT_EQ(state.fields.at("blocker"), "none");
  EXPECT_EQ(state.fields.at("version"), "1.0");
  EXPECT_EQ(state.fields.at("flow"), "false");
}

TEST_F(AppStateTest, DiagnosticsAreWrittenAndRevealedOrNoticed) {
  app->exportDiagnostics();
  const auto file = desktop.files().applicationSupport() / "Tavilune/journal.jsonl";
  ASSERT_TRUE(desktop.files().exists(file));
  const std::string text = std::get<std::string>(desktop.files().read(file));
  EXPECT_NE(text.find("\"kind\":\"state\""), std::string::npos);
  EXPECT_EQ(desktop.workspace().revealed(), std::vector<std::filesystem::path>{file});

  desktop.files().failNext(platform::sim::Files::Operation::write,
                           std::make_error_code(std::errc::no_space_on_device));
  app->exportDiagnostics();
  EXPECT_EQ(app->feedback().shown().value().at(Notice::Slot::command),
            Notice(Notice::diagnosticsNotSaved));
  EXPECT_EQ(desktop.workspace().revealed().size(), 1u);
}

TEST_F(AppStateTest, MoreCommandsRunAndAreJournalled) {
  app->run(MoreCommand::plainText, "menu");
  EXPECT_TRUE(app->store().plainText());
  app->run(MoreCommand::plainText, "menu");
  EXPECT_FALSE(app->store().plainText());
  std::vector<std::string> plain;
  for (const auto& e : events("flow.plainText")) plain.push_back(e.fields.at("on"));
  EXPECT_EQ(plain, (std::vector<std::string>{"true", "false"}));

  // Paste All from the background pastes into the application in front;
  // from our own menu it first goes back to the one used last.
  desktop.application().setActive(false);
  app->run(MoreCommand::pasteAll, "menu");
  EXPECT_EQ(app->feedback().shown().value().at(Notice::Slot::command), Notice(Notice::flowOff));
  desktop.application().setActive(true);
  app->run(MoreCommand::pasteAll, "menu");
  EXPECT_EQ(app->feedback().shown().value().at(Notice::Slot::command), Notice(Notice::noPasteTarget));
  const auto runs = events("more.run");
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs.back().fields, (kit::Journal::Fields{{"name", "pasteAll"}, {"by", "menu"}}));

  int opened = 0;
  app->connectShell({.openSettings = [&] { ++opened; }, .putBarBack = [] {}});
  app->run(MoreCommand::settings, "menu");
  EXPECT_EQ(opened, 1);
}

TEST_F(AppStateTest, QuitFromTheMenuRunsTheSequenceThenTerminates) {
  app->run(MoreCommand::quit, "menu");
  EXPECT_EQ(desktop.application().terminateRequests(), 1);
  desktop.runUntilIdle();
  EXPECT_EQ(desktop.application().exitStatus(), 0);
}

TEST_F(AppStateTest, ARefusedHotKeyIsJournalledAndSaidButNotRun) {
  app->runFromKey(MoreCommand::pasteAll);
  ASSERT_FALSE(events("key.refused").empty());
  const auto refused = events("key.refused").back();
  EXPECT_EQ(refused.kind, "key.refused");
  EXPECT_EQ(refused.fields.at("flow"), "false");
  EXPECT_EQ(refused.fields.at("waiting"), "0");
  EXPECT_EQ(refused.fields.at("busy"), "false");
  EXPECT_TRUE(events("more.run").empty());
  EXPECT_FALSE(app->feedback().shown().value().contains(Notice::Slot::command));
  ASSERT_TRUE(barNotice(*app).has_value());
  EXPECT_EQ(barNotice(*app)->title, "Paste All did not start");
  EXPECT_EQ(events("notif.refusal").size(), 1u);

  // With a copy waiting the key runs Paste All, which here lacks the right to paste.
  copy(*app, "one");
  app->runFromKey(MoreCommand::pasteAll);
  EXPECT_EQ(events("more.run").at(0).fields.at("by"), "key");
  EXPECT_EQ(app->feedback().shown().value().at(Notice::Slot::command),
            Notice(Notice::pasteNeedsAccessibility));
  EXPECT_EQ(app->store().statusView().pending, 1u);
}

TEST_F(AppStateTest, ShowingTheFlowWithFindingTogglesThePile) {
  auto& presenter = bar(*app);
  desktop.advance(10s);
  presenter.shownUntil = 100;
  app->showFlow(false);
  desktop.runUntilIdle();
  EXPECT_EQ(presenter.shownUntil, 100);  // never shortened
  EXPECT_EQ(presenter.pileState, PilePresenter::PileState::open);
  app->showFlow(true);  // open: the shortcut closes it
  EXPECT_EQ(presenter.pileState, PilePresenter::PileState::closing);
  app->showFlow(true);  // closing: the shortcut opens it again, finding
  desktop.runUntilIdle();
  EXPECT_TRUE(presenter.state().value().isFinding);
  std::vector<std::string> piles;
  for (const auto& event : journal.tail(kit::Journal::sharedCapacity)) {
    if (event.kind == "pile.open") piles.push_back("open " + event.fields.at("by"));
    if (event.kind == "pile.close") piles.push_back("close " + event.fields.at("reason"));
  }
  EXPECT_EQ(piles, (std::vector<std::string>{"open open", "close shortcut", "open shortcut"}));
  presenter.closePile("esc", false);
  presenter.shownUntil = 0;
  app->showFlow(false);
  EXPECT_DOUBLE_EQ(presenter.shownUntil, 14.0);
}

TEST_F(AppStateTest, AFileUnavailableNoticeIsPresented) {
  // Posted under the writer's own name, the one the application listens to.
  desktop.localNotifications().post(PasteboardWriter::fileUnavailable,
                                    {{"notice", Notice(Notice::fileKeptOffTheClipboard)}});
  desktop.localNotifications().post(PasteboardWriter::fileUnavailable, {{"notice", 7}});
  desktop.localNotifications().post(PasteboardWriter::fileUnavailable);
  desktop.runUntilIdle();
  EXPECT_EQ(app->feedback().shown().value().at(Notice::Slot::command),
            Notice(Notice::fileKeptOffTheClipboard));
}

}  // namespace
}  // namespace tavilune::app

namespace tavilune::app {
namespace {

TEST(AppStateWillChange, FollowsTheFeedbackAndTheEnvironment) {
  testing::TestApplication world;
  auto app = world.launch();
  std::vector<uint64_t> heard;
  auto watch = app->willChange().changes().sink(world.desktop.executor(),
                                                [&](uint64_t n) { heard.push_back(n); });
  app->feedback().present(Notice::nothingToPaste);
  world.desktop.runUntilIdle();
  ASSERT_FALSE(heard.empty());
  const std::size_t afterNotice = heard.size();
  world.desktop.system().setAccessibility(true);
  app->environment().refreshPermissions();
  world.desktop.runUntilIdle();
  EXPECT_GT(heard.size(), afterNotice);
}

}  // namespace
}  // namespace tavilune::app

namespace tavilune::app {
namespace {

TEST(AppStateSettleTime, IsTwoHundredMillisecondsUntilTheCoordinatorGivesIts) {
  testing::TestApplication world;
  auto app = world.launch();
  EXPECT_EQ(app->settleMs(), PasteCoordinator::defaultSettleMilliseconds);
  EXPECT_EQ(app->coordinator(), nullptr);
  app->startServices();
  ASSERT_NE(app->coordinator(), nullptr);
  EXPECT_EQ(app->settleMs(), app->coordinator()->settleMilliseconds());
  const auto first = app->coordinator();
  app->startServices();  // a second start makes no second coordinator
  EXPECT_EQ(app->coordinator(), first);
  app->prepareForTermination();
}

}  // namespace
}  // namespace tavilune::app

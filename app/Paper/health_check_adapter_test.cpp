// The health check over the whole application on the stepped desktop: what
// each world reads as rows and journals, publishing, the fixes and the report.
#include "app/Paper/health_check_adapter.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "app/testing/test_application.h"
#include "app/Paper/health_check_opener.h"
#include "app/Paper/paper_wiring.h"
#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace health_check_adapter_test {
namespace {

using Fields = kit::Journal::Fields;
constexpr int32_t kPasswords = 720;
constexpr uint32_t kOptionShiftCommand = 0x0800 | 0x0200 | 0x0100;  // the Carbon mask of ⌥⇧⌘

// `app` is empty until launch(), so a `before` function may change the desktop but must not touch
// the application; whatever needs it running is done after construction.
struct HealthWorld : testing::TestApplication {
  std::unique_ptr<testing::AppUnderTest> app;

  // Both keyboard permissions unless a world takes them away.
  explicit HealthWorld(const std::function<void(HealthWorld&)>& before = {}) {
    desktop.system().setAccessibility(true);
    desktop.system().setInputMonitoring(true);
    // Runs after the grants, so a world can take one back, and before launch, so a chord held
    // elsewhere is already refused when hotKeys().start() registers the keys.
    if (before) before(*this);
    app = launch();
    app->startServices();
    app->hotKeys().start();
    desktop.runUntilIdle();
  }
  HealthCheckOpener& opener() { return app->paper().healthCheck(); }
  // The guide's door calls, then the settings window's pane once it shows.
  std::vector<std::string> doorsUsed() {
    // The settings line, if there is one, comes last and is read from the window as it stands, not
    // from an event. A caller can therefore compare the list before and after one action and take
    // the tail.
    std::vector<std::string> used;
    for (const auto& opened : events("firstLaunch.open"))
      used.push_back("open " + opened.fields.at("opening") + " " + opened.fields.at("step"));
    const SettingsWindowController* settings = app->paper().settingsWindow();
    if (settings && settings->window()->isVisible())
      used.push_back("settings " + std::string(app->paper().settingsModel().pane().value().title()));
    return used;
  }
  HealthCheckAdapter& adapter() { return *opener().adapter(); }
  Fields lastCheck() const { return events("health.check").back().fields; }
};

// The fields of a check in a world where everything works, with the changes given.
Fields working(const Fields& changes) {
  // The tier is commandV, so Next is not among the keys, and watch is false without failing
  // because the Flow is off. An idle Yes fails nothing either: failing stays empty.
  Fields fields{{"by", "open"},
                {"tier", "commandV"},
                {"accessibility", "true"},
                {"inputMonitoring", "true"},
                {"pasteAccess", "asks"},
                {"flow", "false"},
                {"waiting", "0"},
                {"tap", "true"},
                {"tapSwitchedOff", "0"},
                {"secureInput", "none"},
                {"watch", "false"},
                {"keys", "the Flow=held,Yes=idle"},
                {"failing", ""}};
  for (const auto& [key, value] : changes) fields[key] = value;
  return fields;
}

// Writes each row as one line. A failing row with a fix reads "keys: 1 taken ✗ [Open Shortcuts…]";
// one that works and has no fix reads "keys: Registered".
std::vector<std::string> rowLine(const paper::HealthCheckState& state) {
  std::vector<std::string> out;
  for (const auto& row : state.rows) {
    out.push_back(row.id + ": " + row.state + (row.works ? "" : " ✗") + (row.fix ? " [" + *row.fix + "]" : ""));
  }
  return out;
}

TEST(HealthCheckAdapter, EachWorldReadsAsItsRowsAndJournalsItsFacts) {
  struct Case {
    const char* name;
    std::function<void(HealthWorld&)> before;
    std::function<void(HealthWorld&)> after;
    std::vector<std::string> rows;
    Fields fields;
  };
  // An unset key does not fail the keys row: in the two worlds outside commandV, Next is listed as
  // unset, yet the row still says Registered and failing names only keyboard and permissions.
  const Case cases[] = {
      {"nothing granted",
       [](HealthWorld& w) {
         w.desktop.system().setAccessibility(false);
         w.desktop.system().setInputMonitoring(false);
       },
       {},
       {"keyboard: ⌘V is the Mac’s ✗ [Check Permissions…]", "keys: Registered", "permissions: 2 missing ✗ [Check Permissions…]",
        "copies: Flow is off"},
       working({{"tier", "copyNext"},
                {"accessibility", "false"},
                {"inputMonitoring", "false"},
                {"tap", "false"},
                {"keys", "the Flow=held,Yes=idle,Next=unset"},
                {"failing", "keyboard,permissions"}})},
      {"secure input held by a named application",
       [](HealthWorld& w) {
         // The application is launched under the process number that then holds secure input,
         // which gives the check the name Passwords. With no holder's number, the next case
         // journals unnamed, while its rows read the same.
         w.desktop.workspace().launch({kPasswords, "com.example.passwords", "Passwords"});
         w.desktop.system().holdSecureInput(kPasswords);
       },
       {},
       {"keyboard: Protected ✗", "keys: Registered", "permissions: Allowed", "copies: Flow is off"},
       working({{"secureInput", "Passwords"}, {"failing", "keyboard"}})},
      {"secure input held by no known application",
       [](HealthWorld& w) { w.desktop.system().holdSecureInput(std::nullopt); },
       {},
       {"keyboard: Protected ✗", "keys: Registered", "permissions: Allowed", "copies: Flow is off"},
       working({{"secureInput", "unnamed"}, {"failing", "keyboard"}})},
      {"the Flow on, its watch stopped",
       {},
       [](HealthWorld& w) {
         // The copy is taken in before the watch stops, leaving flow=true and waiting=1. The watch
         // field is false here as in the other cases; the copies row fails only now because the
         // Flow is on.
         testing::TestApplication::copy(*w.app, "one");
         w.app->monitor()->stop();
       },
       {"keyboard: Ready", "keys: Registered", "permissions: Allowed", "copies: Not watched ✗"},
       working({{"flow", "true"}, {"waiting", "1"}, {"failing", "copies"}})},
      {"the Flow's key held by another application",
       [](HealthWorld& w) { w.desktop.hotKeys().holdElsewhere(3, kOptionShiftCommand); },
       {},
       {"keyboard: Ready", "keys: 1 taken ✗ [Open Shortcuts…]", "permissions: Allowed", "copies: Flow is off"},
       working({{"keys", "the Flow=taken,Yes=idle"}, {"failing", "keys"}})},
      {"only Accessibility: three keys, Next unset",
       [](HealthWorld& w) { w.desktop.system().setInputMonitoring(false); },
       {},
       {"keyboard: ⌘V is the Mac’s ✗ [Check Permissions…]", "keys: Registered", "permissions: 1 missing ✗ [Check Permissions…]",
        "copies: Flow is off"},
       working({{"tier", "nextPastes"},
                {"inputMonitoring", "false"},
                {"tap", "false"},
                {"keys", "the Flow=held,Yes=idle,Next=unset"},
                {"failing", "keyboard,permissions"}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HealthWorld w(c.before);
    if (c.after) c.after(w);
    w.app->paper().openHealthCheck();
    // The check run on coming to the front is posted, so it happens only once the desktop is run;
    // tests that skip this step see the opening's check alone.
    w.desktop.runUntilIdle();
    EXPECT_EQ(rowLine(w.adapter().state().value()), c.rows);
    // Opened, then run again as showing it brought Tavilune to the front.
    const auto checks = w.events("health.check");
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[0].fields, c.fields);
    EXPECT_EQ(checks[1].fields.at("by"), "front");
  }
}

TEST(HealthCheckAdapter, TheKeysByStoredChordAndRegistration) {
  HealthWorld w;
  // Yes is stored but held only while a proposal shows; the Flow's key is held.
  auto keys = w.opener().facts().keys;
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0], (kit::HealthKey{"the Flow", "⌥⇧⌘F", kit::HealthKey::State::held}));
  EXPECT_EQ(keys[1].purpose, "Yes");
  EXPECT_EQ(keys[1].state, kit::HealthKey::State::idle);
  // The flag is set first and apply() then registers by it: with a proposal showing and the chord
  // free, Yes moves from idle to held.
  w.app->hotKeys().center().proposalIsShown = true;
  w.app->hotKeys().center().apply(false);
  EXPECT_EQ(w.opener().facts().keys[1].state, kit::HealthKey::State::held);
  // Refused when a proposal asked for it: taken.
  w.app->hotKeys().center().proposalIsShown = false;
  // Yes lets its chord go before another application takes it, so the next apply() must register
  // it anew and is refused.
  w.app->hotKeys().center().apply(false);
  w.desktop.hotKeys().holdElsewhere(36, 0x0800 | 0x0100);  // ⌥⌘↩
  w.app->hotKeys().center().proposalIsShown = true;
  w.app->hotKeys().center().apply(false);
  EXPECT_EQ(w.opener().facts().keys[1].state, kit::HealthKey::State::taken);
  // facts() reads the settings anew each time, and a missing chord is looked at before the refused
  // keys: Yes reads unset, with no chord text, though it was taken a moment ago.
  AppSettings unset = w.app->settingsStore().settings();
  unset.chords[ShortcutCommand::yes] = std::nullopt;
  w.app->settingsStore().setSettings(unset);
  EXPECT_EQ(w.opener().facts().keys[1], (kit::HealthKey{"Yes", std::nullopt, kit::HealthKey::State::unset}));
}

TEST(HealthCheckAdapter, SwitchOffsAreCountedSinceLaunchNotFoundInTheJournal) {
  HealthWorld w;
  auto& keys = w.desktop.keyEvents();
  keys.disableTaps(platform::EventType::tapDisabledByTimeout);
  // The wait runs the desktop until no key event is in flight; the count could otherwise be read
  // before the switch-off reached the application.
  keys.waitUntil([&] { return keys.inFlight() == 0; }, [&] { w.desktop.runUntilIdle(); });
  w.desktop.runUntilIdle();
  // Another switched off long ago, its journal event long pushed out.
  w.app->coordinator()->tapWasSwitchedOff("found");
  keys.disableTaps(platform::EventType::tapDisabledByUserInput);
  keys.waitUntil([&] { return keys.inFlight() == 0; }, [&] { w.desktop.runUntilIdle(); });
  w.desktop.runUntilIdle();
  for (int i = 0; i < 5000; ++i) w.journal.record("clipboard.read", {{"n", i}});
  // One timeout, one told to the coordinator directly and one by user input: 1 + 1 + 1 = 3.
  EXPECT_EQ(w.opener().facts().tapSwitchedOff, 3);
  w.app->paper().openHealthCheck();
  EXPECT_EQ(w.lastCheck().at("tapSwitchedOff"), "3");
}

TEST(HealthCheckAdapter, UnchangedRunsPublishOnceAndJournalEachTime) {
  HealthWorld w;
  w.app->paper().openHealthCheck();
  int published = 0;
  // Connected after the opening, so only later changes count; the subscription is kept in a
  // variable because dropping it would end the watch.
  auto watch = w.adapter().state().changes().connect([&](const auto&) { ++published; });
  w.adapter().send(paper::HealthCheckIntents::RunAgain{});
  w.adapter().send(paper::HealthCheckIntents::RunAgain{});
  EXPECT_EQ(published, 0);
  // The change reaches the next run because facts() refreshes the permissions before reading them.
  // That run publishes; the one after reads the same and does not, so the count stops at 1.
  w.desktop.system().setInputMonitoring(false);
  w.adapter().send(paper::HealthCheckIntents::RunAgain{});
  w.adapter().send(paper::HealthCheckIntents::RunAgain{});
  EXPECT_EQ(published, 1);
  const auto checks = w.events("health.check");
  // One opening, two unchanged runs and two after the change: 1 + 2 + 2 = 5. The desktop is not
  // run here, so no check by front is among them.
  ASSERT_EQ(checks.size(), 5u);
  EXPECT_EQ(checks[0].fields.at("by"), "open");
  EXPECT_EQ(checks[4].fields.at("by"), "runAgain");
  EXPECT_EQ(checks[4].fields.at("inputMonitoring"), "false");
}

TEST(HealthCheckAdapter, AFixOpensItsDoorAndJournalsIt) {
  struct Case {
    std::string id;
    std::vector<std::string> calls;  // the doors used, after the opening
    std::optional<Fields> journalled;
  };
  const Case cases[] = {
      {"permissions", {"open reopened permissions"}, Fields{{"row", "permissions"}, {"fix", "checkPermissions"}}},
      {"keys", {"settings Shortcuts"}, Fields{{"row", "keys"}, {"fix", "openShortcuts"}}},
      {"copies", {}, std::nullopt},  // a row without a fix
      {"nowhere", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Leaves one permission missing and the Flow's key taken, so the permissions and keys rows
    // both offer a fix in the same world.
    HealthWorld w([](HealthWorld& w) {
      w.desktop.system().setInputMonitoring(false);
      w.desktop.hotKeys().holdElsewhere(3, kOptionShiftCommand);
    });
    w.app->paper().openHealthCheck();
    const auto before = w.doorsUsed().size();
    w.adapter().send(paper::HealthCheckIntents::Fix{c.id});
    const auto lines = w.doorsUsed();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()), c.calls);
    const auto fixes = w.events("health.fix");
    // A fix that opens nothing must journal nothing: with no event the result is nullopt, as
    // expected for the row without a fix and the unknown id.
    EXPECT_EQ(fixes.empty() ? std::nullopt : std::optional<Fields>(fixes.back().fields), c.journalled);
    EXPECT_EQ(w.events("health.check").size(), 1u) << "a fix runs no check";
  }
}

TEST(HealthCheckAdapter, ShowReportJournalsTheCheckBeforeTheReportIsWritten) {
  HealthWorld w;
  w.app->paper().openHealthCheck();
  w.adapter().send(paper::HealthCheckIntents::ShowReport{});
  const auto file = w.desktop.files().applicationSupport() / AppState::journalFile;
  // Read straight after the intent, with no turn of the desktop between, so check and report must
  // both be in the file by the time send() returns.
  const auto written = w.desktop.files().read(file);
  ASSERT_TRUE(std::holds_alternative<std::string>(written));
  const std::string& text = std::get<std::string>(written);
  EXPECT_NE(text.find("\"by\":\"report\""), std::string::npos) << text.substr(text.size() > 400 ? text.size() - 400 : 0);
  EXPECT_EQ(w.events("health.check").back().fields.at("by"), "report");
}

TEST(HealthCheckOpener, OneWindowWhileOpenRunAgainOnEachOpeningAndDroppedWhenClosed) {
  // The Flow's key was refused at launch; its holder has let go since.
  HealthWorld w([](HealthWorld& w) { w.desktop.hotKeys().holdElsewhere(3, kOptionShiftCommand); });
  w.desktop.hotKeys().releaseElsewhere(3, kOptionShiftCommand);
  w.app->paper().openHealthCheck();
  w.desktop.runUntilIdle();
  EXPECT_EQ(w.events("health.check").front().fields.at("keys"), "the Flow=held,Yes=idle") << "refused keys are tried again";
  HealthCheckAdapter* first = w.opener().adapter();
  auto window = w.desktop.ourWindows().named(HealthCheckOpener::title);
  ASSERT_TRUE(window && window->isVisible());
  // The application is already in front, so this second opening adds one check, by open, and no
  // further one by front.
  w.app->paper().openHealthCheck();
  w.desktop.runUntilIdle();
  EXPECT_EQ(w.opener().adapter(), first);
  std::vector<std::string> by;
  for (const auto& e : w.events("health.check")) by.push_back(e.fields.at("by"));
  EXPECT_EQ(by, (std::vector<std::string>{"open", "front", "open"}));

  ASSERT_TRUE(window->clickCloseButton());
  w.desktop.runUntilIdle();
  EXPECT_EQ(w.opener().adapter(), nullptr);
  EXPECT_EQ(w.opener().window(), nullptr);
  // Back in front with the window closed: no check.
  w.desktop.workspace().activate(w.desktop.workspace().ownPid());
  w.desktop.runUntilIdle();
  EXPECT_EQ(w.events("health.check").size(), 3u);
  w.app->paper().openHealthCheck();
  w.desktop.runUntilIdle();
  ASSERT_NE(w.opener().adapter(), nullptr);
  // The three checks of the closed window stay in the journal, so the new opening's is the fourth,
  // at index 3.
  EXPECT_EQ(w.events("health.check").at(3).fields.at("by"), "open");
}

}  // namespace
}  // namespace health_check_adapter_test
}  // namespace tavilune::app

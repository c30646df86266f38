// The environment model on virtual time: the permission and capability polls,
// the coordinator following the permissions, the published blocker and its
// journal events, and the history of front applications.
#include "app/Features/environment_model.h"

#include <gtest/gtest.h>

#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace {

using namespace std::chrono_literals;
using Blocker = EnvironmentModel::Blocker;
using kit::Tier;

// Runs EnvironmentModel against a simulated desktop whose time moves when a test advances it, so
// poll times can be checked to the millisecond. The fixture's needs and connections read and write
// its own fields, FakeCoordinator counts starts, stops and tap readings, and newEvents hands out
// each journal event once. A typical test sets the permissions, builds and refreshes a model,
// advances time and compares those records. The functions given to the model point back into the
// fixture, so a model must not outlive it.
struct FakeCoordinator {
  struct KeyTap {
    bool isRunning = false;
    bool isEnabled = false;
  };
  int starts = 0;
  int stops = 0;
  int tapReadings = 0;
  std::optional<KeyTap> tap;
  // Whether a tap made by start comes up enabled; a tap that already exists is not touched by it.
  bool tapEnabled = true;

  // The functions hold this fake's address, so it must stay in place while a model uses them.
  // Assigning a fresh value to it keeps them valid.
  EnvironmentModel::Coordinator port() {
    return {.start =
                [this] {
                  ++starts;
                  // An existing tap is kept as it is, so the start that comes with every granted
                  // poll does not switch a disabled tap back on.
                  if (!tap) tap = KeyTap{true, tapEnabled};
                },
            .stop =
                [this] {
                  ++stops;
                  tap.reset();
                },
            .tapIsOn =
                [this] {
                  // Counted even when there is no tap, so tests can check how often the model
                  // asked and not just what it heard.
                  ++tapReadings;
                  return tap && tap->isRunning && tap->isEnabled;
                },
            .settleMilliseconds = [] { return 200; }};
  }
};

// The members are public because the death test's lambdas reach them through a reference to this
// base class, which protected access would not allow from a derived test.
class EnvironmentModelTest : public ::testing::Test {
 public:
  EnvironmentModelTest() {
    workspace.launch({100, "com.example.mail", "Mail"});
    workspace.launch({200, "com.example.bank", "Bank"});
    // Mail is in front and the desktop idle before a test builds its model, so the application
    // history starts from Mail.
    workspace.activate(100);
    desktop.runUntilIdle();
  }

  EnvironmentModel::Needs needs() {
    // Both functions read the fields at each call: a test changes flowOn or pending and the next
    // poll sees it, with no call to the model.
    return {
        .store = {.isEnabled = [this] { return flowOn; }, .pending = [this] { return pending; }},
        .keyboardNotice = [this](std::optional<Blocker> shown) { notice = shown; },
        .probe = SystemProbe::live(system, workspace, focused, nullptr),
        .executor = desktop.executor(),
        .workspace = workspace,
        .system = system,
        .permissions = permissions,
        .journal = journal};
  }

  EnvironmentModel::Connections connections() {
    return {.onPermissionsLost = [this] { ++permissionsLost; },
            .onTierChange = [this](Tier from, Tier to) { tierChanges.emplace_back(from, to); },
            .keysAnnounceCopies = [this](bool announce) { keysAnnounce = announce; }};
  }

  std::unique_ptr<EnvironmentModel> makeModel() {
    auto model = std::make_unique<EnvironmentModel>(needs());
    model->connect(connections());
    return model;
  }

  static const EnvironmentModel::State& state(const std::unique_ptr<EnvironmentModel>& model) {
    return model->state().value();
  }

  // Events journalled since the last call, as "kind field=value ...".
  std::vector<std::string> newEvents() {
    std::vector<std::string> lines;
    for (const auto& event : journal.tail(4000)) {
      // nextSeq is one past the last event handed out: after an event with seq 7 it is 8, and the
      // next call skips everything up to 7. Tests also call newEvents and drop the result to clear
      // what the set-up journalled.
      if (event.seq < nextSeq) continue;
      std::string line = event.kind;
      for (const auto& [name, value] : event.fields) line += " " + name + "=" + value;
      lines.push_back(line);
      nextSeq = event.seq + 1;
    }
    return lines;
  }

  // Changes the simulated system alone; a model learns of it at its next permission reading.
  void grant(bool accessibility, bool inputMonitoring) {
    system.setAccessibility(accessibility);
    system.setInputMonitoring(inputMonitoring);
  }

  // Must stay the first member: the references and services below are initialised from it in
  // declaration order, and are destroyed before it.
  platform::sim::Desktop desktop;
  platform::sim::System& system = desktop.system();
  platform::sim::Workspace& workspace = desktop.workspace();
  platform::sim::Accessibility& accessibility = desktop.accessibility();
  kit::KeyBudget keyBudget{desktop.clock(), [] { return true; }};
  FocusedElement focused{accessibility, desktop.clock(), workspace, keyBudget};
  PermissionManager permissions{workspace};
  kit::Journal journal{4000, [this] { return desktop.clock().uptimeNanoseconds(); }};
  uint64_t nextSeq = 0;
  bool flowOn = false;
  int64_t pending = 0;
  std::optional<Blocker> notice;
  int permissionsLost = 0;
  std::vector<std::pair<Tier, Tier>> tierChanges;
  // Empty until the model first calls the switch, so "never told" differs from "told false".
  std::optional<bool> keysAnnounce;
  FakeCoordinator coordinator;
};

// Accessibility without Input Monitoring gives the middle tier, nextPastes. The ten seconds would
// cover five permission polls, but construction starts no timer, so the journal stays empty.
TEST_F(EnvironmentModelTest, StartsFromOneReadingWithoutPollingOrJournalling) {
  grant(true, false);
  auto model = makeModel();
  EXPECT_TRUE(state(model).accessibilityGranted);
  EXPECT_FALSE(state(model).inputMonitoringGranted);
  EXPECT_EQ(state(model).tier, Tier::nextPastes);
  EXPECT_FALSE(state(model).blocker);
  EXPECT_FALSE(model->isWatchingPermissions());
  EXPECT_FALSE(model->lessonTakesPastes());
  desktop.advance(10s);
  EXPECT_TRUE(newEvents().empty());
}

TEST_F(EnvironmentModelTest, PollsEveryTwoSecondsAndStartsTheCoordinatorWhenBothAreGranted) {
  auto model = makeModel();
  model->attachCoordinator(coordinator.port());
  int published = 0;
  // Connected after construction, so the starting state is not counted, only later changes.
  auto counting = model->state().changes().connect(
      [&](const EnvironmentModel::State&) { ++published; });
  model->refreshPermissions();
  model->startWatchingPermissions();
  EXPECT_EQ(published, 0);  // nothing granted: the state it started with
  // A missing permission is told, and the coordinator stopped, on a reading that changed nothing
  // as well.
  EXPECT_EQ(permissionsLost, 1);
  EXPECT_EQ(coordinator.stops, 1);

  grant(true, true);
  // The timer started at 0 ms, so its first firing is at 2,000 ms: 1,999 ms must still show the
  // old tier and one more millisecond the new one.
  desktop.advance(1999ms);
  EXPECT_EQ(state(model).tier, Tier::copyNext);  // not yet polled
  desktop.advance(1ms);
  EXPECT_EQ(state(model).tier, Tier::commandV);
  EXPECT_EQ(coordinator.starts, 1);
  EXPECT_EQ(keysAnnounce, true);
  EXPECT_EQ(tierChanges, (std::vector<std::pair<Tier, Tier>>{{Tier::copyNext, Tier::commandV}}));
  EXPECT_EQ(newEvents(),
            (std::vector<std::string>{
                "env.permissions accessibility=true inputMonitoring=true tier=commandV",
                "env.tier flow=false from=copyNext pending=0 to=commandV"}));

  // A poll where nothing changed publishes nothing and journals nothing.
  desktop.advance(2s);
  EXPECT_EQ(published, 1);
  EXPECT_EQ(coordinator.starts, 2);  // asked again; the coordinator ignores it while its tap runs
  EXPECT_TRUE(newEvents().empty());
  EXPECT_EQ(tierChanges.size(), 1u);

  model->stopWatching();
  desktop.advance(10s);
  EXPECT_EQ(published, 1);
}

// On the test's clock the tap fails at 0 ms and is noticed at 500, Input Monitoring goes at 500
// and is noticed at 2,000, and it returns at 4,700 and is noticed at 6,000.
TEST_F(EnvironmentModelTest, PermissionLostAndRegainedBetweenPolls) {
  grant(true, true);
  flowOn = true;
  pending = 3;
  auto model = makeModel();
  model->attachCoordinator(coordinator.port());
  model->refreshPermissions();
  model->startWatchingPermissions();
  ASSERT_TRUE(coordinator.tap);
  newEvents();

  // The tap goes down: the capability poll publishes it within half a second.
  coordinator.tap->isEnabled = false;
  desktop.advance(500ms);
  EXPECT_EQ(state(model).blocker, (Blocker{Blocker::tapDown, {}}));
  EXPECT_EQ(notice, (Blocker{Blocker::tapDown, {}}));
  EXPECT_EQ(newEvents(), (std::vector<std::string>{"env.blocker code=tapDown"}));

  // The capability firings at 1,000 and 1,500 ms do not read permissions and find the same
  // blocker, so nothing is journalled until the permission poll at 2,000 ms.
  system.setInputMonitoring(false);
  desktop.advance(1500ms);  // the next permission poll
  EXPECT_EQ(
      newEvents(),
      (std::vector<std::string>{
          "env.permissions accessibility=true inputMonitoring=false tier=nextPastes",
          "env.tier flow=true from=commandV pending=3 to=nextPastes", "env.blocker code=none"}));
  // One poll does all of this: it stops the coordinator, tells the features, then reads the tap
  // that is now gone and lifts the blocker, which does not apply in the lower tier.
  EXPECT_EQ(coordinator.stops, 1);
  EXPECT_FALSE(coordinator.tap);
  EXPECT_EQ(permissionsLost, 1);
  EXPECT_EQ(tierChanges.back(), std::make_pair(Tier(Tier::commandV), Tier(Tier::nextPastes)));
  EXPECT_FALSE(state(model).blocker);
  EXPECT_FALSE(notice);
  EXPECT_EQ(keysAnnounce, false);

  // Still missing: every poll stops the coordinator and tells the features again.
  desktop.advance(2s);
  EXPECT_EQ(permissionsLost, 2);
  EXPECT_EQ(coordinator.stops, 2);
  EXPECT_TRUE(newEvents().empty());

  // Granted again mid-interval: the next poll notices and starts the tap.
  desktop.advance(700ms);
  system.setInputMonitoring(true);
  desktop.advance(1300ms);
  EXPECT_EQ(state(model).tier, Tier::commandV);
  // One start from the first refresh and one at 6,000 ms; the polls at 2,000 and 4,000 ms stopped
  // the coordinator instead.
  EXPECT_EQ(coordinator.starts, 2);
  ASSERT_TRUE(coordinator.tap);
  // The stop discarded the disabled tap, so this start made a new, enabled one. It was read after
  // the start, so no tapDown appears in between.
  EXPECT_FALSE(state(model).blocker);
  EXPECT_EQ(newEvents(),
            (std::vector<std::string>{
                "env.permissions accessibility=true inputMonitoring=true tier=commandV",
                "env.tier flow=true from=nextPastes pending=3 to=commandV"}));
}

// Losing Accessibility drops the tier to copyNext even with Input Monitoring still granted. No
// blocker was up, so no "code=none" event may follow.
TEST_F(EnvironmentModelTest, LosingAPermissionWithoutABlockerJournalsNoBlocker) {
  grant(true, true);
  auto model = makeModel();
  model->attachCoordinator(coordinator.port());
  model->refreshPermissions();
  newEvents();
  system.setAccessibility(false);
  model->refreshPermissions();
  EXPECT_EQ(newEvents(),
            (std::vector<std::string>{
                "env.permissions accessibility=false inputMonitoring=true tier=copyNext",
                "env.tier flow=false from=commandV pending=0 to=copyNext"}));
}

TEST_F(EnvironmentModelTest, CapabilityPollFollowsTheFlowAndSecureInput) {
  grant(true, true);
  auto model = makeModel();
  model->attachCoordinator(coordinator.port());
  model->refreshPermissions();
  EXPECT_FALSE(model->isWatchingCapabilities());
  newEvents();

  // Secure input is not even asked about while the Flow is off.
  system.holdSecureInput(200);
  model->refreshCapabilities();
  EXPECT_FALSE(state(model).blocker);

  flowOn = true;
  // Changing flowOn does not reach the model by itself; this look reads it and starts the poll.
  model->refreshCapabilities();
  EXPECT_TRUE(model->isWatchingCapabilities());  // created at once
  EXPECT_EQ(state(model).blocker, Blocker::heldBy("Bank"));
  EXPECT_EQ(notice, Blocker::heldBy("Bank"));
  EXPECT_EQ(newEvents(), (std::vector<std::string>{"env.blocker code=secureInput"}));

  // Same holder: nothing new. Another holder: journalled again.
  desktop.advance(500ms);
  EXPECT_TRUE(newEvents().empty());
  // Still held, but with no application to name. The blocker differs from Bank's, so it is
  // journalled again although the line, which carries just the code, reads the same.
  system.holdSecureInput(std::nullopt);
  desktop.advance(500ms);
  EXPECT_EQ(state(model).blocker, Blocker::heldBy(""));
  EXPECT_EQ(newEvents(), (std::vector<std::string>{"env.blocker code=secureInput"}));

  system.releaseSecureInput();
  desktop.advance(499ms);
  EXPECT_TRUE(state(model).blocker);
  desktop.advance(1ms);
  EXPECT_FALSE(state(model).blocker);
  EXPECT_FALSE(notice);
  EXPECT_EQ(newEvents(), (std::vector<std::string>{"env.blocker code=none"}));

  flowOn = false;
  // The poll ends itself: its next firing reads that the Flow is off and drops the timer, so the
  // later hold goes unseen.
  desktop.advance(500ms);
  EXPECT_FALSE(model->isWatchingCapabilities());
  system.holdSecureInput(200);
  desktop.advance(5s);
  EXPECT_TRUE(newEvents().empty());
}

TEST_F(EnvironmentModelTest, AWakeUpBothPollsShareLooksAtTheCapabilitiesOnce) {
  grant(true, true);
  auto counted = needs();
  int looks = 0;
  // The capture copies the original query before the assignment replaces it; asking through
  // counted.probe inside the lambda would make it call itself. The query runs just while the Flow
  // is on, so looks counts capability looks from then on.
  counted.probe.secureInputHolder = [&looks, ask = counted.probe.secureInputHolder] {
    ++looks;
    return ask();
  };
  EnvironmentModel model(std::move(counted));
  model.connect(connections());
  model.attachCoordinator(coordinator.port());
  model.refreshPermissions();
  model.startWatchingPermissions();
  flowOn = true;
  model.refreshCapabilities();  // the capability poll's beat falls on the permission poll's
  ASSERT_EQ(looks, 1);

  // Four capability firings and one permission poll, the last two due together.
  desktop.advance(2s);
  // Firings come due at 500, 1,000, 1,500 and 2,000 ms. At 2,000 the permission poll looks first
  // and the capability firing finds that look recent enough; without that check the count would be
  // 1 + 5.
  EXPECT_EQ(looks, 1 + 4);
  EXPECT_EQ(coordinator.starts, 2);
  EXPECT_EQ(keysAnnounce, true);

  // A look of its own still sees what changed since.
  system.holdSecureInput(200);
  desktop.advance(500ms);
  // The firing at 2,500 ms is due after the last look at 2,000, so it looks for itself.
  EXPECT_EQ(looks, 1 + 5);
  EXPECT_EQ(model.state().value().blocker, Blocker::heldBy("Bank"));
  EXPECT_EQ(newEvents().back(), "env.blocker code=secureInput");
}

// The copy watch and the capabilities both need the tap as the poll left it,
// after the coordinator started or stopped it; one reading serves them.
TEST_F(EnvironmentModelTest, APermissionPollReadsTheTapOnceAfterTheCoordinatorMoved) {
  // tapBefore is the tap as the coordinator has it before the poll; announce and blocker are what
  // the model must conclude once the coordinator has moved.
  struct Case {
    const char* name;
    bool inputMonitoring;
    std::optional<FakeCoordinator::KeyTap> tapBefore;
    bool announce;
    std::optional<Blocker> blocker;
  };
  const Case cases[] = {
      {"granted: the coordinator starts its tap first", true, std::nullopt, true, std::nullopt},
      {"granted, the tap switched off", true, FakeCoordinator::KeyTap{true, false}, false,
       Blocker{Blocker::tapDown, {}}},
      {"Input Monitoring gone: the coordinator stops its tap first", false, FakeCoordinator::KeyTap{true, true},
       false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grant(true, c.inputMonitoring);
    flowOn = true;
    // Clears the counters and the tap between cases. The model of the case before is already
    // destroyed, so none of its timers can add to the counts.
    coordinator = {};
    coordinator.tap = c.tapBefore;
    auto model = makeModel();
    model->attachCoordinator(coordinator.port());
    model->refreshPermissions();
    // The copy watch asks after the start or stop and the capability look reuses the answer. A
    // reading kept from before the move would give the first and last cases the wrong result.
    EXPECT_EQ(coordinator.tapReadings, 1);
    EXPECT_EQ(keysAnnounce, c.announce);
    EXPECT_EQ(state(model).blocker, c.blocker);
  }
}

// The same missing tap is no blocker in nextPastes but is one in commandV, and leaving commandV
// takes both the blocker and its notice away.
TEST_F(EnvironmentModelTest, BlockerOnlyInTheTierThatAnswersCommandV) {
  grant(true, false);
  flowOn = true;
  auto model = makeModel();
  model->refreshPermissions();  // no coordinator, so no tap
  EXPECT_EQ(state(model).tier, Tier::nextPastes);
  EXPECT_FALSE(model->isTapRunning());
  EXPECT_FALSE(state(model).blocker);

  // An accessibility blocker removes the keyboard notice a tap blocker put up.
  grant(true, true);
  model->overrideKeyTapIsRunning([] { return false; });
  model->refreshPermissions();
  EXPECT_EQ(state(model).blocker, (Blocker{Blocker::tapDown, {}}));
  EXPECT_TRUE(notice);
  // The tier only changes on a poll, so lose Accessibility the way a poll sees it.
  system.setAccessibility(false);
  model->refreshPermissions();
  EXPECT_FALSE(state(model).blocker);
  EXPECT_FALSE(notice);
}

TEST_F(EnvironmentModelTest, TapCountsAsRunningOnlyWhenRunningAndEnabledUnlessOverridden) {
  auto model = makeModel();
  EXPECT_FALSE(model->isTapRunning());
  model->attachCoordinator(coordinator.port());
  EXPECT_FALSE(model->isTapRunning());  // no tap yet
  // The next start then makes a tap that runs but is not enabled, which must not count as running.
  coordinator.tapEnabled = false;
  model->coordinator()->start();
  EXPECT_FALSE(model->isTapRunning());  // running but switched off
  coordinator.tap->isEnabled = true;
  EXPECT_TRUE(model->isTapRunning());
  // The coordinator's tap is on at this point, so a "no" can come from the override alone.
  model->overrideKeyTapIsRunning([] { return false; });
  EXPECT_FALSE(model->isTapRunning());
}

TEST_F(EnvironmentModelTest, FrontApplicationHistoryKeepsTheFiveLatestOtherApplications) {
  workspace.launch({300, "com.example.notes", "Notes"});
  workspace.launch({301, std::nullopt, "Unnamed"});
  for (int i = 0; i < 4; ++i) {
    workspace.launch({400 + i, "com.example.app" + std::to_string(i), "App"});
  }
  auto model = makeModel();
  auto bundles = [&] {
    std::vector<std::optional<std::string>> ids;
    for (const auto& app : state(model).recentApps) ids.push_back(app.bundleID);
    return ids;
  };
  using Ids = std::vector<std::optional<std::string>>;
  EXPECT_EQ(bundles(), (Ids{"com.example.mail"}));  // seeded from the front application

  workspace.activate(300);
  // Neither the application's own activation nor one that names no application may enter the
  // history.
  workspace.activate(workspace.ownPid());
  workspace.notifyActivationWithoutApplication();
  // Mail is already in the history: it moves to the end instead of appearing twice.
  workspace.activate(100);
  desktop.runUntilIdle();
  EXPECT_EQ(bundles(), (Ids{"com.example.notes", "com.example.mail"}));

  workspace.activate(301);
  // Seven distinct applications have now been in front: Notes, Mail, the unnamed one and four
  // more. With five kept, Notes and Mail fall out.
  for (int i = 0; i < 4; ++i) workspace.activate(400 + i);
  desktop.runUntilIdle();
  // A sixth distinct application pushes out the oldest; a missing identifier is one of them.
  EXPECT_EQ(bundles(), (Ids{std::nullopt, "com.example.app0", "com.example.app1",
                            "com.example.app2", "com.example.app3"}));
  EXPECT_EQ(model->lastActiveApp()->pid, 403);
}

// The starting reading leaves out the application itself just as later activations do, so the
// history may be empty and lastActiveApp must answer none.
TEST_F(EnvironmentModelTest, OwnApplicationInFrontSeedsNothing) {
  workspace.activate(workspace.ownPid());
  desktop.runUntilIdle();
  auto model = makeModel();
  EXPECT_TRUE(state(model).recentApps.empty());
  EXPECT_FALSE(model->lastActiveApp());
}

TEST_F(EnvironmentModelTest, OpeningAccessibilitySettingsPromptsOnlyWhenMissing) {
  auto model = makeModel();
  model->openAccessibilitySettings();
  EXPECT_EQ(system.accessibilityPrompts(), 1);
  grant(true, false);
  // The prompt is decided by the published state, not by a fresh reading, so without this refresh
  // the grant would go unnoticed and the second call would prompt again.
  model->refreshPermissions();
  model->openAccessibilitySettings();
  EXPECT_EQ(system.accessibilityPrompts(), 1);
  // Two entries: the pane opens on both calls, with the prompt or without.
  EXPECT_EQ(workspace.opened(),
            (std::vector<std::string>(2, std::string(PermissionManager::accessibilityAddress))));
}

// Both timers and the activation subscription are live when the scope ends, so the test covers all
// three. Each permission poll in the ten seconds would have raised permissionsLost, since
// Accessibility is gone.
TEST_F(EnvironmentModelTest, GoneModelIsNeitherPolledNorToldOfActivations) {
  grant(true, true);
  flowOn = true;
  {
    auto model = makeModel();
    model->refreshPermissions();
    model->startWatchingPermissions();
    EXPECT_TRUE(model->isWatchingCapabilities());
    newEvents();
  }
  const int lostBefore = permissionsLost;
  system.setAccessibility(false);
  workspace.activate(200);
  desktop.advance(10s);
  EXPECT_EQ(permissionsLost, lostBefore);
  EXPECT_TRUE(newEvents().empty());
}

using EnvironmentModelDeathTest = EnvironmentModelTest;

// googletest runs suites whose names end in DeathTest before the others; the alias gives the
// fixture such a name. Each case empties one function and hands it to the call that must reject
// it, before it is ever used.
TEST_F(EnvironmentModelDeathTest, MissingPieceStopsTheProcessWhenItIsGiven) {
  struct Case {
    const char* name;
    std::function<void(EnvironmentModelTest&)> build;
  } cases[] = {
      {"a need",
       [](EnvironmentModelTest& t) {
         auto needs = t.needs();
         needs.store.pending = nullptr;
         EnvironmentModel model(std::move(needs));
       }},
      {"a probe query",
       [](EnvironmentModelTest& t) {
         auto needs = t.needs();
         needs.probe.secureInputHolder = nullptr;
         EnvironmentModel model(std::move(needs));
       }},
      {"a connection",
       [](EnvironmentModelTest& t) {
         EnvironmentModel model(t.needs());
         auto connections = t.connections();
         connections.onTierChange = nullptr;
         model.connect(std::move(connections));
       }},
      {"part of the coordinator",
       [](EnvironmentModelTest& t) {
         // Built complete and connected, so attachCoordinator is the one call left that can stop
         // the process.
         auto model = t.makeModel();
         auto port = t.coordinator.port();
         port.settleMilliseconds = nullptr;
         model->attachCoordinator(std::move(port));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The statement runs in a child process, so what a case does to the fixture does not reach the
    // next one. The text is matched against what the child writes to its error output.
    EXPECT_DEATH(c.build(*this), "invariant broken");
  }
}

// Building a model without connections is allowed; the first refresh is where they become
// required. The pattern also asks for the name connections_, so another failed check would not
// pass for this one.
TEST_F(EnvironmentModelDeathTest, RefreshBeforeTheModelIsConnectedStopsTheProcess) {
  EnvironmentModel model(needs());
  EXPECT_DEATH(model.refreshPermissions(), "invariant broken.*connections_");
}

}  // namespace
}  // namespace tavilune::app

// The first-launch guide's adapter on the stepped desktop: the state it builds
// from the permissions, the Mac and the settings, the steps and doors each
// intent leads to, and what closing a first run and a reopened guide leaves.
#include "app/Paper/first_launch_adapter.h"

#include <gtest/gtest.h>

#include "app/Paper/testing/guide_world.h"

namespace tavilune::app {
namespace first_launch_adapter_test {
namespace {

using testing::GuideWorld;
using Fields = kit::Journal::Fields;
using paper::FirstLaunchStep;
using paper::PermissionKind;
using paper::PermissionStatus;
using Opening = FirstLaunchAdapter::Opening;
namespace I = paper::FirstLaunchIntents;

constexpr auto notAllowed = PermissionStatus::notAllowed;
constexpr auto still = PermissionStatus::stillNotAllowed;
constexpr auto allowed = PermissionStatus::allowed;

// Each row sets up a fresh world and goes through the same order: permissions, macOS number, paste
// reading and stored keys first, then the guide is opened, then the visits to System Settings. The
// expected columns are compared with the state after all of that. The rows differ in few facts at
// a time, so a failure named by the trace points at the fact that was misread.
TEST(FirstLaunchAdapter, StateFollowsThePermissionsTheMacAndTheSettings) {
  struct Case {
    const char* name;
    bool accessibility;
    bool inputMonitoring;
    // Panes opened from the guide before it comes back to the front. A permission visited this way
    // and still missing reads stillNotAllowed, while an unvisited one stays notAllowed: in "came
    // back without" Accessibility was visited and Input Monitoring was not. A permission that was
    // granted reads allowed even after a visit.
    std::vector<PermissionKind> cameBackFrom;
    // The number decides the first permission's name, "Accessibility" at 26 and "Device Control
    // and Data Access" at 27. It also matters to the paste status: the same undecided reading
    // gives none at 26 and notAllowed at 27.
    int macOS;
    kit::PasteAccessReading paste;
    bool nextStored;
    PermissionStatus deviceControl;
    PermissionStatus inputStatus;
    // None means the state carries no paste permission at all, which differs from notAllowed. At
    // 26 that is expected both for the undecided reading and for an allowed one; at 27 an allowed
    // reading is still shown as allowed.
    std::optional<PermissionStatus> pasteStatus;
    const char* firstName;
    const char* nextShown;
  };
  const kit::PasteAccessReading asks{kit::PasteAccess::asks, false};
  const kit::PasteAccessReading asksDecided{kit::PasteAccess::asks, true};
  // In the row that uses this reading the paste status is expected as stillNotAllowed, although
  // the paste pane is not among the panes that row visits.
  const kit::PasteAccessReading denied{kit::PasteAccess::denied, true};
  const kit::PasteAccessReading granted{kit::PasteAccess::allowed, true};
  for (const Case& c : {
           Case{"nothing, 26", false, false, {}, 26, asks, false, notAllowed, notAllowed, std::nullopt,
                "Accessibility", "⌥⇧⌘N"},
           Case{"nothing, 27", false, false, {}, 27, asks, false, notAllowed, notAllowed, notAllowed,
                "Device Control and Data Access", "⌥⇧⌘N"},
           Case{"came back without", false, false, {PermissionKind::deviceControl}, 26, asksDecided, false, still,
                notAllowed, notAllowed, "Accessibility", "⌥⇧⌘N"},
           Case{"came back, granted", true, false, {PermissionKind::deviceControl, PermissionKind::inputMonitoring},
                26, denied, false, allowed, still, still, "Accessibility", "⌥⇧⌘N"},
           Case{"all, 27", true, true, {}, 27, granted, true, allowed, allowed, allowed,
                "Device Control and Data Access", "⌥⌘B"},
           Case{"all, 26 allowed paste", true, true, {}, 26, granted, true, allowed, allowed, std::nullopt,
                "Accessibility", "⌥⌘B"},
       }) {
    SCOPED_TRACE(c.name);
    GuideWorld w;
    w.desktop.system().setAccessibility(c.accessibility);
    w.desktop.system().setInputMonitoring(c.inputMonitoring);
    // The switches are set on the simulated system first and then read into the environment model,
    // so the guide opens on this row's permissions.
    w.environment->refreshPermissions();
    w.macOS = c.macOS;
    w.paste = c.paste;
    if (c.nextStored) {
      AppSettings settings = w.settingsStore->settings();
      // Key code 11 with Option and Command is shown as ⌥⌘B. Rows without a stored chord expect
      // ⌥⇧⌘N instead, so the state has a Next key to show even when the settings hold none.
      settings.chords[ShortcutCommand::next] = StoredChord{11, StoredChord::option | StoredChord::command};
      w.settingsStore->setSettings(settings);
    }
    FirstLaunchAdapter& guide = w.open();
    for (PermissionKind kind : c.cameBackFrom) guide.send(I::OpenSystemSettings{kind});
    // Rows that opened no pane never report a return, which keeps their missing permissions at
    // notAllowed.
    if (!c.cameBackFrom.empty()) guide.cameBackToFront();
    const paper::FirstLaunchState& state = w.state();
    EXPECT_EQ(state.deviceControl, c.deviceControl);
    EXPECT_EQ(state.inputMonitoring, c.inputStatus);
    EXPECT_EQ(state.pasteFromOtherApps, c.pasteStatus);
    EXPECT_EQ(state.names.deviceControl, c.firstName);
    EXPECT_EQ(state.next.display(), c.nextShown);
    EXPECT_EQ(state.toggleFlow.display(), "⌥⇧⌘F");
    EXPECT_TRUE(state.openAtLogin);
    EXPECT_FALSE(state.isReopened);
    EXPECT_EQ(state.screenRecording, std::nullopt);
  }
}

TEST(FirstLaunchAdapter, AReopenedGuideShowsTheLoginItemAndScreenRecording) {
  for (const std::optional<bool> recording : {std::optional<bool>(), std::optional(true), std::optional(false)}) {
    GuideWorld w;
    // Set to off because a first run starts with the choice on: a reopened guide that ignored the
    // real login item would show true and fail here.
    w.loginItemOn = false;
    w.screenRecording = recording;
    w.open(Opening::reopened);
    EXPECT_TRUE(w.state().isReopened);
    EXPECT_FALSE(w.state().openAtLogin);
    // The outer test asks whether there is an answer, not what it is, so an answer of false
    // becomes notAllowed and no answer stays none.
    EXPECT_EQ(w.state().screenRecording,
              recording ? std::optional(*recording ? allowed : notAllowed) : std::nullopt);
  }
}

TEST(FirstLaunchAdapter, StateIsPublishedOnlyWhenItChanges) {
  GuideWorld w;
  w.open();
  int published = 0;
  // Counting starts after the guide is open, so whatever opening it publishes is left out of the
  // count.
  auto watch = w.guide->state().changes().connect([&](const paper::FirstLaunchState&) { ++published; });
  w.guide->refresh();
  // Letting a second pass gives work queued by the refresh a chance to run, so a late publication
  // would be counted too.
  w.pass(std::chrono::seconds(1));
  EXPECT_EQ(published, 0);
  w.send(I::SetTryItName{"Ada"});
  // Checked without running the queue: an intent changes the state before send returns, unlike the
  // settings change below.
  EXPECT_EQ(published, 1);
  EXPECT_EQ(w.state().tryIt.name, "Ada");
  // A change of the settings lands first; the state follows on a later turn.
  AppSettings settings = w.settingsStore->settings();
  settings.chords[ShortcutCommand::toggleFlow] = StoredChord{3, StoredChord::command};
  w.settingsStore->setSettings(settings);
  // Read before the queue runs, so the old chord must still show; after it has run, key code 3
  // with Command shows as ⌘F.
  EXPECT_EQ(w.state().toggleFlow.display(), "⌥⇧⌘F");
  w.desktop.runUntilIdle();
  EXPECT_EQ(w.state().toggleFlow.display(), "⌘F");
}

TEST(FirstLaunchAdapter, IntentsMoveTheStepsAndOpenTheDoors) {
  struct Case {
    const char* name;
    FirstLaunchStep from;
    bool copyWaits;
    paper::FirstLaunchIntent intent;
    FirstLaunchStep to;
    std::vector<std::string> doors;
    // The exact firstLaunch records in the order they were written; an empty list demands that the
    // intent wrote none, as for Back on the permissions step.
    std::vector<std::pair<std::string, Fields>> journalled;
  };
  // Builds the record expected for a change of step. The tier is the same in every row because no
  // row touches the permissions.
  const auto step = [](FirstLaunchStep s) {
    return std::pair<std::string, Fields>{"firstLaunch.step", {{"step", std::string(paper::stepName(s))}, {"tier", "commandV"}}};
  };
  for (const Case& c : std::vector<Case>{
           {"open a pane", FirstLaunchStep::permissions, false, I::OpenSystemSettings{PermissionKind::inputMonitoring},
            FirstLaunchStep::permissions, {"openSystemSettings inputMonitoring"},
            {{"firstLaunch.openSettings", {{"permission", "inputMonitoring"}}}}},
           {"screen recording", FirstLaunchStep::permissions, false, I::OpenScreenRecordingSettings{},
            FirstLaunchStep::permissions, {"openScreenRecording"},
            {{"firstLaunch.openSettings", {{"permission", "screenRecording"}}}}},
           {"let macOS ask", FirstLaunchStep::permissions, false, I::LetMacOSAsk{}, FirstLaunchStep::tryIt, {},
            {step(FirstLaunchStep::tryIt)}},
           {"copies wait", FirstLaunchStep::permissions, true, I::ContinueAfterPermissions{}, FirstLaunchStep::menuBar,
            {},
            {{"firstLaunch.tryIt", {{"ran", "false"}, {"reason", "copiesWait"}}}, step(FirstLaunchStep::menuBar)}},
           {"without ⌘V", FirstLaunchStep::permissions, false, I::ContinueWithoutCommandV{},
            FirstLaunchStep::withoutCommandV, {}, {step(FirstLaunchStep::withoutCommandV)}},
           {"limited", FirstLaunchStep::withoutCommandV, false, I::ContinueInLimitedMode{}, FirstLaunchStep::tryIt, {},
            {step(FirstLaunchStep::tryIt)}},
           {"back", FirstLaunchStep::menuBar, false, I::Back{}, FirstLaunchStep::permissions, {},
            {step(FirstLaunchStep::permissions)}},
           {"back where it is", FirstLaunchStep::permissions, false, I::Back{}, FirstLaunchStep::permissions, {}, {}},
           {"skip", FirstLaunchStep::tryIt, false, I::SkipTryIt{}, FirstLaunchStep::menuBar, {},
            {step(FirstLaunchStep::menuBar)}},
           {"continue", FirstLaunchStep::tryIt, false, I::ContinueAfterTryIt{}, FirstLaunchStep::menuBar, {},
            {step(FirstLaunchStep::menuBar)}},
           {"health check", FirstLaunchStep::permissions, false, I::OpenHealthCheck{}, FirstLaunchStep::permissions,
            {"openHealthCheck"}, {}},
           {"never refused", FirstLaunchStep::menuBar, false, I::SetMenuBarItem{paper::MenuBarItemVisibility::never},
            FirstLaunchStep::menuBar, {"explainNever"},
            {{"firstLaunch.menuBar", {{"choice", "never"}, {"taken", "false"}}}}},
           {"while on", FirstLaunchStep::menuBar, false,
            I::SetMenuBarItem{paper::MenuBarItemVisibility::whileFlowIsOn}, FirstLaunchStep::menuBar, {},
            {{"firstLaunch.menuBar", {{"choice", "whileFlowIsOn"}, {"taken", "true"}}}}},
       }) {
    SCOPED_TRACE(c.name);
    GuideWorld w;
    if (c.copyWaits) {
      // The Flow has to be on before the copy so that the copy waits in it. The guide then passes
      // over the try-it step and goes straight to the menu bar step, journalling the reason before
      // the step.
      w.flow->setFlowMode(true);
      w.copy("a copy of the person's");
    }
    w.open(Opening::firstRun, c.from);
    // Opening the guide journals a firstLaunch.open record, which would otherwise head every row's
    // list.
    w.journal.clear();
    w.send(c.intent);
    EXPECT_EQ(w.state().step, c.to);
    EXPECT_EQ(w.doors, c.doors);
    std::vector<std::pair<std::string, Fields>> journalled;
    for (const auto& event : w.journal.tail(w.journal.capacity())) {
      if (event.kind.starts_with("firstLaunch.")) journalled.emplace_back(event.kind, event.fields);
    }
    EXPECT_EQ(journalled, c.journalled);
  }
}

TEST(FirstLaunchAdapter, NeverIsTakenOnceShowTheFlowHasAKey) {
  GuideWorld w;
  AppSettings settings = w.settingsStore->settings();
  // This chord is what separates the case from the "never refused" row above, where the same
  // intent is turned down and opens the explanation.
  settings.chords[ShortcutCommand::showFlow] = StoredChord{1, StoredChord::option | StoredChord::command};
  w.settingsStore->setSettings(settings);
  w.open(Opening::firstRun, FirstLaunchStep::menuBar);
  w.send(I::SetMenuBarItem{paper::MenuBarItemVisibility::never});
  EXPECT_EQ(w.preferences.menuBarItem(), paper::MenuBarItemVisibility::never);
  EXPECT_EQ(w.state().menuBarItem, paper::MenuBarItemVisibility::never);
  EXPECT_TRUE(w.doors.empty());
}

TEST(FirstLaunchAdapter, ALimitedModeProposesTheNextKeyOnlyWithoutCommandV) {
  for (const bool inputMonitoring : {false, true}) {
    GuideWorld w;
    w.desktop.system().setInputMonitoring(inputMonitoring);
    w.environment->refreshPermissions();
    w.open(Opening::firstRun, FirstLaunchStep::withoutCommandV);
    w.send(I::ContinueInLimitedMode{});
    // The key is stored as soon as the intent is handled, without closing the guide. With Input
    // Monitoring allowed, the settings stay without a Next key.
    EXPECT_EQ(w.settingsStore->settings().chords[ShortcutCommand::next].has_value(), !inputMonitoring);
  }
}

TEST(FirstLaunchAdapter, DoneStoresTheLoginChoiceAndClosesAFirstRun) {
  GuideWorld w;
  w.open(Opening::firstRun, FirstLaunchStep::menuBar);
  w.send(I::SetOpenAtLogin{true});
  w.send(I::Done{});
  EXPECT_TRUE(w.settingsStore->settings().launchAtLogin);
  EXPECT_EQ(w.doors, std::vector<std::string>{"close"});
  EXPECT_TRUE(w.guide->isClosed());
  EXPECT_TRUE(w.preferences.flag(PaperPreferences::Key::firstLaunchSeen, false));
  EXPECT_EQ(w.events("firstLaunch.done").at(0).fields, (Fields{{"openAtLogin", "true"}, {"menuBar", "always"}}));
  EXPECT_EQ(w.events("firstLaunch.close").at(0).fields, (Fields{{"step", "menuBar"}, {"seen", "true"}}));
  // A first run without ⌘V leaves a proposed Next key behind; this one has ⌘V.
  EXPECT_FALSE(w.settingsStore->settings().chords[ShortcutCommand::next].has_value());
  // Closed: a later change publishes nothing, and closing again journals nothing.
  int published = 0;
  auto watch = w.guide->state().changes().connect([&](const paper::FirstLaunchState&) { ++published; });
  // Written straight to the preferences instead of through an intent, so that a guide still
  // watching them would publish a new state once the queue runs.
  w.preferences.store(platform::PreferenceValue{std::string("never")}, PaperPreferences::Key::menuBarItem);
  w.desktop.runUntilIdle();
  w.guide->windowClosed();
  EXPECT_EQ(published, 0);
  EXPECT_EQ(w.events("firstLaunch.close").size(), 1u);
}

TEST(FirstLaunchAdapter, ClosingAReopenedGuideLeavesTheSeenFlagAndTheNextKey) {
  GuideWorld w;
  w.desktop.system().setInputMonitoring(false);
  w.environment->refreshPermissions();
  w.open(Opening::reopened);
  w.send(I::CloseReopened{});
  EXPECT_EQ(w.doors, std::vector<std::string>{"close"});
  // Looks for the stored object itself, so a flag written as false would fail as well: closing a
  // reopened guide must not write it at all.
  EXPECT_FALSE(w.preferences.defaults().object(PaperPreferences::keys.name(PaperPreferences::Key::firstLaunchSeen)));
  EXPECT_FALSE(w.settingsStore->settings().chords[ShortcutCommand::next].has_value());
  EXPECT_EQ(w.events("firstLaunch.close").at(0).fields, (Fields{{"step", "permissions"}, {"seen", "false"}}));

  // The counterpart with the same missing permission: closing the window of a first run does leave
  // a Next key in the settings, even though no intent was sent.
  GuideWorld first;
  first.desktop.system().setInputMonitoring(false);
  first.environment->refreshPermissions();
  first.open(Opening::firstRun);
  first.guide->windowClosed();
  EXPECT_TRUE(first.settingsStore->settings().chords[ShortcutCommand::next].has_value());
  // With Input Monitoring off the tier is nextPastes, where the rows of the intent test expect
  // commandV.
  EXPECT_EQ(first.events("firstLaunch.open").at(0).fields,
            (Fields{{"opening", "firstRun"}, {"step", "permissions"}, {"tier", "nextPastes"}}));
}

}  // namespace
}  // namespace first_launch_adapter_test
}  // namespace tavilune::app

/*
 * Runs the settings model against a simulated desktop and checks what it publishes, stores,
 * journals and asks of its doors. Most tests build a world, put values into its stores, send
 * intents and then compare the stores, the published states and the exact journal entries. Table
 * tests use a new world for each row, so no row sees what another left behind. Reading the journal
 * also empties it, and the tests use this to drop the entries of their own setup. Work posted to
 * the executor runs when the desktop is run until idle, which lets a test look at the state before
 * and after a later turn.
 */
#include "app/Paper/settings_paper_adapter.h"

#include <gtest/gtest.h>

#include "app/Paper/once_per_app.h"
#include "app/testing/settings_world.h"
#include "kit/Interface/notif_anchors.h"

namespace tavilune::app {
namespace settings_paper_adapter_test {
namespace {

namespace GI = paper::GeneralIntents;
namespace PI = paper::PrivacyIntents;
namespace SI = paper::ShortcutsIntents;
using paper::ShortcutAction;
using Key = PaperPreferences::Key;
using platform::HotKeyModifiers::command;
using platform::HotKeyModifiers::option;
using platform::HotKeyModifiers::shift;
using testing::SettingsWorld;
using World = SettingsWorld;

// A world per row: the row sets what is stored, then the adapter is built.
template <class Row>
void forEachRow(const std::vector<Row>& rows) {
  // Running until idle before the expectations lets any work that the row's setup posted finish
  // first.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    World w;
    row.given(w);
    w.desktop.runUntilIdle();
    row.expect(w);
  }
}

// Each row names only what it stores and what it expects of the three states; the shared expect
// fetches them from the adapter.
TEST(SettingsAdapter, TheStatesAreBuiltFromWhatIsStored) {
  struct Case {
    const char* name;
    std::function<void(World&)> given;
    std::function<void(const paper::GeneralState&, const paper::PrivacyState&,
                       const paper::ShortcutsState&)>
        states;
    void expect(World& w) const {
      SettingsPaperAdapter& a = w.adapter();
      states(a.general().value(), a.privacy().value(), a.shortcuts().value());
    }
  };
  using paper::BarVisibility;
  const std::vector<Case> cases = {
      {"nothing stored", [](auto&) {},
       [](const auto& g, const auto& p, const auto& s) {
         EXPECT_EQ(g.menuBarItem, paper::MenuBarItemVisibility::always);
         EXPECT_EQ(g.look, std::nullopt);
         EXPECT_TRUE(g.proposals);
         EXPECT_EQ(g.proposalsStay, paper::ProposalStay::fourSeconds);
         EXPECT_TRUE(g.speak);
         EXPECT_FALSE(g.tabAfterEachPaste);
         EXPECT_FALSE(g.barWasMoved);
         EXPECT_FALSE(g.openAtLogin);
         // The facts say what this build offers. With barNever false, a request for never is
         // stored as another choice, as a later test shows.
         EXPECT_FALSE(g.facts.barNever);
         EXPECT_FALSE(g.facts.speak);
         EXPECT_EQ(p.roomMegabytes, 100);
         // The default of 100 is already one of the four fixed sizes, so no fifth appears.
         EXPECT_EQ(p.roomChoices, (std::vector<int64_t>{50, 100, 200, 500}));
         EXPECT_EQ(p.onQuit, paper::QuitBehavior::clearTheFlow);
         EXPECT_EQ(p.facts, SettingsPaperAdapter::builtToday());
         EXPECT_TRUE(p.facts.previousFlow && p.facts.rememberedForms && p.facts.capture);
         EXPECT_FALSE(p.facts.records || p.facts.idleClear || p.facts.masking);
         EXPECT_EQ(s.chords.at(ShortcutAction::toggleFlow).display(), "⌥⇧⌘F");
         EXPECT_EQ(s.chords.at(ShortcutAction::yes).display(), "⌥⌘↩");
         // Two chords are shown when nothing is stored. Next isn't among them, since ⌘V is ours
         // here and its row isn't listed.
         EXPECT_EQ(s.chords.size(), 2u);
         EXPECT_TRUE(s.commandVIsTavilunes);
       }},
      {"the stored bar choice plays no part",
       [](auto& t) {
         // The preference says never, yet the state shows the bar after each copy and paste,
         // because copyFeedbackEnabled is still on by default.
         t.desktop.defaults().setString("tavilune.settings.showBar.v1", "never");
       },
       [](const auto& g, const auto&, const auto&) {
         EXPECT_EQ(g.showBar, BarVisibility::afterEachCopyAndPaste);
       }},
      {"choices stored exactly, flags, anchors, the Flow kept on",
       [](auto& t) {
         auto& d = t.desktop.defaults();
         d.setString("tavilune.settings.menuBarItem.v1", "whileFlowIsOn");
         d.setString("tavilune.settings.look.v1", "lightGlass");
         d.setString("tavilune.settings.proposalsStay.v1", "untilIAnswer");
         d.setBool("tavilune.settings.speak.v1", false);
         d.setBool("tavilune.settings.tabAfterPaste.v1", true);
         // One remembered place on any display is enough for barWasMoved to be true.
         kit::NotifAnchors anchors;
         anchors.remember(kit::NotifAnchor{.x = 10, .y = 20}, "display-1");
         d.set(kit::NotifAnchors::defaultsKey, anchors.propertyList());
         t.store.setKeepFlowOnAfterLastPaste(true);
         AppSettings s = t.store.settings();
         s.sequentialSeparatorOn = true;
         // Turning the feedback off is what makes showBar come out as onlyWhenItMatters below,
         // with no bar preference stored at all.
         s.copyFeedbackEnabled = false;
         s.launchAtLogin = true;
         // 300 isn't a fixed size, so it must turn up in the choices, in its place between 200 and
         // 500.
         s.maxMemoryMB = 300;
         s.sessionRecoveryEnabled = true;
         t.store.setSettings(s);
       },
       [](const auto& g, const auto& p, const auto&) {
         EXPECT_EQ(g.menuBarItem, paper::MenuBarItemVisibility::whileFlowIsOn);
         EXPECT_EQ(g.look, paper::BarLook::lightGlass);
         EXPECT_EQ(g.proposalsStay, paper::ProposalStay::untilIAnswer);
         EXPECT_FALSE(g.speak);
         EXPECT_TRUE(g.tabAfterEachPaste);
         EXPECT_TRUE(g.tabLeavesSeparatorOut);
         EXPECT_TRUE(g.barWasMoved);
         EXPECT_TRUE(g.keepFlowOnAfterLastPaste);
         EXPECT_TRUE(g.openAtLogin);
         EXPECT_EQ(g.showBar, BarVisibility::onlyWhenItMatters);
         EXPECT_EQ(p.roomChoices, (std::vector<int64_t>{50, 100, 200, 300, 500}));
         EXPECT_EQ(p.onQuit, paper::QuitBehavior::keepTheFlow);
       }},
      {"a look in the wrong case is none",
       [](auto& t) { t.desktop.defaults().setString("tavilune.settings.look.v1", "Dark"); },
       [](const auto& g, const auto&, const auto&) { EXPECT_EQ(g.look, std::nullopt); }},
      {"copy-next tier: Tab needs Accessibility, Next listed",
       [](auto& t) {
         t.setTier(kit::Tier::copyNext);
         // Key 45 is N here, and 0x1A0000 is command (0x100000), option (0x80000) and shift
         // (0x20000) together, which gives the ⌥⇧⌘N expected below.
         t.setChord(ShortcutCommand::next, 45, 0x1A0000);
       },
       [](const auto& g, const auto&, const auto& s) {
         EXPECT_TRUE(g.tabNeedsAccessibility);
         EXPECT_FALSE(s.commandVIsTavilunes);
         EXPECT_FALSE(s.nextPastes);
         EXPECT_EQ(s.chords.at(ShortcutAction::next).display(), "⌥⇧⌘N");
       }},
      {"next-pastes tier",
       [](auto& t) { t.setTier(kit::Tier::nextPastes); },
       [](const auto& g, const auto&, const auto& s) {
         // Tab needs Accessibility in the copy-next tier but not in this one, although ⌘V isn't
         // ours in either.
         EXPECT_FALSE(g.tabNeedsAccessibility);
         EXPECT_FALSE(s.commandVIsTavilunes);
         EXPECT_TRUE(s.nextPastes);
       }},
      {"with ⌘V ours a stored Next chord is not shown",
       [](auto& t) { t.setChord(ShortcutCommand::next, 45, 0x1A0000); },
       [](const auto&, const auto&, const auto& s) {
         // The chord stays in the store; it is only left out of the state, because the tier
         // doesn't list its row.
         EXPECT_FALSE(s.chords.contains(ShortcutAction::next));
       }},
      {"keys named by symbol, by what they type, or by number",
       [](auto& t) {
         // Three ways to name a key: 76 has a symbol, 0 is named by the A it types, and 110 types
         // nothing and falls back to its number. The modifiers are ⌘ (0x100000) and ⌥⌘ (0x180000).
         t.setChord(ShortcutCommand::showFlow, 76, 0x100000);
         t.setChord(ShortcutCommand::capture, 0, 0x180000);
         t.setChord(ShortcutCommand::fillForward, 110, 0x100000);  // types nothing
       },
       [](const auto&, const auto&, const auto& s) {
         EXPECT_EQ(s.chords.at(ShortcutAction::showFlow).display(), "⌘⌤");
         EXPECT_EQ(s.chords.at(ShortcutAction::capture).display(), "⌥⌘A");
         EXPECT_EQ(s.chords.at(ShortcutAction::fillForward).display(), "⌘Key 110");
       }},
      {"excluded applications and remembered forms in stored order",
       [](auto& t) {
         AppSettings s = t.store.settings();
         s.excludedApplications = {"com.example.bank", "com.example.mail"};
         t.store.setSettings(s);
         testing::rememberForms(t.formsStore, {{"f1", "Order", "Mail", {"a", "b"}}});
       },
       [](const auto&, const auto& p, const auto&) {
         ASSERT_EQ(p.excludedApps.size(), 2u);
         EXPECT_EQ(p.excludedApps[1].id, "com.example.mail");
         // The name comes from the world's door, which answers "Name of" and the id, so this also
         // shows that the right id was asked for.
         EXPECT_EQ(p.excludedApps[1].name, "Name of com.example.mail");
         ASSERT_EQ(p.forms.size(), 1u);
         // The two fields a and b give both the count and the sentence that describes them.
         EXPECT_EQ(p.forms[0], (paper::RememberedForm{.id = "f1", .name = "Order", .place = "Mail",
                                                      .fieldCount = 2,
                                                      .holds = "2 fields: a (text), b (text)."}));
       }},
  };
  forEachRow(cases);
}


// A refresh compares before it publishes, so views watching a state aren't woken for nothing.
TEST(SettingsAdapter, ARefreshWithNothingNewPublishesNothingAndOneChangeOneState) {
  World w;
  SettingsPaperAdapter& a = w.adapter();
  // One counter serves all three states, so a total of 1 means that one state was published, and
  // only once.
  int published = 0;
  std::vector<platform::Subscription> watches;
  watches.push_back(a.general().changes().connect([&](const auto&) { ++published; }));
  watches.push_back(a.privacy().changes().connect([&](const auto&) { ++published; }));
  watches.push_back(a.shortcuts().changes().connect([&](const auto&) { ++published; }));
  a.refresh();
  a.refresh();
  EXPECT_EQ(published, 0);
  w.send(GI::SetSpeak{false});
  EXPECT_EQ(published, 1) << "the intent's refresh and the stores' one refresh a turn later";
  EXPECT_FALSE(a.general().value().speak);
}

// Covers changes that don't come through an intent: a preference, the store's flag and a value
// written straight to the defaults.
TEST(SettingsAdapter, OutsideChangesRefreshOnceOnALaterTurn) {
  World w;
  SettingsPaperAdapter& a = w.adapter();
  int published = 0;
  auto watch = a.general().changes().connect([&](const auto&) { ++published; });
  w.preferences.store(platform::PreferenceValue{false}, Key::speak);
  w.store.setKeepFlowOnAfterLastPaste(true);
  w.desktop.defaults().setString("tavilune.settings.look.v1", "dark");
  // The adapter can't read the new value while it is being told of the change, so it waits for a
  // later turn and the old state still stands here.
  EXPECT_TRUE(a.general().value().speak) << "told before the change is stored";
  w.desktop.runUntilIdle();
  // All three changes are stored by the time the posted work runs, so one publication carries them
  // together.
  EXPECT_EQ(published, 1);
  EXPECT_FALSE(a.general().value().speak);
  EXPECT_TRUE(a.general().value().keepFlowOnAfterLastPaste);
  EXPECT_EQ(a.general().value().look, paper::BarLook::dark);
}

// The journal is compared whole, so an entry too many fails a row just as a missing one does.
TEST(SettingsAdapter, EachIntentStoresAndJournalsItsOwnChange) {
  struct Row {
    const char* name;
    paper::SettingsIntent intent;
    std::function<void(World&)> check;
    std::vector<std::string> journal;
    // Last and with a default, so rows that need no setup can leave it out.
    std::function<void(World&)> given = [](World&) {};
  };
  const std::vector<Row> rows = {
      {"open at login", GI::SetOpenAtLogin{true},
       [](World& w) { EXPECT_TRUE(w.store.settings().launchAtLogin); },
       {"settings.change key=openAtLogin"}},
      {"menu-bar item", GI::SetMenuBarItem{paper::MenuBarItemVisibility::whileFlowIsOn},
       [](World& w) { EXPECT_EQ(w.stored(Key::menuBarItem), "whileFlowIsOn"); },
       {"settings.change key=menuBarItem"}},
      {"never with a Show-the-Flow key", GI::SetMenuBarItem{paper::MenuBarItemVisibility::never},
       [](World& w) { EXPECT_EQ(w.stored(Key::menuBarItem), "never"); },
       {"settings.change key=menuBarItem"},
       [](World& w) { w.setChord(ShortcutCommand::showFlow, 1, 0x180000); }},
      {"look", GI::SetLook{paper::BarLook::darkGlass},
       [](World& w) { EXPECT_EQ(w.stored(Key::look), "darkGlass"); },
       {"settings.change key=look"}},
      {"bar after each copy", GI::SetShowBar{paper::BarVisibility::afterEachCopyAndPaste},
       [](World& w) {
         EXPECT_EQ(w.stored(Key::showBar), "afterEachCopyAndPaste");
         EXPECT_TRUE(w.store.settings().copyFeedbackEnabled);
         // The feedback is on by default and the choice asks for it on, so only the preference is
         // written and the settings record isn't.
         EXPECT_EQ(w.settingsWrites(), 0)
             << "already on: nothing new persisted";
       },
       {"settings.change key=showBar"}},
      {"bar never where the build offers no never", GI::SetShowBar{paper::BarVisibility::never},
       [](World& w) {
         // Never becomes onlyWhenItMatters because barNever is false, and the feedback goes off
         // with it.
         EXPECT_EQ(w.stored(Key::showBar), "onlyWhenItMatters");
         EXPECT_FALSE(w.store.settings().copyFeedbackEnabled);
       },
       {"settings.change key=showBar"}},
      {"proposals", GI::SetProposals{false},
       [](World& w) { EXPECT_FALSE(w.preferences.flag(Key::proposals, true)); },
       {"settings.change key=proposals"}},
      {"proposals stay", GI::SetProposalsStay{paper::ProposalStay::eightSeconds},
       [](World& w) { EXPECT_EQ(w.stored(Key::proposalsStay), "eightSeconds"); },
       {"settings.change key=proposalsStay"}},
      {"speak", GI::SetSpeak{false},
       [](World& w) { EXPECT_FALSE(w.preferences.flag(Key::speak, true)); },
       {"settings.change key=speak"}},
      {"keep the Flow on", GI::SetKeepFlowOnAfterLastPaste{true},
       [](World& w) { EXPECT_TRUE(w.store.keepFlowOnAfterLastPaste()); },
       {"settings.change key=keepFlowOn"}},
      {"tab after each paste", GI::SetTabAfterEachPaste{true},
       [](World& w) { EXPECT_TRUE(w.preferences.flag(Key::tabAfterPaste, false)); },
       {"settings.change key=tabAfterEachPaste"}},
      {"put the bar back", GI::PutBarBackAtBottom{},
       [](World& w) { EXPECT_EQ(w.doors.opened, std::vector<std::string>{"putBarBack"}); },
       {"settings.change key=barPosition"}},
      {"health check", GI::RunHealthCheck{},
       [](World& w) { EXPECT_EQ(w.doors.opened, std::vector<std::string>{"runHealthCheck"}); },
       {"settings.change key=healthCheck"}},
      {"reset refused", GI::ResetAllSettings{},
       [](World& w) { EXPECT_EQ(w.stored(Key::look), "dark"); },
       {},
       [](World& w) {
         // A stored look gives the refused reset something it would have wiped. The row expects it
         // still to be there and the journal to be empty.
         w.doors.confirmsReset = false;
         w.desktop.defaults().setString("tavilune.settings.look.v1", "dark");
       }},
      {"room clamped up", PI::SetRoom{5},
       [](World& w) { EXPECT_EQ(w.store.settings().maxMemoryMB, 10); },
       {"settings.change key=room"}},
      {"room clamped down", PI::SetRoom{800},
       [](World& w) { EXPECT_EQ(w.store.settings().maxMemoryMB, 500); },
       {"settings.change key=room"}},
      {"clear after: hidden, nothing", PI::SetClearAfter{paper::IdleClear{60}},
       [](World& w) { EXPECT_EQ(w.store.settings(), AppSettings::defaults()); },
       {}},
      {"keep the Flow on quit, one write", PI::SetOnQuit{paper::QuitBehavior::keepTheFlow},
       [](World& w) {
         EXPECT_FALSE(w.store.settings().clearOnQuit);
         EXPECT_TRUE(w.store.settings().sessionRecoveryEnabled);
         // Two flags change, but in one write; two writes would let the store be read between
         // them.
         EXPECT_EQ(w.settingsWrites(), 1);
       },
       {"settings.change key=onQuit"}},
      {"remove an excluded app", PI::RemoveExcludedApp{"com.example.bank"},
       [](World& w) { EXPECT_TRUE(w.store.settings().excludedApplications.empty()); },
       {"settings.change key=excludedApps"},
       [](World& w) {
         AppSettings s = w.store.settings();
         // The id is listed twice on purpose: removing it must take out both.
         s.excludedApplications = {"com.example.bank", "com.example.bank"};
         w.store.setSettings(s);
       }},
      {"rename a form", PI::RenameForm{"f1", " Orders "},
       [](World& w) { EXPECT_EQ(w.forms.forms().value().at(0).name, "Orders"); },
       {"forms.rename count=1", "settings.change key=formRenamed"},
       [](World& w) { testing::rememberForms(w.formsStore, {{"f1", "Order", "Mail"}}); }},
      {"forget a form that is not there", PI::ForgetForm{"nope"},
       [](World& w) { EXPECT_EQ(w.forms.forms().value().size(), 1u); },
       {"settings.change key=formForgotten"},
       [](World& w) { testing::rememberForms(w.formsStore, {{"f1", "Order", "Mail"}}); }},
      {"forget all forms", PI::ForgetAllForms{},
       [](World& w) { EXPECT_TRUE(w.forms.forms().value().empty()); },
       {"forms.forget all=true forgotten=1 left=0", "settings.change key=formsForgotten"},
       [](World& w) { testing::rememberForms(w.formsStore, {{"f1", "Order", "Mail"}}); }},
      {"show the folder", PI::ShowFolderInFinder{},
       [](World& w) { EXPECT_EQ(w.doors.opened, std::vector<std::string>{"showFolder"}); },
       {}},
      {"add an excluded app, trimmed", PI::AddExcludedApp{},
       [](World& w) {
         EXPECT_EQ(w.store.settings().excludedApplications,
                   std::vector<std::string>{"com.example.bank"});
       },
       {"settings.change key=excludedApps"},
       [](World& w) { w.doors.chosenApp = " com.example.bank\n"; }},
      {"the application itself is never excluded", PI::AddExcludedApp{},
       [](World& w) { EXPECT_TRUE(w.store.settings().excludedApplications.empty()); },
       {},
       [](World& w) { w.doors.chosenApp = "com.tavilune.app"; }},
      {"spaces only", PI::AddExcludedApp{},
       [](World& w) { EXPECT_TRUE(w.store.settings().excludedApplications.empty()); },
       {},
       [](World& w) { w.doors.chosenApp = "   "; }},
      {"cancelled", PI::AddExcludedApp{},
       [](World& w) { EXPECT_TRUE(w.store.settings().excludedApplications.empty()); },
       {}},
      {"already excluded", PI::AddExcludedApp{},
       [](World& w) { EXPECT_EQ(w.store.settings().excludedApplications.size(), 1u); },
       {},
       [](World& w) {
         AppSettings s = w.store.settings();
         s.excludedApplications = {"com.example.bank"};
         w.store.setSettings(s);
         // The chooser returns an id that is already there, so the list must stay at one and
         // nothing may be journalled.
         w.doors.chosenApp = "com.example.bank";
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    World w;
    row.given(w);
    // The adapter is made and the desktop run until idle before anything is counted, so the work
    // of starting up isn't taken for the intent's.
    w.adapter();
    w.desktop.runUntilIdle();
    // Read only to empty the journal; otherwise the entries of the setup would appear in the
    // comparison below.
    w.journalled();
    // Remembers the writes made so far, so that a row's count starts at its intent.
    w.writesBefore = w.desktop.defaults().writes(SettingsStore::settingsKey);
    w.send(row.intent);
    EXPECT_EQ(w.journalled(), row.journal);
    row.check(w);
  }
}


TEST(SettingsAdapter, RecordingReleasesTheHotKeysUntilItEnds) {
  World w;
  SettingsPaperAdapter& a = w.adapter();
  const auto registered = w.desktop.hotKeys().registered();
  // If no key were registered to begin with, the checks for none and for the same ones again would
  // pass without proving anything.
  ASSERT_FALSE(registered.empty());

  w.send(SI::BeginRecording{ShortcutAction::toggleFlow});
  EXPECT_EQ(a.shortcuts().value().recording, ShortcutAction::toggleFlow);
  EXPECT_TRUE(w.manager.isRecording());
  // While recording, no chord may be caught as a hot key, or the person couldn't press one that is
  // in use.
  EXPECT_TRUE(w.desktop.hotKeys().registered().empty());

  w.send(SI::CancelRecording{ShortcutAction::yes});
  EXPECT_EQ(a.shortcuts().value().recording, ShortcutAction::toggleFlow) << "another action's cancel";

  w.send(SI::CancelRecording{ShortcutAction::toggleFlow});
  EXPECT_EQ(a.shortcuts().value().recording, std::nullopt);
  EXPECT_FALSE(w.manager.isRecording());
  // The same set of keys as before must be back, not just some keys.
  EXPECT_EQ(w.desktop.hotKeys().registered(), registered);

  // Leaving the Shortcuts pane ends a recording; General to Privacy touches no key.
  a.setPane(paper::SettingsPane::shortcuts);
  w.send(SI::BeginRecording{ShortcutAction::showFlow});
  a.setPane(paper::SettingsPane::general);
  EXPECT_FALSE(w.manager.isRecording());
  EXPECT_EQ(w.desktop.hotKeys().registered(), registered);
  // Counts calls and not keys: releasing and registering the same keys again would leave the set
  // equal but still raise this number.
  const int calls = w.desktop.hotKeys().registerCalls();
  a.setPane(paper::SettingsPane::privacy);
  a.setPane(paper::SettingsPane::privacy);
  EXPECT_EQ(w.desktop.hotKeys().registerCalls(), calls);
  // The second move to Privacy adds no entry, and neither do the recordings begun and cancelled
  // above.
  EXPECT_EQ(w.journalled(),
            (std::vector<std::string>{"settings.pane pane=Shortcuts", "settings.pane pane=General",
                                      "settings.pane pane=Privacy"}));

  // Next is not listed while ⌘V is ours: nothing begins.
  w.send(SI::BeginRecording{ShortcutAction::next});
  EXPECT_EQ(a.shortcuts().value().recording, std::nullopt);
  EXPECT_FALSE(w.manager.isRecording());
}

// One row for each kind of answer the rules give, with the refusal shown for two reasons. Each
// checks the journal, the stored chord and that the recording has ended.
TEST(SettingsAdapter, ARecordedChordIsSetWarnedTakenOrRefused) {
  using M = paper::Chord::Modifiers;
  struct Row {
    const char* name;
    ShortcutAction action;
    paper::Chord chord;
    std::string result;
    std::optional<StoredChord> stored;  // the action's chord afterwards
    std::function<void(World&)> given = [](World&) {};
    std::function<void(World&)> also = [](World&) {};
  };
  // The last row uses ⌥⌘↩, the default chord of Yes. Yes has a row of its own, so the chord is
  // refused as in use; a chord held by a command without a row is taken from it instead.
  const std::vector<Row> rows = {
      {"set", ShortcutAction::capture, {0, M::control | M::command, "A"}, "set",
       StoredChord{0, StoredChord::control | StoredChord::command},
       [](World&) {},
       [](World& w) {
         EXPECT_FALSE(w.adapter().shortcuts().value().notices.contains(ShortcutAction::capture));
         EXPECT_TRUE(w.desktop.hotKeys().registered().contains(
             {0, platform::HotKeyModifiers::control | command}))
             << "the new key is registered at once";
       }},
      {"warned: it types a character", ShortcutAction::capture, {0, M::option, "A"}, "warned",
       StoredChord{0, StoredChord::option}, [](World&) {},
       [](World& w) {
         // Option with A types a character, so the person is warned, but the chord is stored all
         // the same.
         EXPECT_EQ(w.adapter().shortcuts().value().notices.at(ShortcutAction::capture).kind,
                   paper::RecorderNotice::Kind::warning);
       }},
      {"took it from a command without a row", ShortcutAction::capture,
       {11, M::option | M::command, "B"}, "set-took",
       StoredChord{11, StoredChord::option | StoredChord::command},
       [](World& w) { w.setChord(ShortcutCommand::back, 11, 0x180000); },
       [](World& w) { EXPECT_EQ(w.store.settings().chords[ShortcutCommand::back], std::nullopt); }},
      {"refused: ⌘V", ShortcutAction::capture, {9, M::command, "V"}, "refused-commandV",
       std::nullopt, [](World&) {},
       [](World& w) { EXPECT_EQ(w.settingsWrites(), 0) << "nothing persisted"; }},
      {"refused: another row's key", ShortcutAction::capture, {36, M::option | M::command, "↩"},
       "refused-inUse", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    World w;
    row.given(w);
    w.adapter();
    w.desktop.runUntilIdle();
    w.send(SI::BeginRecording{row.action});
    // Drops the entries made so far, so that what follows holds the one line of the recorded
    // chord.
    w.journalled();
    w.writesBefore = w.desktop.defaults().writes(SettingsStore::settingsKey);
    w.send(SI::Record{row.action, row.chord});
    // Exactly one entry is expected, with the action and the result but not the chord.
    EXPECT_EQ(w.journalled(), std::vector<std::string>{"shortcut.record action=capture result=" +
                                                       row.result});
    EXPECT_EQ(w.store.settings().chords[commandOf(row.action)], row.stored);
    // The recording ends after a refusal as well; the person must begin again to try another
    // chord.
    EXPECT_FALSE(w.manager.isRecording());
    EXPECT_EQ(w.adapter().shortcuts().value().recording, std::nullopt);
    row.also(w);
  }
}

TEST(SettingsAdapter, TheMenuBarItemIsNeverLeftHiddenWithoutAShowTheFlowKey) {
  World w;
  SettingsPaperAdapter& a = w.adapter();
  // Asked first: nothing stored, then the recording of Show the Flow begins.
  w.send(GI::SetMenuBarItem{paper::MenuBarItemVisibility::never});
  // The world's door says yes to recording a key, which is why the pane and the recording change
  // below.
  EXPECT_EQ(w.doors.opened, std::vector<std::string>{"askForShowFlowKey"});
  EXPECT_EQ(w.stored(Key::menuBarItem), std::nullopt);
  EXPECT_EQ(a.pane().value(), paper::SettingsPane::shortcuts);
  EXPECT_EQ(a.shortcuts().value().recording, ShortcutAction::showFlow);
  EXPECT_TRUE(w.desktop.hotKeys().registered().empty());

  // The first choice of never wasn't kept, so it has to be sent again once the key exists.
  w.send(SI::Record{ShortcutAction::showFlow, {1, paper::Chord::Modifiers{10}, "S"}});
  w.send(GI::SetMenuBarItem{paper::MenuBarItemVisibility::never});
  EXPECT_EQ(w.stored(Key::menuBarItem), "never");
  w.journalled();

  // Clearing that key, or restoring the defaults (which have none), brings the item back.
  w.send(SI::Clear{ShortcutAction::showFlow});
  EXPECT_EQ(w.stored(Key::menuBarItem), "always");
  // The order matters: the chord must be gone from the store before the menu-bar check looks for
  // it.
  EXPECT_EQ(w.journalled(),
            (std::vector<std::string>{"shortcut.record action=showFlow result=cleared",
                                      "settings.change key=menuBarItem"}));

  // The same starting point again, since clearing the key above has already brought the item back.
  w.send(SI::Record{ShortcutAction::showFlow, {1, paper::Chord::Modifiers{10}, "S"}});
  w.send(GI::SetMenuBarItem{paper::MenuBarItemVisibility::never});
  w.journalled();
  w.send(SI::RestoreDefaults{});
  EXPECT_EQ(w.stored(Key::menuBarItem), "always");
  EXPECT_EQ(w.journalled(), (std::vector<std::string>{"shortcut.record action=all result=restored",
                                                      "settings.change key=menuBarItem"}));

  // Clearing an action with no chord journals nothing and leaves the choice.
  w.send(GI::SetMenuBarItem{paper::MenuBarItemVisibility::whileFlowIsOn});
  w.journalled();
  // Restoring the defaults has left Show the Flow without a chord, so this clear returns early.
  // Even without that, whileFlowIsOn would stay, because only never is replaced.
  w.send(SI::Clear{ShortcutAction::showFlow});
  EXPECT_TRUE(w.journalled().empty());
  EXPECT_EQ(w.stored(Key::menuBarItem), "whileFlowIsOn");
}

// Door answers are bound to the adapter: a late one still counts while it lives and does nothing
// once it is gone.
TEST(SettingsAdapter, DoorAnswersThatComeLaterOrAfterTheAdapterIsGone) {
  World w;
  w.doors.answersLater = true;
  w.doors.chosenApp = "com.example.bank";
  w.doors.confirmsReset = false;
  w.send(PI::AddExcludedApp{});
  w.send(GI::ResetAllSettings{});
  // With answersLater set, the chooser has been opened but hasn't answered, so nothing is stored
  // yet.
  EXPECT_TRUE(w.store.settings().excludedApplications.empty());
  w.doors.answerNow();
  EXPECT_EQ(w.adapter().privacy().value().excludedApps.size(), 1u) << "refreshed by the answer";

  // From here a reset that got through would empty the excluded apps, and the check at the end
  // would notice.
  w.doors.confirmsReset = true;
  w.send(PI::AddExcludedApp{});
  w.send(GI::ResetAllSettings{});
  w.send(GI::SetMenuBarItem{paper::MenuBarItemVisibility::never});
  w.send(GI::SetOpenAtLogin{true});
  // Four things are under way when the model goes: the chooser, the reset, the question about the
  // key and the login setting.
  w.app->dropSettingsModel();
  // An app other than the one already excluded, because a second "com.example.bank" would be
  // dropped as a duplicate and hide a late answer.
  w.doors.chosenApp = "com.example.mail";
  w.doors.answerNow();
  w.desktop.runUntilIdle();
  // One check for two late answers: the list has neither gained an app from the chooser nor been
  // emptied by the reset.
  EXPECT_EQ(w.store.settings().excludedApplications, std::vector<std::string>{"com.example.bank"});
  EXPECT_FALSE(w.manager.isRecording());
}

TEST(SettingsAdapter, TheLoginItemCheckWritesBackWhatTheSystemDid) {
  World w;
  w.doors.loginItemIsOn = false;  // the system refused the registration
  // The screen may have been measured ahead at launch, making the model
  // with the doors as they were then: made again, it takes this one.
  w.app->dropSettingsModel();
  // Sent straight to the adapter, so the posted check is still waiting and the setting can be seen
  // as true before it is put back.
  w.adapter().send(GI::SetOpenAtLogin{true});
  EXPECT_TRUE(w.store.settings().launchAtLogin);
  w.desktop.runUntilIdle();
  EXPECT_FALSE(w.store.settings().launchAtLogin);
  // The check refreshes by itself, so the screen shows the corrected value without another intent.
  EXPECT_FALSE(w.adapter().general().value().openAtLogin);

  World without;  // no door: only the setting is written
  without.adapter().send(GI::SetOpenAtLogin{true});
  without.desktop.runUntilIdle();
  EXPECT_TRUE(without.store.settings().launchAtLogin);
}

TEST(SettingsAdapter, ResetAllKeepsTheFirstLaunchKeyAndForgetsWhatWasShown) {
  World w;
  // In this tier ⌘V isn't ours, so the reset must also propose a key for Next.
  w.setTier(kit::Tier::copyNext);
  w.preferences.store(platform::PreferenceValue{true}, Key::firstLaunchSeen);
  w.preferences.store(platform::PreferenceValue{std::string("dark")}, Key::look);
  w.store.setKeepFlowOnAfterLastPaste(true);
  OncePerApp once(w.desktop.defaults());
  // The first call also marks the app as seen; the same question after the reset tells whether
  // that mark is gone.
  EXPECT_TRUE(once.firstTime("items", "com.example.mail"));
  AppSettings s = w.store.settings();
  s.maxMemoryMB = 300;
  w.store.setSettings(s);
  w.adapter();
  w.desktop.runUntilIdle();
  w.journalled();
  w.send(GI::ResetAllSettings{});
  // This preference must survive the reset, while the look stored next to it must not.
  EXPECT_TRUE(w.preferences.flag(Key::firstLaunchSeen, false));
  EXPECT_EQ(w.stored(Key::look), std::nullopt);
  EXPECT_FALSE(w.store.keepFlowOnAfterLastPaste());
  EXPECT_EQ(w.store.settings().maxMemoryMB, 100);
  EXPECT_TRUE(once.firstTime("items", "com.example.mail")) << "every kind is new again";
  // The proposed chord is ⌥⇧⌘N, the one that other tests write as key 45 with 0x1A0000.
  EXPECT_EQ(w.store.settings().chords[ShortcutCommand::next],
            (StoredChord{45, StoredChord::option | StoredChord::shift | StoredChord::command}));
  EXPECT_EQ(w.doors.opened, (std::vector<std::string>{"confirmReset", "putBarBack"}));
  // Next is journalled before the entry for the whole reset, and the parts of the reset add no
  // entries of their own.
  EXPECT_EQ(w.journalled(), (std::vector<std::string>{"shortcut.record action=next result=proposed",
                                                      "settings.change key=all"}));
}

TEST(SettingsAdapter, TheNextKeyIsProposedOnlyWhenFree) {
  struct Row {
    const char* name;
    std::function<void(World&)> given;
    bool answer;
    std::vector<std::string> journal;
  };
  // Key 45 with 0x1A0000 is the very chord that would be proposed. Skip has no row, so the rules
  // would take the chord from it and the proposal gives up; Capture has one, so the rules refuse
  // outright.
  const std::vector<Row> rows = {
      {"free", [](World&) {}, true, {"shortcut.record action=next result=proposed"}},
      {"already has one", [](World& w) { w.setChord(ShortcutCommand::next, 1, 0x100000); }, true,
       {}},
      {"held by a command without a row",
       [](World& w) { w.setChord(ShortcutCommand::skip, 45, 0x1A0000); }, false,
       {"shortcut.record action=next result=proposal-set-took"}},
      {"held by another row",
       [](World& w) { w.setChord(ShortcutCommand::capture, 45, 0x1A0000); }, false,
       {"shortcut.record action=next result=proposal-refused-inUse"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    World w;
    row.given(w);
    // Kept to show that a proposal that fails leaves the whole record untouched, the other
    // command's chord included.
    const AppSettings before = w.store.settings();
    EXPECT_EQ(SettingsPaperAdapter::proposeNextKey(
                  w.store, ShortcutEnvironment::system(w.desktop.hotKeys(), w.translator), w.journal),
              row.answer);
    EXPECT_EQ(w.journalled(), row.journal);
    if (!row.answer) {
      EXPECT_EQ(w.store.settings(), before);
    }
  }
}

TEST(SettingsAdapter, ARefusedHotKeyShowsAsNotWorkingUnlessItIsBeingRecorded) {
  World w;
  // The key must be let go before another holder can have it. Applying again then fails for it,
  // and the adapter finds a refused key.
  w.wiring.center().releaseAll();
  w.desktop.hotKeys().holdElsewhere(3, option | shift | command);
  w.wiring.center().apply(false);
  SettingsPaperAdapter& a = w.adapter();
  w.desktop.runUntilIdle();
  // Key 3 with option, shift and command is the default chord of toggleFlow, so the notice appears
  // under that action.
  const paper::RecorderNotice notice = a.shortcuts().value().notices.at(ShortcutAction::toggleFlow);
  EXPECT_EQ(notice.kind, paper::RecorderNotice::Kind::refused);
  EXPECT_EQ(notice.line1, "⌥⇧⌘F is not working.");
  w.send(SI::BeginRecording{ShortcutAction::toggleFlow});
  // The person is already choosing a new chord, so the complaint about the old one is hidden
  // meanwhile.
  EXPECT_FALSE(a.shortcuts().value().notices.contains(ShortcutAction::toggleFlow));
  // ⌘V is refused, so the old chord stays stored and still doesn't work. Two notices now compete
  // for the row.
  w.send(SI::Record{ShortcutAction::toggleFlow, {9, paper::Chord::Modifiers::command, "V"}});
  EXPECT_EQ(a.shortcuts().value().notices.at(ShortcutAction::toggleFlow),
            paper::RecorderNotice::commandV())
      << "the recording's own notice wins";
}

TEST(SettingsAdapter, ExcludedAppsAreNamedOnceAndNoPrivateTextReachesTheJournal) {
  World w;
  testing::rememberForms(w.formsStore, {{"f1", "Secret form", "Mail", {"x"}}});
  w.doors.chosenApp = "com.example.bank";
  w.send(PI::AddExcludedApp{});
  w.send(PI::RenameForm{"f1", "Very secret"});
  w.send(SI::BeginRecording{ShortcutAction::capture});
  w.send(SI::Record{ShortcutAction::capture, {0, paper::Chord::Modifiers{9}, "A"}});
  for (int i = 0; i < 3; ++i) w.adapter().refresh();
  // The adapter has rebuilt its states many times by now, yet the door was asked for the name
  // once; after that the remembered name is used.
  EXPECT_EQ(w.doors.namesAsked, (std::map<std::string, int>{{"com.example.bank", 1}}));
  for (const std::string& line : w.journalled()) {
    EXPECT_EQ(line.find("bank"), std::string::npos) << line;
    // Leaves out the first letter so that it matches both "Secret form" and "Very secret".
    EXPECT_EQ(line.find("ecret"), std::string::npos) << line;
    EXPECT_EQ(line.find("⌃⌘A"), std::string::npos) << line;
  }
}

TEST(SettingsAdapter, RoomChoices) {
  // A size already on the list isn't repeated (100, 500), and one that isn't goes to its sorted
  // place, as 300 does in the middle and 10 at the front.
  const std::pair<int64_t, std::vector<int64_t>> rows[] = {
      {100, {50, 100, 200, 500}}, {300, {50, 100, 200, 300, 500}},
      {500, {50, 100, 200, 500}}, {10, {10, 50, 100, 200, 500}}};
  for (const auto& [megabytes, choices] : rows) {
    EXPECT_EQ(SettingsPaperAdapter::roomChoices(megabytes), choices) << megabytes;
  }
}

// Asking whether it is the first time also records the answer, so the same question gives true
// once and false after that.
TEST(OncePerApp, EachPlaceIsFirstOncePerNotice) {
  platform::sim::Desktop desktop;
  OncePerApp once(desktop.defaults());
  EXPECT_TRUE(once.firstTime("items", "Mail"));
  EXPECT_FALSE(once.firstTime("items", "Mail"));
  EXPECT_TRUE(once.firstTime("items", "Notes"));
  // Each kind of notice keeps its own list: Mail is known under items but still new under records.
  EXPECT_TRUE(once.firstTime("records", "Mail"));
  EXPECT_TRUE(OncePerApp(desktop.defaults()).firstTime("records", "Notes")) << "read from the store";
  // Puts a number where the list for items should be. The object made earlier must notice, so it
  // can't be relying on a list of its own in memory.
  desktop.defaults().set(OncePerApp::defaultsKey,
                         platform::PreferenceValue{platform::PreferenceValue::Dictionary{
                             {"items", platform::PreferenceValue{int64_t{4}}}}});
  EXPECT_TRUE(once.firstTime("items", "Mail")) << "a damaged list counts as empty";
  // The damaged value has been replaced by a proper list, so the app is remembered again.
  EXPECT_FALSE(once.firstTime("items", "Mail"));
  once.forgetAll();
  EXPECT_TRUE(once.firstTime("items", "Mail"));
}

}  // namespace
}  // namespace settings_paper_adapter_test
}  // namespace tavilune::app

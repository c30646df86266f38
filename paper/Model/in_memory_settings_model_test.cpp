// The in-memory settings model: every intent logged, each applied to its
// pane's state by the model's own rules, and a state published only when it
// changed.
#include "paper/Model/in_memory_settings_model.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavilune::paper {
namespace in_memory_settings_model_test {
namespace {

namespace G = GeneralIntents;
namespace P = PrivacyIntents;
namespace S = ShortcutsIntents;
using A = ShortcutAction;
using Mods = Chord::Modifiers;
using Chords = std::map<ShortcutAction, Chord>;

// Fixed forms that the rows compare whole, so a change to any field of a form that should be left
// alone is noticed.
const RememberedForm signUp{.id = "f1",
                            .name = "Sign up",
                            .place = "Browser",
                            .fieldCount = 4,
                            .holds = "A name and an e-mail address."};
const RememberedForm invoice{
    .id = "f2", .name = "Invoice", .place = "Books", .fieldCount = 9, .holds = std::nullopt};

// Two of the three excluded apps share the identifier "a" under different names, which lets a row
// tell removing every match from removing the first.
PrivacyState withListsFilled() {
  PrivacyState state;
  state.excludedApps = {
      {.id = "a", .name = "Keys"}, {.id = "b", .name = "Vault"}, {.id = "a", .name = "Keys again"}};
  state.forms = {signUp, invoice};
  return state;
}

TEST(InMemorySettingsModelTest, StartsOnThePaneAskedWithTheDefaultStatesAndAnEmptyLog) {
  InMemorySettingsModel model(SettingsPane::privacy);
  EXPECT_EQ(model.pane().value(), SettingsPane::privacy);
  EXPECT_TRUE(model.sent().empty());
  EXPECT_EQ(model.general().value(), GeneralState{});
  EXPECT_EQ(model.privacy().value(), PrivacyState{});
  // Only two actions have a chord by default. next has none, because command-V belongs to the
  // application in a default state.
  EXPECT_EQ(model.shortcuts().value().chords,
            (Chords{{A::toggleFlow, Chord::toggleFlow}, {A::yes, Chord::yes}}));
}

TEST(InMemorySettingsModelTest, EveryIntentIsLoggedOnceInOrderEvenWithoutEffect) {
  InMemorySettingsModel model(SettingsPane::general);
  // Apart from SetSpeak these have no effect on a fresh model, and RunHealthCheck comes twice so
  // that a log that merged equal intents would fail.
  const std::vector<SettingsIntent> intents = {
      G::RunHealthCheck{}, P::AddExcludedApp{},        P::ShowFolderInFinder{},
      G::SetSpeak{false},  S::CancelRecording{A::yes}, P::RenameForm{"none", "x"},
      G::RunHealthCheck{},
  };
  for (const SettingsIntent& intent : intents) model.send(intent);
  EXPECT_EQ(model.sent(), intents);
}

// One row: the states before, the intents sent, and what the states must be after.
struct Row {
  const char* name;
  // May be null, in which case the row starts from the default states. It must use the setters and
  // not send, because the loop below compares the whole log with the row's intents.
  std::function<void(InMemorySettingsModel&)> before;
  std::vector<SettingsIntent> intents;
  // Runs once, after the last intent of the row, so steps in between are not checked.
  std::function<void(const InMemorySettingsModel&)> after;
};

TEST(InMemorySettingsModelTest, EachIntentChangesItsStateByTheModelsRules) {
  // No default action holds this chord, so recording it meets no refusal.
  const Chord optionK{40, Mods::option | Mods::command, "K"};
  const Row rows[] = {
      {"a setting is stored as sent",
       nullptr,
       {G::SetOpenAtLogin{false}, G::SetMenuBarItem{MenuBarItemVisibility::never},
        G::SetShowBar{BarVisibility::onlyWhenItMatters}, G::SetProposals{false},
        G::SetProposalsStay{ProposalStay::untilIAnswer}, G::SetSpeak{false},
        G::SetKeepFlowOnAfterLastPaste{true}, G::SetTabAfterEachPaste{true},
        G::SetLook{BarLook::lightGlass}},
       [](const InMemorySettingsModel& m) {
         // The full state is compared, so a setting written to the wrong field fails even if its
         // own field is right.
         GeneralState expected;
         expected.openAtLogin = false;
         expected.menuBarItem = MenuBarItemVisibility::never;
         expected.showBar = BarVisibility::onlyWhenItMatters;
         expected.proposals = false;
         expected.proposalsStay = ProposalStay::untilIAnswer;
         expected.speak = false;
         expected.keepFlowOnAfterLastPaste = true;
         expected.tabAfterEachPaste = true;
         expected.look = BarLook::lightGlass;
         EXPECT_EQ(m.general().value(), expected);
       }},
      {"a look set at launch is kept",
       [](InMemorySettingsModel& m) {
         // The look itself is left empty here, so the check that it is still empty proves that
         // dark was not stored.
         GeneralState state;
         state.lookSetAtLaunch = true;
         m.setGeneral(state);
       },
       {G::SetLook{BarLook::dark}},
       [](const InMemorySettingsModel& m) { EXPECT_EQ(m.general().value().look, std::nullopt); }},
      {"putting the bar back",
       [](InMemorySettingsModel& m) {
         // Moved is not the default, so without this the check would pass even if the intent did
         // nothing.
         GeneralState state;
         state.barWasMoved = true;
         m.setGeneral(state);
       },
       {G::PutBarBackAtBottom{}},
       [](const InMemorySettingsModel& m) { EXPECT_FALSE(m.general().value().barWasMoved); }},
      {"room, clear-after and quit are stored unbounded",
       nullptr,
       {P::SetRoom{5000}, P::SetClearAfter{IdleClear{}}, P::SetOnQuit{QuitBehavior::keepTheFlow}},
       [](const InMemorySettingsModel& m) {
         // 5000 is far above 500, the largest of the default choices: the model stores the number
         // without holding it to that list.
         EXPECT_EQ(m.privacy().value().roomMegabytes, 5000);
         EXPECT_EQ(m.privacy().value().clearAfter, IdleClear{});
         EXPECT_EQ(m.privacy().value().onQuit, QuitBehavior::keepTheFlow);
       }},
      {"removing an excluded app removes every entry with its identifier",
       [](InMemorySettingsModel& m) { m.setPrivacy(withListsFilled()); },
       {P::RemoveExcludedApp{"a"}},
       [](const InMemorySettingsModel& m) {
         // Three entries become one, since both entries with the identifier "a" go, whatever their
         // names.
         EXPECT_EQ(m.privacy().value().excludedApps,
                   (std::vector<ExcludedApp>{{.id = "b", .name = "Vault"}}));
       }},
      {"a rename is trimmed of blanks and line breaks",
       [](InMemorySettingsModel& m) { m.setPrivacy(withListsFilled()); },
       {P::RenameForm{"f2", " \u00a0Bills\n\t "}},
       [](const InMemorySettingsModel& m) {
         // The blanks to strip include a no-break space, a line break and a tab, on both sides of
         // the word. The form is found by its identifier, so the first form must stay untouched.
         EXPECT_EQ(m.privacy().value().forms[1].name, "Bills");
         EXPECT_EQ(m.privacy().value().forms[0], signUp);
       }},
      {"a blank rename, or one for no form, changes nothing",
       [](InMemorySettingsModel& m) { m.setPrivacy(withListsFilled()); },
       {P::RenameForm{"f1", "  \n "}, P::RenameForm{"f1", ""}, P::RenameForm{"f9", "Other"}},
       [](const InMemorySettingsModel& m) { EXPECT_EQ(m.privacy().value(), withListsFilled()); }},
      {"forgetting forms one and all",
       [](InMemorySettingsModel& m) { m.setPrivacy(withListsFilled()); },
       {P::ForgetForm{"f1"}},
       [](const InMemorySettingsModel& m) {
         // Only the form with the identifier "f1" goes; the other is kept with all its fields.
         EXPECT_EQ(m.privacy().value().forms, std::vector<RememberedForm>{invoice});
       }},
      {"forgetting all forms",
       [](InMemorySettingsModel& m) { m.setPrivacy(withListsFilled()); },
       {P::ForgetAllForms{}},
       [](const InMemorySettingsModel& m) {
         EXPECT_TRUE(m.privacy().value().forms.empty());
         // The excluded apps live in the same state as the forms, and clearing one list must leave
         // the other at its three entries.
         EXPECT_EQ(m.privacy().value().excludedApps.size(), 3u);
       }},
      {"recording plain command-V sets its notice and ends recording",
       nullptr,
       {S::BeginRecording{A::next}, S::Record{A::next, Chord::paste}},
       [](const InMemorySettingsModel& m) {
         const ShortcutsState& s = m.shortcuts().value();
         EXPECT_EQ(s.recording, std::nullopt);
         // Comparing the whole map shows that the notice went to the action being recorded and to
         // no other.
         EXPECT_EQ(
             s.notices,
             (std::map<ShortcutAction, RecorderNotice>{{A::next, RecorderNotice::commandV()}}));
         // The refused chord must not reach the map, so next is still without one.
         EXPECT_EQ(s.chords, ShortcutsState{}.chords);
       }},
      {"command-V with another key text is still command-V",
       nullptr,
       {S::Record{A::capture, Chord{9, Mods::command, "Ж"}}},
       [](const InMemorySettingsModel& m) {
         // Key code and modifiers decide, so a Cyrillic key text does not get past the rule. No
         // BeginRecording is sent first either: Record works without one.
         EXPECT_EQ(m.shortcuts().value().notices.at(A::capture), RecorderNotice::commandV());
         EXPECT_FALSE(m.shortcuts().value().chords.contains(A::capture));
       }},
      {"another action's chord is refused, naming that action",
       nullptr,
       {S::BeginRecording{A::showFlow}, S::Record{A::showFlow, Chord::toggleFlow}},
       [](const InMemorySettingsModel& m) {
         const ShortcutsState& s = m.shortcuts().value();
         // The first line shows the chord that was refused and the second the title of the action
         // that holds it, not of the one being recorded.
         EXPECT_EQ(s.notices.at(A::showFlow),
                   (RecorderNotice{.kind = RecorderNotice::Kind::refused,
                                   .line1 = "⌥⇧⌘F was not set.",
                                   .line2 = "It is already the key for “Turn Flow on or off”."}));
         // The holder keeps its chord, and showFlow gains none.
         EXPECT_EQ(s.chords, ShortcutsState{}.chords);
         EXPECT_EQ(s.recording, std::nullopt);
       }},
      {"the action's own chord again is set and its notice goes",
       [](InMemorySettingsModel& m) {
         // An old notice is planted so that the row can show it being removed by a successful
         // recording.
         ShortcutsState state;
         state.notices.insert_or_assign(A::toggleFlow, RecorderNotice::note("old"));
         m.setShortcuts(state);
       },
       {S::Record{A::toggleFlow, Chord::toggleFlow}},
       [](const InMemorySettingsModel& m) {
         // The action's own entry does not count as a conflict, so the same chord is written over
         // itself and the map ends equal to the default.
         EXPECT_EQ(m.shortcuts().value().chords, ShortcutsState{}.chords);
         EXPECT_TRUE(m.shortcuts().value().notices.empty());
       }},
      {"a chord differing only in its key text is taken",
       nullptr,
       {S::Record{A::capture, Chord{3, Mods{14}, "f"}}},
       [](const InMemorySettingsModel& m) {
         // Equality of chords takes in the key text, so "f" does not match the chord that
         // toggleFlow holds. Nothing is refused and both actions keep their entries.
         EXPECT_EQ(m.shortcuts().value().chords.at(A::capture), (Chord{3, Mods{14}, "f"}));
         EXPECT_EQ(m.shortcuts().value().chords.at(A::toggleFlow), Chord::toggleFlow);
       }},
      {"a new chord replaces the action's own",
       nullptr,
       {S::Record{A::yes, optionK}},
       [optionK](const InMemorySettingsModel& m) {
         // Each action has one place in the map, so the new chord takes the place of the default
         // one and nothing needs clearing first.
         EXPECT_EQ(m.shortcuts().value().chords.at(A::yes), optionK);
       }},
      {"cancelling another action's recording changes nothing",
       nullptr,
       {S::BeginRecording{A::toggleFlow}, S::CancelRecording{A::yes}},
       [](const InMemorySettingsModel& m) {
         // CancelRecording must name the action being recorded; a cancel for yes leaves the
         // recording of toggleFlow running.
         EXPECT_EQ(m.shortcuts().value().recording, A::toggleFlow);
       }},
      {"cancelling the action being recorded ends it and keeps its chord",
       nullptr,
       {S::BeginRecording{A::toggleFlow}, S::CancelRecording{A::toggleFlow}},
       [](const InMemorySettingsModel& m) { EXPECT_EQ(m.shortcuts().value(), ShortcutsState{}); }},
      {"beginning a recording removes the action's notice",
       nullptr,
       {S::Record{A::next, Chord::paste}, S::BeginRecording{A::next}},
       [](const InMemorySettingsModel& m) {
         // The first intent leaves a command-V notice on next. Without it the empty map here would
         // prove nothing about BeginRecording.
         EXPECT_TRUE(m.shortcuts().value().notices.empty());
         EXPECT_EQ(m.shortcuts().value().recording, A::next);
       }},
      {"clearing removes the chord and the notice",
       nullptr,
       {S::Record{A::showFlow, Chord::toggleFlow}, S::Clear{A::showFlow}, S::Clear{A::toggleFlow}},
       [](const InMemorySettingsModel& m) {
         // The first Record is refused and leaves only a notice, which the first Clear removes.
         // The second Clear takes the chord of toggleFlow, so yes alone remains.
         EXPECT_EQ(m.shortcuts().value().chords, (Chords{{A::yes, Chord::yes}}));
         EXPECT_TRUE(m.shortcuts().value().notices.empty());
       }},
      {"restoring with command-V ours gives two chords",
       [](InMemorySettingsModel& m) {
         // Fills every part that restoring must clear, together with nextPastes, which it must
         // leave alone. The chord on capture is no default and has to disappear.
         ShortcutsState state;
         state.chords = {{A::capture, Chord::next}};
         state.recording = A::capture;
         state.notices = {{A::capture, RecorderNotice::note("n")}};
         state.nextPastes = true;
         m.setShortcuts(state);
       },
       {S::RestoreDefaults{}},
       [](const InMemorySettingsModel& m) {
         // A default state with nextPastes set: chords, notices and recording are back to their
         // defaults, and the flag has survived.
         ShortcutsState expected;
         expected.nextPastes = true;
         EXPECT_EQ(m.shortcuts().value(), expected);
       }},
      {"restoring with command-V the Mac's gives three chords",
       [](InMemorySettingsModel& m) {
         ShortcutsState state;
         // With this false, next needs a chord of its own, so the restored map has three entries
         // where the row before has two.
         state.commandVIsTavilunes = false;
         state.chords.clear();
         m.setShortcuts(state);
       },
       {S::RestoreDefaults{}},
       [](const InMemorySettingsModel& m) {
         EXPECT_EQ(m.shortcuts().value().chords, (Chords{{A::toggleFlow, Chord::toggleFlow},
                                                         {A::yes, Chord::yes},
                                                         {A::next, Chord::next}}));
       }},
      {"resetting keeps the forms and the pane, and resets everything else",
       [](InMemorySettingsModel& m) {
         // The pane on show is not part of any of the three states, so a reset must not send the
         // person to another pane.
         m.setPane(SettingsPane::shortcuts);
         PrivacyState privacy = withListsFilled();
         // Differs from the default of 200, so that the reset of the other privacy fields can be
         // seen next to the forms that stay.
         privacy.roomMegabytes = 50;
         m.setPrivacy(privacy);
         GeneralState general;
         general.speak = false;
         general.look = BarLook::dark;
         m.setGeneral(general);
         ShortcutsState shortcuts;
         shortcuts.commandVIsTavilunes = false;
         // A chord on an action that has none by default, and one that toggleFlow must get back.
         // It shows that the map is replaced and not merged with the defaults.
         shortcuts.chords = {{A::capture, Chord::toggleFlow}};
         m.setShortcuts(shortcuts);
       },
       {G::ResetAllSettings{}},
       [](const InMemorySettingsModel& m) {
         // Defaults plus the two forms: the room is back at 200 and the excluded apps are gone.
         PrivacyState privacy;
         privacy.forms = {signUp, invoice};
         EXPECT_EQ(m.privacy().value(), privacy);
         EXPECT_EQ(m.general().value(), GeneralState{});
         EXPECT_EQ(m.shortcuts().value().chords, (Chords{{A::toggleFlow, Chord::toggleFlow},
                                                         {A::yes, Chord::yes},
                                                         {A::next, Chord::next}}));
         // The reset keeps this flag, which is why the chord for next appears in the map above.
         EXPECT_FALSE(m.shortcuts().value().commandVIsTavilunes);
         EXPECT_EQ(m.pane().value(), SettingsPane::shortcuts);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new model for each row, so no state or log entry carries over.
    InMemorySettingsModel model(SettingsPane::general);
    // An empty std::function throws when called, so rows that pass nullptr must be skipped here.
    if (row.before) row.before(model);
    for (const SettingsIntent& intent : row.intents) model.send(intent);
    row.after(model);
    // Every row also checks the log. It holds the intents alone, as the setters used to prepare a
    // row do not write to it.
    EXPECT_EQ(model.sent(), row.intents);
  }
}

TEST(InMemorySettingsModelTest, AStateIsPublishedOnlyWhenItChanged) {
  InMemorySettingsModel model(SettingsPane::general);
  int general = 0, privacy = 0, shortcuts = 0, panes = 0;
  // The returned connections are held in variables to the end of the test so that they stay in
  // force. They are declared after the counters and so go before them.
  auto a = model.general().changes().connect([&](const GeneralState&) { ++general; });
  auto b = model.privacy().changes().connect([&](const PrivacyState&) { ++privacy; });
  auto c = model.shortcuts().changes().connect([&](const ShortcutsState&) { ++shortcuts; });
  auto d = model.pane().changes().connect([&](SettingsPane) { ++panes; });

  model.send(G::SetSpeak{true});  // already on
  model.send(G::RunHealthCheck{});
  model.send(P::ForgetAllForms{});  // none to forget
  model.send(S::CancelRecording{A::yes});
  model.setPane(SettingsPane::general);
  // None of the five calls above alters a value, so one sum covers all four states. It also shows
  // that connecting to changes() delivered nothing.
  EXPECT_EQ(general + privacy + shortcuts + panes, 0);

  model.send(G::SetSpeak{false});
  model.send(S::BeginRecording{A::yes});
  model.setPane(SettingsPane::privacy);
  // Each of the three calls reaches the observers of its own state once, and the privacy state,
  // which nobody wrote to, stays silent.
  EXPECT_EQ(general, 1);
  EXPECT_EQ(privacy, 0);
  EXPECT_EQ(shortcuts, 1);
  EXPECT_EQ(panes, 1);

  model.send(G::ResetAllSettings{});  // the Privacy pane is at its defaults already
  // Speak goes back on and the recording of yes ends, so these two states each publish once more.
  EXPECT_EQ(general, 2);
  EXPECT_EQ(privacy, 0);
  EXPECT_EQ(shortcuts, 2);
}

}  // namespace
}  // namespace in_memory_settings_model_test
}  // namespace tavilune::paper

// What each intent of the settings screens changes, which door it opens and
// what it journals; recording, clearing and restoring chords; Reset All
// Settings; and the Next key proposed when ⌘V is not ours.
#include "app/Paper/settings_paper_adapter.h"

#include <algorithm>

#include "app/Paper/once_per_app.h"
#include "app/Shortcuts/chord_names.h"
#include "app/Shortcuts/shortcut_set.h"
#include "base/overloaded.h"
#include "core/item/unicode_text.h"

namespace tavilune::app {
namespace {

using Key = PaperPreferences::Key;
namespace GI = paper::GeneralIntents;
namespace PI = paper::PrivacyIntents;
namespace SI = paper::ShortcutsIntents;

// Copies the view into a string of its own, so the stored value doesn't depend on how long the
// viewed text lives.
platform::PreferenceValue raw(std::string_view value) { return {std::string(value)}; }

// The two tiers in which restoring the defaults or resetting everything also proposes a chord for
// Next.
bool commandVIsNotOurs(kit::Tier tier) {
  return tier == kit::Tier::copyNext || tier == kit::Tier::nextPastes;
}

}  // namespace

// The pane's own intent type picks the apply overload. The refresh that follows runs even for an
// intent that changed nothing. A door may answer after this has returned, so the answers that
// change something refresh again themselves.
void SettingsPaperAdapter::send(const paper::SettingsIntent& intent) {
  TAVILUNE_CHECK_MAIN_THREAD();
  std::visit([this](const auto& paneIntent) { apply(paneIntent); }, intent);
  refresh();
}

// Changes a copy and hands it back whole, so a change that touches two fields reaches the store as
// one write.
void SettingsPaperAdapter::writeSettings(const std::function<void(AppSettings&)>& change) {
  AppSettings settings = needs_.store.settings();
  change(settings);
  needs_.store.setSettings(std::move(settings));
}

// Journals which setting changed but not its new value; names of apps and forms must not reach the
// journal.
void SettingsPaperAdapter::changed(std::string_view key) {
  needs_.journal.record("settings.change", {{"key", key}});
}

void SettingsPaperAdapter::apply(const paper::GeneralIntent& intent) {
  PaperPreferences& preferences = needs_.preferences;
  std::visit(
      base::overloaded{
          [&](const GI::SetOpenAtLogin& i) {
            writeSettings([&](AppSettings& s) { s.launchAtLogin = i.on; });
            changed("openAtLogin");
            // Without this door only the setting is written. With it, the check is posted for a
            // later turn and bound to the adapter, so it doesn't run once the adapter is gone.
            if (needs_.doors.openAtLoginIsOn) {
              needs_.executor.main().post(callbacks_.bind([this] { checkLoginItem(); }));
            }
          },
          [&](const GI::SetMenuBarItem& i) {
            // Hiding the item with no Show-the-Flow chord stored would leave no key to bring the
            // application back. The person is asked first, and this choice is neither stored nor
            // journalled: after recording a key they must choose "never" again.
            if (i.visibility == paper::MenuBarItemVisibility::never &&
                !needs_.store.settings().chords[ShortcutCommand::showFlow]) {
              needs_.doors.askForShowFlowKey(callbacks_.bind([this](bool record) {
                if (!record) return;
                // The pane is switched before the recording begins, so the row being recorded is
                // on the pane shown. The refresh is needed because the answer can arrive after
                // send has done its own.
                setPane(paper::SettingsPane::shortcuts);
                beginRecording(paper::ShortcutAction::showFlow);
                refresh();
              }));
              return;
            }
            preferences.store(raw(i.visibility.rawValue()), Key::menuBarItem);
            changed("menuBarItem");
          },
          [&](const GI::SetLook& i) {
            preferences.store(raw(i.look.rawValue()), Key::look);
            changed("look");
          },
          [&](const GI::SetShowBar& i) {
            using V = paper::BarVisibility;
            // One choice lives in two places: the preference keeps its name and the settings
            // record keeps copyFeedbackEnabled. With facts.barNever false, choosing never stores
            // "onlyWhenItMatters" and turns the feedback off.
            const bool feedback = i.visibility == V::afterEachCopyAndPaste;
            const V stored = i.visibility == V::never && !general_.value().facts.barNever
                                 ? V(V::onlyWhenItMatters)
                                 : i.visibility;
            preferences.store(raw(stored.rawValue()), Key::showBar);
            // Skips the write when the record already agrees, so choosing the present value again
            // doesn't persist the settings anew.
            if (needs_.store.settings().copyFeedbackEnabled != feedback) {
              writeSettings([&](AppSettings& s) { s.copyFeedbackEnabled = feedback; });
            }
            changed("showBar");
          },
          [&](const GI::SetProposals& i) {
            preferences.store(platform::PreferenceValue{i.on}, Key::proposals);
            changed("proposals");
          },
          [&](const GI::SetProposalsStay& i) {
            preferences.store(raw(i.stay.rawValue()), Key::proposalsStay);
            changed("proposalsStay");
          },
          [&](const GI::SetSpeak& i) {
            preferences.store(platform::PreferenceValue{i.on}, Key::speak);
            changed("speak");
          },
          [&](const GI::SetKeepFlowOnAfterLastPaste& i) {
            // Goes through a setter of the store's own instead of writeSettings, which is why
            // resetAll turns it off in a separate call.
            needs_.store.setKeepFlowOnAfterLastPaste(i.on);
            changed("keepFlowOn");
          },
          [&](const GI::SetTabAfterEachPaste& i) {
            preferences.store(platform::PreferenceValue{i.on}, Key::tabAfterPaste);
            changed("tabAfterEachPaste");
          },
          [&](const GI::PutBarBackAtBottom&) {
            needs_.doors.putBarBack();
            changed("barPosition");
          },
          [&](const GI::RunHealthCheck&) {
            changed("healthCheck");
            needs_.doors.runHealthCheck();
          },
          [&](const GI::ResetAllSettings&) {
            // Only a confirmed answer resets; a refusal changes and journals nothing.
            needs_.doors.confirmReset(callbacks_.bind([this](bool confirmed) {
              if (confirmed) resetAll();
            }));
          },
      },
      intent);
}

// Brings the setting back in line with the system. If the person turned it on and the system still
// says off, launchAtLogin goes from true back to false. When the two agree nothing is written. It
// calls the door directly, so it may be posted only when that door is set.
void SettingsPaperAdapter::checkLoginItem() {
  const bool on = needs_.doors.openAtLoginIsOn();
  if (on == needs_.store.settings().launchAtLogin) return;
  writeSettings([on](AppSettings& s) { s.launchAtLogin = on; });
  refresh();
}

void SettingsPaperAdapter::apply(const paper::PrivacyIntent& intent) {
  std::visit(
      base::overloaded{
          [&](const PI::SetRoom& i) {
            // Out-of-range sizes are pulled to the nearest limit instead of being refused: with
            // limits of 10 and 500, a request for 5 stores 10 and 800 stores 500.
            const int64_t megabytes =
                std::clamp(i.megabytes, AppSettings::minMemoryMB, AppSettings::maxMemoryMBLimit);
            writeSettings([&](AppSettings& s) { s.maxMemoryMB = megabytes; });
            changed("room");
          },
          // The idle-clear row is hidden: nothing clears the Flow after a while.
          [&](const PI::SetClearAfter&) {},
          [&](const PI::SetOnQuit& i) {
            // Both flags come from the one choice in a single write, so at most one of them is on
            // and no reader sees a half-made change.
            writeSettings([&](AppSettings& s) {
              s.clearOnQuit = i.onQuit == paper::QuitBehavior::clearTheFlow;
              s.sessionRecoveryEnabled = i.onQuit == paper::QuitBehavior::keepTheFlow;
            });
            changed("onQuit");
          },
          [&](const PI::RemoveExcludedApp& i) {
            // Removes every copy of the id, so an app listed twice is gone after one intent.
            writeSettings([&](AppSettings& s) { std::erase(s.excludedApplications, i.id); });
            changed("excludedApps");
          },
          [&](const PI::RenameForm& i) {
            needs_.forms.rename(i.id, i.name);
            changed("formRenamed");
          },
          [&](const PI::ForgetForm& i) {
            needs_.forms.forget(i.id);
            changed("formForgotten");
          },
          [&](const PI::ShowFolderInFinder&) { needs_.doors.showFolder(); },
          [&](const PI::AddExcludedApp&) {
            // The chooser may answer on a later turn; addExcludedApp therefore checks the list as
            // it stands then and refreshes by itself.
            needs_.doors.chooseApp(callbacks_.bind(
                [this](std::optional<std::string> chosen) { addExcludedApp(chosen); }));
          },
          [&](const PI::ForgetAllForms&) {
            needs_.forms.forgetAll();
            changed("formsForgotten");
          },
      },
      intent);
}

// An empty optional means the chooser was cancelled. The id is trimmed before it is compared, so "
// com.example.bank\n" counts as "com.example.bank". A blank id, the application's own and one
// already listed all return before anything is written or journalled.
void SettingsPaperAdapter::addExcludedApp(const std::optional<std::string>& chosen) {
  if (!chosen) return;
  const std::string id(core::trim_white_space(*chosen));
  if (id.empty() || id == needs_.ownBundleID) return;
  const std::vector<std::string>& excluded = needs_.store.settings().excludedApplications;
  if (std::find(excluded.begin(), excluded.end(), id) != excluded.end()) return;
  writeSettings([&](AppSettings& s) { s.excludedApplications.push_back(id); });
  changed("excludedApps");
  refresh();
}

void SettingsPaperAdapter::apply(const paper::ShortcutsIntent& intent) {
  std::visit(base::overloaded{
                 [&](const SI::BeginRecording& i) {
                   // Rows depend on the tier, so an intent for an action that isn't listed now is
                   // ignored, such as Next while ⌘V is ours.
                   if (listing().lists(i.action)) beginRecording(i.action);
                 },
                 [&](const SI::CancelRecording& i) {
                   // A cancel from another row, or one that comes when nothing is being recorded,
                   // doesn't match and leaves things as they are.
                   if (recording_ == i.action) endRecording();
                 },
                 [&](const SI::Record& i) {
                   if (!listing().lists(i.action)) return;
                   // The chord is judged and stored while the recording is still on, and then the
                   // keys are given back. The last call hands the stored chords to the center
                   // again, also after a refusal, when record itself applied nothing.
                   record(storedChord(i.chord), i.action);
                   endRecording();
                   applyHotKeys();
                 },
                 [&](const SI::Clear& i) {
                   if (listing().lists(i.action)) clear(i.action);
                 },
                 [&](const SI::RestoreDefaults&) { restoreDefaults(); },
             },
             intent);
}

// Drops the row's earlier notice and releases the hot keys, so that pressing a chord already in
// use reaches the recorder. It doesn't publish; the caller's refresh does.
void SettingsPaperAdapter::beginRecording(paper::ShortcutAction action) {
  recording_ = action;
  notices_.erase(action);
  needs_.hotKeys.beginRecording();
}

// The center works from its own copy of the settings, so the copy must be replaced before apply.
// Call this after the store has been written, or the old chords are registered again.
void SettingsPaperAdapter::applyHotKeys() {
  HotKeyCenter& center = needs_.hotKeys.center();
  center.settings = needs_.store.settings();
  center.apply(false);
}

void SettingsPaperAdapter::clear(paper::ShortcutAction action) {
  notices_.erase(action);
  const ShortcutCommand command = commandOf(action);
  // With no chord there is nothing to write or journal, though an old notice has been dropped by
  // now.
  if (!needs_.store.settings().chords[command]) return;
  writeSettings([&](AppSettings& s) { s.chords[command] = std::nullopt; });
  applyHotKeys();
  needs_.journal.record("shortcut.record", {{"action", action}, {"result", "cleared"}});
  keepTheMenuBarItemReachable();
}

// The proposal for Next comes after the reset, which leaves Next without a chord, and before
// applyHotKeys, so the center gets the final set. The menu-bar check comes last because the
// defaults hold no Show-the-Flow chord.
void SettingsPaperAdapter::restoreDefaults() {
  endRecording();
  notices_.clear();
  needs_.store.resetShortcuts();
  if (commandVIsNotOurs(needs_.tier())) {
    proposeNextKey(needs_.store, needs_.environment, needs_.journal);
  }
  applyHotKeys();
  needs_.journal.record("shortcut.record", {{"action", "all"}, {"result", "restored"}});
  keepTheMenuBarItemReachable();
}

// A hidden menu-bar item needs a Show-the-Flow key to reach the application:
// when that key goes while "never" is stored, the item comes back.
void SettingsPaperAdapter::keepTheMenuBarItemReachable() {
  // Asks the preferences and not general_, which isn't rebuilt until the next refresh.
  if (needs_.preferences.menuBarItem() != paper::MenuBarItemVisibility::never) return;
  if (needs_.store.settings().chords[ShortcutCommand::showFlow]) return;
  needs_.preferences.store(raw(paper::MenuBarItemVisibility(paper::MenuBarItemVisibility::always).rawValue()),
                           Key::menuBarItem);
  changed("menuBarItem");
}

// Every outcome but a refusal puts the chord into the copy; a refusal leaves the copy equal to the
// store, and so nothing is written. The visitor returns the word that goes into the journal.
void SettingsPaperAdapter::record(const StoredChord& chord, paper::ShortcutAction action) {
  const ShortcutCommand command = commandOf(action);
  const Recording answer =
      ShortcutRules::answer(chord, command, needs_.store.settings(), needs_.environment);
  AppSettings next = needs_.store.settings();
  const std::string result = std::visit(
      base::overloaded{
          [&](const RecordingAnswer::Warned& a) {
            notices_.insert_or_assign(action, a.notice);
            next.chords[command] = chord;
            return std::string("warned");
          },
          [&](const RecordingAnswer::Took& a) {
            notices_.insert_or_assign(action, a.notice);
            // The commands that held the chord lose it in the same write that gives it to this
            // one, so the store never holds it twice in between.
            for (ShortcutCommand from : a.from) next.chords[from] = std::nullopt;
            next.chords[command] = chord;
            return std::string("set-took");
          },
          [&](const RecordingAnswer::Refused& a) {
            notices_.insert_or_assign(action, a.notice);
            return "refused-" + a.reason;
          },
          [&](const RecordingAnswer::Set&) {
            notices_.erase(action);
            next.chords[command] = chord;
            return std::string("set");
          },
      },
      answer);
  // Recording the chord an action already has also ends up equal, and then neither the store nor
  // the hot keys are touched.
  if (next != needs_.store.settings()) {
    needs_.store.setSettings(std::move(next));
    applyHotKeys();
  }
  needs_.journal.record("shortcut.record", {{"action", action}, {"result", result}});
}

// The recording ends before the stores are emptied, and Next is proposed only after the reset has
// cleared its chord. The kept-on flag, the once-per-app notices, the preferences and the bar's
// place are each reset by their own call. One journal entry stands for them all.
void SettingsPaperAdapter::resetAll() {
  endRecording();
  notices_.clear();
  needs_.store.reset();
  if (commandVIsNotOurs(needs_.tier())) {
    proposeNextKey(needs_.store, needs_.environment, needs_.journal);
  }
  needs_.store.setKeepFlowOnAfterLastPaste(false);
  OncePerApp(needs_.store.defaults()).forgetAll();
  needs_.preferences.reset();
  needs_.doors.putBarBack();
  changed("all");
  refresh();
}

// Static, so it can run on a store without an adapter. A Next chord that is already there counts
// as success and is left alone.
bool SettingsPaperAdapter::proposeNextKey(SettingsStore& store,
                                          const ShortcutEnvironment& environment,
                                          kit::Journal& journal) {
  if (store.settings().chords[ShortcutCommand::next]) return true;
  const StoredChord proposed = storedChord(paper::Chord::next);
  const Recording answer =
      ShortcutRules::answer(proposed, ShortcutCommand::next, store.settings(), environment);
  auto journalled = [&journal](std::string result) {
    journal.record("shortcut.record", {{"action", "next"}, {"result", result}});
  };
  // Unlike a recording by the person, a proposal doesn't take a chord from another command: it
  // journals the clash and leaves the store as it was.
  if (std::holds_alternative<RecordingAnswer::Took>(answer)) {
    journalled("proposal-set-took");
    return false;
  }
  if (const auto* refused = std::get_if<RecordingAnswer::Refused>(&answer)) {
    journalled("proposal-refused-" + refused->reason);
    return false;
  }
  // Reached when the rules answer that the chord can be set, with or without a warning.
  AppSettings settings = store.settings();
  settings.chords[ShortcutCommand::next] = proposed;
  store.setSettings(std::move(settings));
  journalled("proposed");
  return true;
}

}  // namespace tavilune::app

// The settings adapter's construction, what keeps it current, and the three
// panes' states built from what is stored.
#include "app/Paper/settings_paper_adapter.h"

#include <algorithm>

#include "app/Shortcuts/chord_names.h"
#include "app/Shortcuts/shortcut_set.h"
#include "base/check.h"
#include "kit/Environment/without.h"
#include "kit/Interface/notif_anchors.h"

namespace tavilune::app {

// pane_ is read from needs_ after the move, so needs_ must stay declared before it in the class.
// The states are filled once here, before the constructor connects to later changes.
SettingsPaperAdapter::SettingsPaperAdapter(Needs needs)
    : needs_(std::move(needs)), pane_(needs_.pane) {
  // A missing callback stops the program here instead of at its first use. openAtLoginIsOn is not
  // in the list, because that door may be empty.
  TAVILUNE_CHECK(needs_.tier && needs_.doors.showFolder && needs_.doors.putBarBack &&
                 needs_.doors.chooseApp && needs_.doors.confirmReset &&
                 needs_.doors.askForShowFlowKey && needs_.doors.appName && needs_.doors.appIcon &&
                 needs_.doors.runHealthCheck);
  // A change in the refused keys alters the notices on the Shortcuts pane, and it refreshes at
  // once instead of going through refreshSoon.
  needs_.hotKeys.center().onRefusedChange = callbacks_.bind([this] { refresh(); });
  refresh();
  // Each change is told first and stored after: the refresh runs a turn later.
  auto soon = [this](const auto&) { refreshSoon(); };
  cancellables_.push_back(needs_.store.publishedSettings().changes().connect(soon));
  cancellables_.push_back(needs_.store.publishedKeepFlowOn().changes().connect(soon));
  cancellables_.push_back(needs_.preferences.willChange().changes().connect(soon));
  // Watched besides the preferences' own signal because generalState also reads the bar's stored
  // anchors straight from these defaults.
  cancellables_.push_back(
      needs_.preferences.defaults().observeChanges([this] { refreshSoon(); }));
  cancellables_.push_back(needs_.forms.forms().changes().connect(soon));
}

// Joins a burst of changes into one refresh: the exchange raises the flag and returns its old
// value, so of three changes in one turn the first posts and the other two return. The flag is
// lowered before refresh() runs, so a change made during it can post again.
void SettingsPaperAdapter::refreshSoon() {
  if (std::exchange(refreshPosted_, true)) return;
  needs_.executor.main().post(callbacks_.bind([this] {
    refreshPosted_ = false;
    refresh();
  }));
}

// Builds the three panes from one shared snapshot of the settings, so they agree with each other.
// Changes to recording_ and notices_ send no signal connected here, so code that alters them has
// to call this itself.
void SettingsPaperAdapter::refresh() {
  TAVILUNE_CHECK_MAIN_THREAD();
  const std::shared_ptr<const AppSettings> settings = needs_.store.publishedSettings().shared();
  general_ = generalState(*settings);
  privacy_ = privacyState(*settings);
  shortcuts_ = shortcutsState(*settings);
}

paper::GeneralState SettingsPaperAdapter::generalState(const AppSettings& settings) const {
  using Key = PaperPreferences::Key;
  const PaperPreferences& preferences = needs_.preferences;
  paper::GeneralState state;
  state.openAtLogin = settings.launchAtLogin;
  state.menuBarItem = preferences.menuBarItem();
  state.look = preferences.look();
  state.lookSetAtLaunch = false;
  state.showBar = settings.copyFeedbackEnabled ? paper::BarVisibility::afterEachCopyAndPaste
                                               : paper::BarVisibility::onlyWhenItMatters;
  // The bar counts as moved as long as any anchor is stored; once they are gone it is back at its
  // usual place.
  state.barWasMoved =
      !kit::NotifAnchors::fromPropertyList(preferences.defaults().object(kit::NotifAnchors::defaultsKey))
           .anchors.empty();
  // The second argument is the value used when nothing is stored: proposals and speaking start on,
  // the tab after a paste starts off.
  state.proposals = preferences.flag(Key::proposals, true);
  state.proposalsStay = preferences.proposalsStay();
  state.speak = preferences.flag(Key::speak, true);
  state.keepFlowOnAfterLastPaste = needs_.store.keepFlowOnAfterLastPaste();
  state.tabAfterEachPaste = preferences.flag(Key::tabAfterPaste, false);
  state.tabNeedsAccessibility = needs_.tier() == kit::Tier::copyNext;
  // True when both the tab and the separator are on, since then the tab takes the separator's
  // place.
  state.tabLeavesSeparatorOut = state.tabAfterEachPaste && settings.sequentialSeparatorOn;
  state.facts = paper::GeneralFacts{.menuBarItem = true,
                                    .look = true,
                                    .barNever = false,
                                    .proposals = true,
                                    .proposalsStay = true,
                                    .speak = false,
                                    .keepFlowOn = true,
                                    .tabAfterEachPaste = !kit::Without::leavesOut("tabAfterPaste"),
                                    .healthCheck = true};
  return state;
}

// Not const, unlike the other two builders, because it fills the apps_ cache on the way.
paper::PrivacyState SettingsPaperAdapter::privacyState(const AppSettings& settings) {
  paper::PrivacyState state;
  state.roomMegabytes = settings.maxMemoryMB;
  state.roomChoices = roomChoices(settings.maxMemoryMB);
  state.removesOldestWhenFull = settings.dropOldest;
  state.onQuit = settings.sessionRecoveryEnabled ? paper::QuitBehavior::keepTheFlow
                                                 : paper::QuitBehavior::clearTheFlow;
  for (const std::string& id : settings.excludedApplications) {
    // A refresh follows every settings change, so the name and icon are asked for when an
    // identifier is first met and copied from apps_ afterwards. An application taken off the list
    // keeps its entry here and is not asked about again if it returns.
    auto cached = apps_.find(id);
    if (cached == apps_.end()) {
      cached = apps_
                   .emplace(id, paper::ExcludedApp{.id = id,
                                                   .name = needs_.doors.appName(id),
                                                   .icon = needs_.doors.appIcon(id)})
                   .first;
    }
    state.excludedApps.push_back(cached->second);
  }
  for (const RememberedFormRow& form : needs_.forms.forms().value()) {
    state.forms.push_back(paper::RememberedForm{.id = form.id,
                                                .name = form.name,
                                                .place = form.appName,
                                                .fieldCount = static_cast<int64_t>(form.fields.size()),
                                                .holds = form.holds});
  }
  state.facts = builtToday();
  return state;
}

paper::Chord SettingsPaperAdapter::shown(const StoredChord& chord) const {
  return shownChord(chord, GlobalShortcutManager::keyName(chord.keyCode, needs_.translator));
}

// Fills the parts that do not come from the stored settings. The tier is read once so that the two
// flags below cannot both be true, and at any other tier both are false.
paper::ShortcutsState SettingsPaperAdapter::listing() const {
  paper::ShortcutsState state;
  state.facts = paper::ShortcutsFacts{.pasteWhatFits = !kit::Without::leavesOut("pasteWhatFits"),
                                      .capture = !kit::Without::leavesOut("capture"),
                                      .destinationMode = !kit::Without::leavesOut("destinationMode"),
                                      .fillForward = !kit::Without::leavesOut("fillForward"),
                                      .pasteAllAs = !kit::Without::leavesOut("pasteAllAs"),
                                      .yesAnswers = true};
  const kit::Tier tier = needs_.tier();
  state.commandVIsTavilunes = tier == kit::Tier::commandV;
  state.nextPastes = tier == kit::Tier::nextPastes;
  // Drops whatever chords a new state starts with, so an action without a stored chord shows none.
  state.chords.clear();
  return state;
}

paper::ShortcutsState SettingsPaperAdapter::shortcutsState(const AppSettings& settings) const {
  paper::ShortcutsState state = listing();
  for (paper::ShortcutAction action : state.rows()) {
    // An action with no stored chord gets no entry at all, rather than an empty one.
    if (const auto& stored = settings.chords[commandOf(action)]) state.chords.emplace(action, shown(*stored));
  }
  state.notices = notices_;
  // merge() leaves a key that is already present alone, so the order matters: starting from
  // keysNotWorking would let the general notice hide the adapter's own.
  state.notices.merge(keysNotWorking(settings));  // the adapter's own notice wins
  state.recording = recording_;
  return state;
}

std::map<paper::ShortcutAction, paper::RecorderNotice> SettingsPaperAdapter::keysNotWorking(
    const AppSettings& settings) const {
  std::map<paper::ShortcutAction, paper::RecorderNotice> notices;
  for (const HotKeyCenter::Key& key : needs_.hotKeys.center().refused()) {
    const auto action = actionOf(key.command);
    // Skips commands that have no row on the pane, and the action being recorded now, whose old
    // chord is about to be replaced or kept.
    if (!action || action == recording_) continue;
    const auto& stored = settings.chords[key.command];
    if (!stored) continue;
    notices.emplace(*action,
                    paper::RecorderNotice{
                        .kind = paper::RecorderNotice::Kind::refused,
                        .line1 = shown(*stored).display() + " is not working.",
                        .line2 = "Another app already holds it as a key that works everywhere. "
                                 "Choose another."});
  }
  return notices;
}

// The current value is added so that it can always be shown as chosen: 300 gives 50, 100, 200,
// 300, 500, while 200 gives the four usual sizes. unique() removes neighbours only, so the sort
// must come first.
std::vector<int64_t> SettingsPaperAdapter::roomChoices(int64_t megabytes) {
  std::vector<int64_t> choices = {50, 100, 200, 500, megabytes};
  std::sort(choices.begin(), choices.end());
  choices.erase(std::unique(choices.begin(), choices.end()), choices.end());
  return choices;
}

// Remembered forms need destination mode as well, so leaving out either one turns them off.
paper::PrivacyFacts SettingsPaperAdapter::builtToday() {
  return paper::PrivacyFacts{
      .previousFlow = true,
      .records = false,
      .rememberedForms =
          !kit::Without::leavesOut("rememberedForms") && !kit::Without::leavesOut("destinationMode"),
      .masking = false,
      .idleClear = false,
      .encryptedOnDisk = false,
      .ownWritesMarked = false,
      .sourceFromClipboardOnly = false,
      .fillReadsBack = false,
      .capture = !kit::Without::leavesOut("capture")};
}

// Choosing the pane already shown does nothing and records no event. Leaving Shortcuts ends a
// recording first, so the hot keys do not stay suspended behind another pane, and the refresh at
// the end shows the cleared recording too.
void SettingsPaperAdapter::setPane(paper::SettingsPane pane) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (pane == pane_.value()) return;
  if (pane_.value() == paper::SettingsPane::shortcuts) endRecording();
  pane_ = pane;
  needs_.journal.record("settings.pane", {{"pane", pane.title()}});
  refresh();
}

// Any one of three signs is enough to go on: an action being recorded, the listener still
// recording, or the hot keys suspended. Keys left suspended with no recording are therefore
// handled as well. It does not refresh, so the caller must.
void SettingsPaperAdapter::endRecording() {
  const bool suspended = needs_.hotKeys.center().isSuspended;
  if (!recording_ && !needs_.listening.isRecording() && !suspended) return;
  recording_.reset();
  needs_.hotKeys.endRecording();
}

}  // namespace tavilune::app

/*
 * Builds the state that the first-launch window shows and carries out the intents that the window
 * sends back. refresh() gathers permissions, chords, preferences and lesson counts into one state;
 * it runs at construction, after an intent, when a watched source changes and when the person
 * comes back to the window. Steps change through go(), apart from the first, and refresh() leaves
 * the step as it is. windowClosed() ends the work once: it stores what a first run leaves behind
 * and drops the watches, after which refresh() does nothing. Everything runs on the main thread.
 */
#include "app/Paper/first_launch_adapter.h"

#include "app/Paper/settings_paper_adapter.h"
#include "app/Services/global_shortcut_manager.h"
#include "app/Shortcuts/chord_names.h"
#include "base/check.h"
#include "base/enum_names.h"
#include "base/main_thread.h"
#include "base/overloaded.h"
#include "kit/Environment/first_launch_rules.h"
#include "kit/Environment/permission_names.h"

namespace tavilune::app {

namespace {

using paper::FirstLaunchStep;
using paper::PermissionKind;
using paper::PermissionStatus;
namespace I = paper::FirstLaunchIntents;

// One table serves both directions, rawValue() and opening(), so the two cannot drift apart.
constexpr auto openings = base::enumNames<FirstLaunchAdapter::Opening>(
    {{FirstLaunchAdapter::Opening::firstRun, "firstRun"},
     {FirstLaunchAdapter::Opening::reopened, "reopened"},
     {FirstLaunchAdapter::Opening::rehearsal, "rehearsal"}});

// A missing permission reads as "still not allowed" once the person has been to its settings and
// come back; before that it is plainly "not allowed".
PermissionStatus status(bool granted, bool cameBack) {
  if (granted) return PermissionStatus::allowed;
  return cameBack ? PermissionStatus::stillNotAllowed : PermissionStatus::notAllowed;
}

PermissionStatus status(kit::FirstLaunchRules::StepStatus step) {
  switch (step) {
    case kit::FirstLaunchRules::StepStatus::notAllowed: return PermissionStatus::notAllowed;
    case kit::FirstLaunchRules::StepStatus::stillNotAllowed: return PermissionStatus::stillNotAllowed;
    case kit::FirstLaunchRules::StepStatus::allowed: return PermissionStatus::allowed;
  }
  // Reached only by a value outside the enum, which then counts as not allowed.
  return PermissionStatus::notAllowed;
}

}  // namespace

std::string_view FirstLaunchAdapter::rawValue(Opening opening) { return openings.name(opening); }

std::optional<FirstLaunchAdapter::Opening> FirstLaunchAdapter::opening(std::string_view raw) {
  return openings.value(raw);
}

// Matches against the names that stepName() gives and returns nothing for an unknown one. A new
// step has to join this list to be found.
std::optional<FirstLaunchStep> FirstLaunchAdapter::step(std::string_view raw) {
  for (FirstLaunchStep each : {FirstLaunchStep::permissions, FirstLaunchStep::withoutCommandV, FirstLaunchStep::tryIt,
                               FirstLaunchStep::menuBar}) {
    if (paper::stepName(each) == raw) return each;
  }
  return std::nullopt;
}

FirstLaunchAdapter::FirstLaunchAdapter(Needs needs) : needs_(std::move(needs)) {
  TAVILUNE_CHECK_MAIN_THREAD();
  const FirstLaunchDoors& d = needs_.doors;
  // Doors and probes are checked together here, so a missing one stops the window at its opening
  // and not at the click that first needs it.
  TAVILUNE_CHECK(d.openSystemSettings && d.openHealthCheck && d.screenRecording && d.openScreenRecording &&
                 d.close && d.copy && d.restoreClipboard && d.fieldHasKeyboard && d.explainNever &&
                 d.openAtLoginIsOn && d.after && needs_.readText && needs_.probe.macOSMajor && needs_.probe.pasteAccess);
  // On a first run the choice starts as on; otherwise it starts from what is set now. It is stored
  // only when the person finishes with Done.
  openAtLogin_ = needs_.opening == Opening::firstRun || d.openAtLoginIsOn();
  paper::FirstLaunchState first;
  first.step = needs_.step;
  // The step must be in the state before refresh() runs, since refresh() starts from a copy of the
  // current state.
  state_.set(first);
  refresh();
  // Opening straight at the lesson with copies waiting lands on the menu bar step. The record
  // below therefore reads the step from the state, not from the needs.
  if (needs_.step == FirstLaunchStep::tryIt && copiesWait()) skipTryIt("copiesWait");
  needs_.journal.record("firstLaunch.open", {{"opening", rawValue(needs_.opening)},
                                             {"step", paper::stepName(state_.value().step)},
                                             {"tier", needs_.environment.state().value().tier}});
  // Each change lands first; the state is rebuilt on a later turn of the main queue.
  auto later = [this] { return callbacks_.bind([this](const auto&) { refresh(); }); };
  watches_.push_back(needs_.environment.state().changes().sink(needs_.executor, later()));
  watches_.push_back(needs_.store.state().changes().sink(needs_.executor, later()));
  watches_.push_back(needs_.settings.publishedSettings().changes().sink(needs_.executor, later()));
  watches_.push_back(needs_.preferences.willChange().changes().sink(needs_.executor, later()));
}

// The chord must hold a value: it is read without a test, so callers check it or put a default in
// its place first.
paper::Chord FirstLaunchAdapter::chord(const std::optional<StoredChord>& stored) const {
  return shownChord(*stored, GlobalShortcutManager::keyName(stored->keyCode, needs_.translator));
}

void FirstLaunchAdapter::refresh() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (isClosed_) return;
  paper::FirstLaunchState next = state_.value();
  const int major = needs_.probe.macOSMajor();
  next.names = paper::SystemNames::forMacOS(major);
  next.names.screenRecording = kit::PermissionNames::macOS(major).screenRecording;
  const kit::EnvironmentState& environment = needs_.environment.state().value();
  next.deviceControl = status(environment.accessibilityGranted, cameBack_.contains(PermissionKind::deviceControl));
  next.inputMonitoring =
      status(environment.inputMonitoringGranted, cameBack_.contains(PermissionKind::inputMonitoring));
  // On the permissions step paste access is probed at each refresh. On later steps the last answer
  // is kept until cameBackToFront() clears it.
  if (!paste_ || next.step == FirstLaunchStep::permissions) paste_ = needs_.probe.pasteAccess();
  const auto pasteStep = kit::FirstLaunchRules::pasteStep(paste_->access, paste_->decided, major);
  // No paste step for this system and access means no status at all, which differs from a status
  // of not allowed.
  next.pasteFromOtherApps = pasteStep ? std::optional(status(*pasteStep)) : std::nullopt;
  const AppSettings& settings = needs_.settings.settings();
  const auto& toggle = settings.chords[ShortcutCommand::toggleFlow];
  next.toggleFlow = toggle ? chord(toggle) : paper::Chord::toggleFlow;
  const auto& storedNext = settings.chords[ShortcutCommand::next];
  // With no chord stored for Next, this default is shown; showing it stores nothing.
  next.next = chord(storedNext ? storedNext
                               : std::optional(StoredChord{45, StoredChord::option | StoredChord::shift |
                                                                   StoredChord::command}));
  next.menuBarItem = needs_.preferences.menuBarItem();
  next.openAtLogin = openAtLogin_;
  next.isReopened = needs_.opening == Opening::reopened;
  next.offersMenuBarChoice = true;
  next.screenRecording = std::nullopt;
  if (needs_.opening == Opening::reopened) {
    // Asked only in a reopened window. An empty answer leaves the status out, while an answer of
    // false shows it as not allowed.
    if (const auto allowed = needs_.doors.screenRecording()) {
      next.screenRecording = *allowed ? PermissionStatus::allowed : PermissionStatus::notAllowed;
    }
  }
  lookAtTheLesson();
  next.tryIt.flowIsOn = needs_.store.isOn();
  const auto [copied, pasted] = lessonCounts();
  next.tryIt.copied = copied;
  next.tryIt.pasted = pasted;
  next.tryIt.name = name_;
  next.tryIt.email = email_;
  // Set only on a difference, so the many refreshes that find nothing new do not wake those who
  // watch the state.
  if (next != state_.value()) state_.set(std::move(next));
}

// Carries out one intent, then rebuilds the state, so the window shows the result without waiting
// for a source to report it. After an intent that closed the window, that last refresh does
// nothing.
void FirstLaunchAdapter::send(const paper::FirstLaunchIntent& intent) {
  TAVILUNE_CHECK_MAIN_THREAD();
  std::visit(
      base::overloaded{
          [&](const I::OpenSystemSettings& open) {
            // Only notes the visit; the status changes to "still not allowed" when the person
            // comes back, not while they are on the way.
            visited_.insert(open.kind);
            needs_.journal.record("firstLaunch.openSettings", {{"permission", paper::rawValue(open.kind)}});
            needs_.doors.openSystemSettings(open.kind);
          },
          [&](const I::SetFlow& set) {
            // The lesson begins before the Flow is turned on, so it is already under way when that
            // change arrives. On other steps the Flow is switched without a lesson.
            if (set.on && state_.value().step == FirstLaunchStep::tryIt) beginLesson();
            needs_.flow.setFlowMode(set.on);
          },
          [&](const I::CopiedLine& copied) { copyLine(copied.line); },
          [&](const I::SetTryItName& set) { name_ = set.text; },
          [&](const I::SetTryItEmail& set) { email_ = set.text; },
          [&](const I::SetMenuBarItem& set) {
            // The menu bar item can be hidden for good only while a chord for showing the Flow is
            // set. Otherwise the choice is explained and nothing is stored.
            const bool refused = set.visibility == paper::MenuBarItemVisibility::never &&
                                 !needs_.settings.settings().chords[ShortcutCommand::showFlow];
            if (refused) {
              needs_.journal.record("firstLaunch.menuBar", {{"choice", "never"}, {"taken", false}});
              needs_.doors.explainNever();
              return;
            }
            needs_.preferences.store(platform::PreferenceValue{std::string(set.visibility.rawValue())},
                                     PaperPreferences::Key::menuBarItem);
            needs_.journal.record("firstLaunch.menuBar", {{"choice", set.visibility.rawValue()}, {"taken", true}});
          },
          [&](const I::SetOpenAtLogin& set) { openAtLogin_ = set.on; },
          [&](const I::LetMacOSAsk&) { goToTryIt(); },
          [&](const I::ContinueWithoutCommandV&) { go(FirstLaunchStep::withoutCommandV); },
          [&](const I::Back&) { go(FirstLaunchStep::permissions); },
          [&](const I::ContinueInLimitedMode&) {
            // Without Command-V the person needs a key for Next, so it is proposed before the
            // lesson that may use it.
            proposeNextKey();
            goToTryIt();
          },
          [&](const I::ContinueAfterPermissions&) { goToTryIt(); },
          [&](const I::SkipTryIt&) {
            endLesson("skipped");
            go(FirstLaunchStep::menuBar);
          },
          [&](const I::ContinueAfterTryIt&) {
            endLesson("continued");
            go(FirstLaunchStep::menuBar);
          },
          [&](const I::Done&) {
            endLesson("done");
            AppSettings settings = needs_.settings.settings();
            // Starts from the settings as they are now and writes them only if the choice differs,
            // so finishing without a change stores nothing.
            if (settings.launchAtLogin != openAtLogin_) {
              settings.launchAtLogin = openAtLogin_;
              needs_.settings.setSettings(settings);
            }
            needs_.journal.record("firstLaunch.done", {{"openAtLogin", openAtLogin_},
                                                       {"menuBar", needs_.preferences.menuBarItem().rawValue()}});
            needs_.doors.close();
            // Called here as well as the door, and harmless if the closing was already reported: a
            // second call returns at isClosed_.
            windowClosed();
          },
          [&](const I::OpenHealthCheck&) { needs_.doors.openHealthCheck(); },
          [&](const I::OpenScreenRecordingSettings&) {
            needs_.journal.record("firstLaunch.openSettings", {{"permission", "screenRecording"}});
            needs_.doors.openScreenRecording();
          },
          [&](const I::CloseReopened&) {
            needs_.doors.close();
            windowClosed();
          }},
      intent);
  refresh();
}

// Does nothing while the environment's tier answers Command-V, since the person can then paste
// without a key of its own for Next.
void FirstLaunchAdapter::proposeNextKey() {
  if (needs_.environment.state().value().tier.answersCommandV()) return;
  SettingsPaperAdapter::proposeNextKey(needs_.settings, needs_.shortcuts, needs_.journal);
}

bool FirstLaunchAdapter::copiesWait() const {
  return needs_.store.statusView().flow_total != 0 || !needs_.store.views().empty();
}

// Going to the step already shown is no change: no state is set and no step is journalled.
// Otherwise the state moves first and the journal follows.
void FirstLaunchAdapter::go(FirstLaunchStep step) {
  if (state_.value().step == step) return;
  paper::FirstLaunchState next = state_.value();
  next.step = step;
  state_.set(std::move(next));
  needs_.journal.record("firstLaunch.step",
                        {{"step", paper::stepName(step)}, {"tier", needs_.environment.state().value().tier}});
}

void FirstLaunchAdapter::goToTryIt() {
  // The lesson never runs over copies of the person's own.
  if (copiesWait()) {
    skipTryIt("copiesWait");
  } else {
    go(FirstLaunchStep::tryIt);
  }
}

// The reason is journalled before the step changes, so the journal explains the jump past the
// lesson.
void FirstLaunchAdapter::skipTryIt(const std::string& reason) {
  needs_.journal.record("firstLaunch.tryIt", {{"ran", false}, {"reason", reason}});
  go(FirstLaunchStep::menuBar);
}

void FirstLaunchAdapter::windowClosed() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (isClosed_) return;
  endLesson("closed");
  const bool firstRun = needs_.opening == Opening::firstRun;
  // Only a first run proposes the key and marks the first launch as seen; a reopened window or a
  // rehearsal leaves that mark as it was.
  if (firstRun) {
    proposeNextKey();
    needs_.preferences.store(platform::PreferenceValue{true}, PaperPreferences::Key::firstLaunchSeen);
  }
  isClosed_ = true;
  // Lets go of the watches, so later changes in the sources no longer ask for a refresh.
  watches_.clear();
  needs_.journal.record("firstLaunch.close",
                        {{"step", paper::stepName(state_.value().step)}, {"seen", firstRun}});
}

void FirstLaunchAdapter::cameBackToFront() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (isClosed_) return;
  needs_.environment.refreshPermissions();
  // Visits count only from this return. If the person opened the Input Monitoring settings and
  // came back without allowing it, that row reads "still not allowed", while Device Control, never
  // visited, stays "not allowed".
  cameBack_.insert(visited_.begin(), visited_.end());
  // Clears the kept answer so that the refresh below probes paste access afresh on whichever step
  // is showing.
  paste_.reset();
  refresh();
}

}  // namespace tavilune::app

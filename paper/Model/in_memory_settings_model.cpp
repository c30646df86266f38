/*
 * Applies settings intents to three pane states held in memory. An intent is logged first, then
 * sent to the overload for its pane, which copies that pane's state, edits the copy and assigns it
 * back whole. Resetting is the exception, as it writes all three states. The rules for chords sit
 * in two helpers that work on a plain ShortcutsState, so that restoring the defaults and resetting
 * share one definition. The setters in the header replace a state directly and pass by both the
 * log and these rules.
 */
#include "paper/Model/in_memory_settings_model.h"

#include <algorithm>

#include "base/overloaded.h"
#include "paper/Model/trimmed.h"

namespace tavilune::paper {
namespace {

// Replaces the whole chord map, so chords on other actions go too. commandVIsTavilunes is left as
// it is and decides the result: the two default chords when true, and a third for next when false.
void restoreShortcutDefaults(ShortcutsState& state) {
  state.chords = ShortcutsState{}.chords;
  if (!state.commandVIsTavilunes) state.chords.insert_or_assign(ShortcutAction::next, Chord::next);
  state.notices.clear();
  state.recording.reset();
}

void record(ShortcutsState& state, ShortcutAction action, const Chord& chord) {
  // Recording ends whatever the outcome below, so a refused chord needs a new BeginRecording.
  state.recording.reset();
  // The key text is not compared, so key code 9 with command alone counts as command-V under any
  // keyboard layout. The modifiers must match exactly, so command-V with shift added goes on to
  // the next check.
  if (chord.keyCode == Chord::paste.keyCode && chord.modifiers == Chord::Modifiers::command) {
    state.notices.insert_or_assign(action, RecorderNotice::commandV());
    return;
  }
  // The model never lets two actions share a chord, so at most one holds it.
  const auto holder = std::find_if(
      state.chords.begin(), state.chords.end(),
      [&](const auto& entry) { return entry.first != action && entry.second == chord; });
  // The action itself was left out of the search, so recording the chord it already has falls
  // through and is set again.
  if (holder != state.chords.end()) {
    state.notices.insert_or_assign(
        action, RecorderNotice{.kind = RecorderNotice::Kind::refused,
                               .line1 = chord.display() + " was not set.",
                               .line2 = "It is already the key for “" +
                                        std::string(holder->first.title()) + "”."});
    return;
  }
  state.chords.insert_or_assign(action, chord);
  // A chord that was accepted ends the notice of an earlier refusal.
  state.notices.erase(action);
}

}  // namespace

InMemorySettingsModel::InMemorySettingsModel(SettingsPane pane)
    : pane_(pane),
      general_(GeneralState{}),
      privacy_(PrivacyState{}),
      shortcuts_(ShortcutsState{}) {}

void InMemorySettingsModel::send(const SettingsIntent& intent) {
  // Logged before it is applied, so intents that change nothing are kept as well.
  sent_.push_back(intent);
  std::visit([this](const auto& paneIntent) { apply(paneIntent); }, intent);
}

void InMemorySettingsModel::apply(const GeneralIntent& intent) {
  namespace I = GeneralIntents;
  // Handled before the visit because it writes all three states, while the visit below edits a
  // copy of one. Its empty handler there is needed only because std::visit must cover every
  // alternative.
  if (std::holds_alternative<I::ResetAllSettings>(intent)) {
    general_ = GeneralState{};
    PrivacyState privacy;
    privacy.forms = privacy_.value().forms;  // remembered forms survive a reset
    privacy_ = std::move(privacy);
    // Starts from the current state and not a fresh one, so commandVIsTavilunes survives and the
    // right set of chords comes back.
    ShortcutsState shortcuts = shortcuts_.value();
    restoreShortcutDefaults(shortcuts);
    shortcuts_ = std::move(shortcuts);
    return;
  }
  GeneralState state = general_.value();
  std::visit(
      base::overloaded{
          [&](const I::SetOpenAtLogin& i) { state.openAtLogin = i.on; },
          [&](const I::SetMenuBarItem& i) { state.menuBarItem = i.visibility; },
          [&](const I::SetLook& i) {
            // A look fixed at launch wins, and the intent is then dropped without a notice.
            if (!state.lookSetAtLaunch) state.look = i.look;
          },
          [&](const I::SetShowBar& i) { state.showBar = i.visibility; },
          [&](const I::SetProposals& i) { state.proposals = i.on; },
          [&](const I::SetProposalsStay& i) { state.proposalsStay = i.stay; },
          [&](const I::SetSpeak& i) { state.speak = i.on; },
          [&](const I::SetKeepFlowOnAfterLastPaste& i) { state.keepFlowOnAfterLastPaste = i.on; },
          [&](const I::SetTabAfterEachPaste& i) { state.tabAfterEachPaste = i.on; },
          [&](const I::PutBarBackAtBottom&) { state.barWasMoved = false; },
          [](const I::RunHealthCheck&) {},
          [](const I::ResetAllSettings&) {},
      },
      intent);
  general_ = std::move(state);
}

void InMemorySettingsModel::apply(const PrivacyIntent& intent) {
  namespace I = PrivacyIntents;
  PrivacyState state = privacy_.value();
  std::visit(base::overloaded{
                 [&](const I::SetRoom& i) { state.roomMegabytes = i.megabytes; },
                 [&](const I::SetClearAfter& i) { state.clearAfter = i.clearAfter; },
                 [&](const I::SetOnQuit& i) { state.onQuit = i.onQuit; },
                 [&](const I::RemoveExcludedApp& i) {
                   std::erase_if(state.excludedApps,
                                 [&](const ExcludedApp& app) { return app.id == i.id; });
                 },
                 [&](const I::RenameForm& i) {
                   const std::string_view name = trimmed(i.name);
                   // Leaves only this handler; the unchanged copy is still assigned back below.
                   // The view points into the intent's name, which outlives the visit.
                   if (name.empty()) return;
                   auto form = std::find_if(state.forms.begin(), state.forms.end(),
                                            [&](const RememberedForm& f) { return f.id == i.id; });
                   if (form != state.forms.end()) form->name = std::string(name);
                 },
                 [&](const I::ForgetForm& i) {
                   std::erase_if(state.forms,
                                 [&](const RememberedForm& form) { return form.id == i.id; });
                 },
                 [](const I::ShowFolderInFinder&) {},
                 [](const I::AddExcludedApp&) {},
                 [&](const I::ForgetAllForms&) { state.forms.clear(); },
             },
             intent);
  privacy_ = std::move(state);
}

void InMemorySettingsModel::apply(const ShortcutsIntent& intent) {
  namespace I = ShortcutsIntents;
  ShortcutsState state = shortcuts_.value();
  std::visit(base::overloaded{
                 [&](const I::BeginRecording& i) {
                   state.recording = i.action;
                   state.notices.erase(i.action);
                 },
                 [&](const I::CancelRecording& i) {
                   // An empty recording equals no action, so a late cancel, or one for another
                   // action, does nothing.
                   if (state.recording == i.action) state.recording.reset();
                 },
                 [&](const I::Record& i) { record(state, i.action, i.chord); },
                 [&](const I::Clear& i) {
                   state.chords.erase(i.action);
                   state.notices.erase(i.action);
                 },
                 [&](const I::RestoreDefaults&) { restoreShortcutDefaults(state); },
             },
             intent);
  shortcuts_ = std::move(state);
}

}  // namespace tavilune::paper

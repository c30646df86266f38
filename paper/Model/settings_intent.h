// What the settings screens ask of the settings model: one intent per change,
// by pane. The model decides what each does.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "paper/Model/bar_look.h"
#include "paper/Model/bar_visibility.h"
#include "paper/Model/chord.h"
#include "paper/Model/idle_clear.h"
#include "paper/Model/menu_bar_item_visibility.h"
#include "paper/Model/proposal_stay.h"
#include "paper/Model/quit_behavior.h"
#include "paper/Model/shortcut_action.h"

namespace tavilune::paper {

namespace GeneralIntents {
// Carries the value wanted rather than a wish to flip it, so sending it twice asks for the same
// thing twice.
struct SetOpenAtLogin {
  bool on;
  // A std::variant can be compared only if its alternatives can, so each intent in these
  // namespaces declares this for the sake of the variants built from them.
  friend bool operator==(const SetOpenAtLogin&, const SetOpenAtLogin&) = default;
};
struct SetMenuBarItem {
  MenuBarItemVisibility visibility;
  friend bool operator==(const SetMenuBarItem&, const SetMenuBarItem&) = default;
};
struct SetLook {
  BarLook look;
  friend bool operator==(const SetLook&, const SetLook&) = default;
};
// Despite the sound of its name this is no on/off switch: it carries one of the BarVisibility
// choices, and `never` is the one that stands for off.
struct SetShowBar {
  BarVisibility visibility;
  friend bool operator==(const SetShowBar&, const SetShowBar&) = default;
};
struct SetProposals {
  bool on;
  friend bool operator==(const SetProposals&, const SetProposals&) = default;
};
// Kept apart from SetProposals: a change of how long proposals stay says nothing about whether
// they are on.
struct SetProposalsStay {
  ProposalStay stay;
  friend bool operator==(const SetProposalsStay&, const SetProposalsStay&) = default;
};
struct SetSpeak {
  bool on;
  friend bool operator==(const SetSpeak&, const SetSpeak&) = default;
};
struct SetKeepFlowOnAfterLastPaste {
  bool on;
  friend bool operator==(const SetKeepFlowOnAfterLastPaste&,
                         const SetKeepFlowOnAfterLastPaste&) = default;
};
struct SetTabAfterEachPaste {
  bool on;
  friend bool operator==(const SetTabAfterEachPaste&, const SetTabAfterEachPaste&) = default;
};
// An intent with no fields says everything by its type, so any two of them compare equal.
struct PutBarBackAtBottom {
  friend bool operator==(const PutBarBackAtBottom&, const PutBarBackAtBottom&) = default;
};
struct RunHealthCheck {
  friend bool operator==(const RunHealthCheck&, const RunHealthCheck&) = default;
};
struct ResetAllSettings {
  friend bool operator==(const ResetAllSettings&, const ResetAllSettings&) = default;
};
}  // namespace GeneralIntents
using GeneralIntent =
    std::variant<GeneralIntents::SetOpenAtLogin, GeneralIntents::SetMenuBarItem,
                 GeneralIntents::SetLook, GeneralIntents::SetShowBar, GeneralIntents::SetProposals,
                 GeneralIntents::SetProposalsStay, GeneralIntents::SetSpeak,
                 GeneralIntents::SetKeepFlowOnAfterLastPaste, GeneralIntents::SetTabAfterEachPaste,
                 GeneralIntents::PutBarBackAtBottom, GeneralIntents::RunHealthCheck,
                 GeneralIntents::ResetAllSettings>;

namespace PrivacyIntents {
// The type takes any int64_t, zero and negative numbers included. The sizes a fresh PrivacyState
// offers are 50, 100, 200 and 500.
struct SetRoom {
  int64_t megabytes;
  friend bool operator==(const SetRoom&, const SetRoom&) = default;
};
// An IdleClear without seconds means Never, so this one intent covers both choosing a time and
// turning the clearing off. Zero seconds is a different value and must not be used for Never.
struct SetClearAfter {
  IdleClear clearAfter;
  friend bool operator==(const SetClearAfter&, const SetClearAfter&) = default;
};
struct SetOnQuit {
  QuitBehavior onQuit;
  friend bool operator==(const SetOnQuit&, const SetOnQuit&) = default;
};
// Holds its own copy of the id, so the intent stays valid even if the list entry it was made from
// goes away.
struct RemoveExcludedApp {
  std::string id;
  friend bool operator==(const RemoveExcludedApp&, const RemoveExcludedApp&) = default;
};
// The id says which form, the name is its new text. Both are strings, so swapping them in a braced
// list would still compile: the id comes first.
struct RenameForm {
  std::string id;
  std::string name;
  friend bool operator==(const RenameForm&, const RenameForm&) = default;
};
// Aims at one form by its id. Forgetting them all has a type of its own, ForgetAllForms, so no
// special id is needed for that.
struct ForgetForm {
  std::string id;
  friend bool operator==(const ForgetForm&, const ForgetForm&) = default;
};
struct ShowFolderInFinder {
  friend bool operator==(const ShowFolderInFinder&, const ShowFolderInFinder&) = default;
};
// Names no app, unlike RemoveExcludedApp, so which one to add is left to whoever handles the
// intent.
struct AddExcludedApp {
  friend bool operator==(const AddExcludedApp&, const AddExcludedApp&) = default;
};
struct ForgetAllForms {
  friend bool operator==(const ForgetAllForms&, const ForgetAllForms&) = default;
};
}  // namespace PrivacyIntents
using PrivacyIntent =
    std::variant<PrivacyIntents::SetRoom, PrivacyIntents::SetClearAfter, PrivacyIntents::SetOnQuit,
                 PrivacyIntents::RemoveExcludedApp, PrivacyIntents::RenameForm,
                 PrivacyIntents::ForgetForm, PrivacyIntents::ShowFolderInFinder,
                 PrivacyIntents::AddExcludedApp, PrivacyIntents::ForgetAllForms>;

namespace ShortcutsIntents {
// ShortcutsState keeps the action being recorded in a single optional, so it can hold only one
// recording at a time.
struct BeginRecording {
  ShortcutAction action;
  friend bool operator==(const BeginRecording&, const BeginRecording&) = default;
};
// Recording stops for this action and its chord stays.
struct CancelRecording {
  ShortcutAction action;
  friend bool operator==(const CancelRecording&, const CancelRecording&) = default;
};
// Carries the action along with the chord, so it can be understood without knowing which action
// was being recorded.
struct Record {
  ShortcutAction action;
  Chord chord;
  friend bool operator==(const Record&, const Record&) = default;
};
// Has no chord field: taking a chord away is a request of its own, not a Record with some empty
// chord.
struct Clear {
  ShortcutAction action;
  friend bool operator==(const Clear&, const Clear&) = default;
};
// Names no action, so it is not aimed at a single row. A fresh ShortcutsState has chords for
// toggleFlow and yes alone.
struct RestoreDefaults {
  friend bool operator==(const RestoreDefaults&, const RestoreDefaults&) = default;
};
}  // namespace ShortcutsIntents
using ShortcutsIntent = std::variant<ShortcutsIntents::BeginRecording,
                                     ShortcutsIntents::CancelRecording, ShortcutsIntents::Record,
                                     ShortcutsIntents::Clear, ShortcutsIntents::RestoreDefaults>;

// Built straight from any one case: `send(GeneralIntents::SetSpeak{true})`.
using SettingsIntent = std::variant<GeneralIntent, PrivacyIntent, ShortcutsIntent>;

}  // namespace tavilune::paper

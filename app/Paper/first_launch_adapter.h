// The application's model of the first-launch guide: it builds the guide's one
// state from the permissions, the tier, the Flow and the settings, carries out
// every intent (System Settings panes, the Flow, stored choices, a proposed
// Next key) and runs the try-it lesson: two sample lines copied into the Flow
// and pasted into the guide's own form, then taken out again with the
// person's clipboard given back.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/Features/environment_model.h"
#include "app/Features/flow_model.h"
#include "app/Features/session_persister.h"
#include "app/Features/system_probe.h"
#include "app/HotKeys/shortcut_recorder.h"
#include "app/Interface/pile_presenter.h"
#include "app/Interface/paper_preferences.h"
#include "app/Services/paste_flow_store.h"
#include "app/Services/settings_store.h"
#include "app/Services/shortcut_key_translator.h"
#include "base/weak_callbacks.h"
#include "core/engine/representation_data.h"
#include "kit/Diagnostics/journal.h"
#include "kit/Environment/try_it_lesson.h"
#include "paper/Model/first_launch_paper_model.h"

namespace tavilune::app {

// The side effects that belong to whoever opens the guide.
struct FirstLaunchDoors {
  std::function<void(paper::PermissionKind)> openSystemSettings;
  std::function<void()> openHealthCheck;
  // None while Screen Recording was never asked for and is not allowed.
  std::function<std::optional<bool>()> screenRecording;
  std::function<void()> openScreenRecording;
  std::function<void()> close;
  // Puts a sample line on the clipboard as a copy; true when it is there.
  std::function<bool(const std::string&)> copy;
  // Puts the person's clipboard back; answers what happened ("restored", …).
  std::function<std::string(const std::vector<core::RepresentationData>&)> restoreClipboard;
  std::function<bool()> fieldHasKeyboard;
  std::function<void()> explainNever;
  std::function<bool()> openAtLoginIsOn;
  // Runs the action that many seconds later on the main queue.
  std::function<void(double, std::function<void()>)> after;
};

class FirstLaunchAdapter final : public paper::FirstLaunchPaperModel {
 public:
  enum class Opening : uint8_t { firstRun, reopened, rehearsal };
  static std::string_view rawValue(Opening opening);
  static std::optional<Opening> opening(std::string_view raw);
  // A step by its case name.
  static std::optional<paper::FirstLaunchStep> step(std::string_view raw);

  // The lesson ends by itself this long after its last line was pasted.
  static constexpr double endAfterDoneSeconds = 2.5;

  struct Needs {
    Opening opening;
    paper::FirstLaunchStep step;
    EnvironmentModel& environment;
    SystemProbe probe;
    PasteFlowStore& store;
    // A copy's text as the store reads it (`PasteFlowStore::textPayload`).
    std::function<std::optional<std::string>(const std::string& id)> readText;
    FlowModel& flow;
    SessionPersister& session;
    SettingsStore& settings;
    PaperPreferences& preferences;
    // Kept from ending the Flow while the lesson runs.
    PilePresenter& notif;
    ShortcutEnvironment shortcuts;
    const ShortcutKeyTranslating& translator;
    FirstLaunchDoors doors;
    platform::Executor& executor;
    kit::Journal& journal;
  };

  explicit FirstLaunchAdapter(Needs needs);
  FirstLaunchAdapter(const FirstLaunchAdapter&) = delete;
  FirstLaunchAdapter& operator=(const FirstLaunchAdapter&) = delete;

  const State& state() const override { return state_; }
  void send(const paper::FirstLaunchIntent& intent) override;

  // Rebuilds the state from the live facts; publishes it only when it differs.
  void refresh();
  // The guide's window closed, whatever closed it; runs once.
  void windowClosed();
  // Tavilune is in front again, typically back from System Settings.
  void cameBackToFront();
  // Ends a running lesson ("skipped", "continued", "done", "closed", "quit",
  // "pasted"); nothing when none runs.
  void endLesson(const std::string& reason);

  bool isClosed() const { return isClosed_; }
  // Whether a paste into the guide's own window belongs to the lesson now.
  bool takesPastes() const;

 private:
  void go(paper::FirstLaunchStep step);
  void goToTryIt();
  void skipTryIt(const std::string& reason);
  bool copiesWait() const;
  void proposeNextKey();
  paper::Chord chord(const std::optional<StoredChord>& stored) const;

  void beginLesson();
  void copyLine(int index);
  void readTheLesson();
  void lookAtTheLesson();
  std::vector<kit::TryItLesson::Entry> lessonEntries(bool withText) const;
  uint64_t removedAfterPaste() const;
  std::pair<int, int> lessonCounts() const;

  Needs needs_;
  State state_;
  std::set<paper::PermissionKind> visited_;
  std::set<paper::PermissionKind> cameBack_;
  bool openAtLogin_ = true;
  std::optional<kit::PasteAccessReading> paste_;
  std::optional<kit::TryItLesson> lesson_;
  bool lessonTurnedFlowOn_ = false;
  bool lessonEnded_ = false;
  bool endedFlowsBefore_ = true;
  // Taken once, at the first copy of a sample line: none before, maybe empty after.
  std::optional<std::vector<core::RepresentationData>> clipboardBefore_;
  std::string name_;
  std::string email_;
  std::optional<std::pair<int, int>> finished_;
  bool isClosed_ = false;
  std::vector<platform::Subscription> watches_;
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app

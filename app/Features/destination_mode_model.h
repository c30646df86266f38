// Destination Mode: the person points at a form in another application's
// window and the Flow's waiting copies go into its fields, one field per
// copy. The model owns the open form (one session from the start of a pick
// until the mode ends), reads its fields, keeps watch over its window,
// draws the marks through the overlay and says where it stands on the bar.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Features/destination_form_reader.h"
#include "app/Features/destination_mode_types.h"
#include "app/Features/destination_mode_undo_clipboard.h"
#include "app/Features/destination_model.h"
#include "app/Features/destination_planner.h"
#include "app/Features/system_probe.h"
#include "app/Services/destination_executor.h"
#include "app/Services/own_clipboard_clearer.h"
#include "base/weak_callbacks.h"
#include "core/engine/flow_entry.h"
#include "core/formfill/fill_plan.h"
#include "kit/Destination/destination_report.h"
#include "kit/Destination/form_copy.h"
#include "kit/Destination/form_matching.h"
#include "kit/Destination/form_overlaying.h"
#include "kit/Destination/form_pick.h"
#include "kit/Destination/form_reading.h"
#include "kit/Destination/form_refusal.h"
#include "kit/Destination/form_say.h"
#include "kit/Diagnostics/journal.h"
#include "kit/Interface/form_notif.h"
#include "kit/Interface/notif_notice.h"
#include "kit/Paste/paste_transaction.h"
#include "platform/executor.h"
#include "platform/published.h"
#include "platform/task.h"
#include "ui/text.h"

namespace tavilune::app {

class EnvironmentModel;
class PasteFlowStore;

class DestinationModeModel final : public DestinationModel {
 public:
  // What emptying the clipboard after an undo did.
  using Cleared = OwnClipboardClearer::Cleared;
  // The value types live in their own header; these names stay for callers.
  using WriteClipboard = DestinationModeWriteClipboard;
  using Needs = DestinationModeNeeds;
  using Look = DestinationModeLook;

  // Reading after an ask: the pause between two reads and the most reads.
  static constexpr int readEveryMs = DestinationFormReader::readEveryMs;
  static constexpr int mostReads = DestinationFormReader::mostReads;
  // Reads after a manual ask before the application is asked once more.
  static constexpr int readsBeforeAskingAgain = DestinationFormReader::readsBeforeAskingAgain;
  static constexpr double watchSeconds = 0.3;
  // How long the cannot-see line stands before the mode ends.
  static constexpr double cannotSeeSeconds = 20;
  // How long a result line stands, the undo stays possible and the undone line stands.
  static constexpr double resultSeconds = 8;
  static constexpr double undoSeconds = 60;
  static constexpr double undoneSeconds = 4;

  explicit DestinationModeModel(Needs needs);
  DestinationModeModel(const DestinationModeModel&) = delete;
  DestinationModeModel& operator=(const DestinationModeModel&) = delete;
  ~DestinationModeModel() override;

  void attach(FlowModel& flow, PilePresenter& notif) override;
  void connect(Connections connections) override;
  void handleShortcut() override;
  void leave(const std::string& reason) override;
  void permissionsLost() override;
  void prune() override;
  bool canUndoFill() const override;
  bool holdsTheFlowsEnd() const override { return canUndoFill(); }
  // "undo" from the result line, "menu" from the More menu.
  void undoFill(const std::string& source) override;

  // The plan line's answer: fills the planned fields one by one.
  void fill();
  // The filling line's answer and Escape: the run stops before its next field.
  void stop();

  // Who proposes pairings of copies and fields before the plan by order;
  // none plans by order alone. The matcher must outlive the model or be set
  // back to none before it goes; it is asked on the main thread at each planning.
  void setMatcher(kit::FormMatching* matcher) override { planner_.setMatcher(matcher); }

  // The application offered for reporting; one on the passed list is never kept.
  const std::optional<kit::DestinationReport>& reportable() const { return reportable_; }
  void setReportable(std::optional<kit::DestinationReport> report);
  bool canReport() const { return reportable_.has_value(); }

  // The picking line's answer: every field of the page, up to the ceiling.
  void pickEveryField();
  // How near above or below a field the pointer counts as on it.
  static double pointReach();

  // What the session holds, for the scenarios and the tests.
  Look look() const;
  // Why Undo Fill would be refused now; none when it is possible.
  std::optional<std::string> whyNotUndo() const;
  // The marks drawn now.
  std::vector<kit::FormMark> marks() const { return planner_.marks(); }
  int generation() const { return generation_; }

 private:
  using Session = DestinationModeSession;
  using Answers = DestinationModeAnswers;

  // Commands and leaving.
  void beginPicking();
  // Why the command starts no pick now; none when it may.
  std::optional<kit::FormRefusal> whyNoPick() const;
  platform::Task<void> beginPickingSlowly(int generation);
  // The pick over the window in front, once it is known.
  void beginPickingIn(const kit::FormWindow& window);
  void end(const std::string& reason);
  void endLater(double seconds, const std::string& reason);
  void refuse(kit::FormRefusal refusal);
  std::vector<core::EntryView> waitingViews() const;
  std::vector<std::string> waitingIDs() const;
  std::vector<kit::FormCopy> waitingCopies() const;
  std::string whatEndedTheFill(const std::string& reason) const;
  void render();
  void sayWhereItStands();
  void sayLine(const kit::FormSay& say, std::function<void()> answer);
  void sayLine(const kit::FormSay& say, Answers answers);
  double now() const;

  // The fill and its result line.
  void progressed(const DestinationModeCoordinator::Progress& progress);
  void finished(const core::FillSummary& summary);
  // A leave asked while the run went on ends the mode now that it has reported.
  bool endedByALeaveDuringTheRun();
  void sayResult();
  std::optional<std::string> nameOfRow(std::size_t row) const;
  bool armed(const std::optional<kit::FormCopy>& copy) const;
  void lineLeaves(const std::string& reason);
  void pressTheBody();
  void lookAtTheClock();

  // Undo Fill and the clipboard after it.
  void undone(const DestinationModeCoordinator::Undone& undone);
  void giveTheFlowsHeadBack();

  // Picking and planning.
  void dragging(ui::Rect rectangle, ui::Point corner);
  void released(const kit::RectangleDrag::Ended& ended);
  void click(ui::Point point);
  void point(std::optional<ui::Point> at);
  bool takesPicks() const;
  void picked(kit::FormPick::Picked picked, const std::string& by);

  // Reading and the watch.
  void found(kit::FormAsk asked, int reads);
  void cannotSee(const kit::FormWindow& window);
  void keepWatch();
  void tick();
  // Whether the watch looks at the window in this phase.
  bool watching() const;
  // One look at the window and the picked fields, their messages sent off
  // the main thread; what does not answer in time keeps its last frame.
  platform::Task<void> watchOnce(int generation);
  // The picked fields measured again after the window or a sample moved.
  void remeasured(const std::vector<std::string>& ids, const std::vector<kit::FrameLook>& looks);
  // Whether a task started for pick `generation` may go on after a wait.
  bool stillPicking(int generation) const;

  DestinationExecutor& fields_;
  PasteFlowStore& store_;
  EnvironmentModel& environment_;
  SystemProbe probe_;
  kit::FormReading& reader_;
  std::unique_ptr<kit::FormOverlaying> overlay_;
  std::function<bool()> lineIsTimed_;
  platform::Executor& executor_;
  kit::Journal& journal_;
  const ui::TextMeasurer& measurer_;
  std::function<int64_t()> maxItems_;

  std::optional<Connections> connections_;
  std::function<void(std::optional<kit::FormNotif>)> say_ = [](std::optional<kit::FormNotif>) {};
  std::function<void(const kit::NotifNotice&)> refuse_ = [](const kit::NotifNotice&) {};
  std::function<void()> closePile_ = [] {};
  std::function<bool()> pointerRestsOnTheNotif_ = [] { return false; };

  std::optional<kit::DestinationReport> reportable_;
  std::optional<Session> session_;
  // Writes the session's plan, rows and pairings.
  DestinationPlanner planner_;
  // The one writer of the session's isAsking, asked and all; its tasks run in `tasks_`.
  DestinationFormReader formReader_;
  int generation_ = 0;
  platform::Timer watch_;
  // A look of the watch is under way; the ticks meanwhile look at the clock only.
  bool looking_ = false;
  platform::Timer ending_;
  std::optional<std::string> leaveAfterRun_;
  platform::Subscription flowWatch_;
  // Its tasks run in `tasks_`, so it outlives them.
  DestinationModeUndoClipboard undoClipboard_;
  // Reading tasks end with the model, before the reader they use.
  platform::TaskScope tasks_;
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app

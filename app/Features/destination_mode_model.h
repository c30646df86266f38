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

#include "app/Features/destination_model.h"
#include "app/Features/system_probe.h"
#include "base/weak_callbacks.h"
#include "core/engine/flow_entry.h"
#include "core/formfill/fill_plan.h"
#include "kit/Destination/destination_report.h"
#include "kit/Destination/form_copy.h"
#include "kit/Destination/form_overlaying.h"
#include "kit/Destination/form_pick.h"
#include "kit/Destination/form_reading.h"
#include "kit/Destination/form_refusal.h"
#include "kit/Destination/form_say.h"
#include "kit/Diagnostics/journal.h"
#include "kit/Interface/form_notif.h"
#include "kit/Interface/notif_notice.h"
#include "platform/executor.h"
#include "platform/published.h"
#include "platform/task.h"
#include "ui/text.h"

namespace tavilune::app {

class EnvironmentModel;
class PasteFlowStore;

class DestinationModeModel final : public DestinationModel {
 public:
  struct Needs {
    // Runs the mode's fills and undoes.
    DestinationModeCoordinator& mode;
    PasteFlowStore& store;
    EnvironmentModel& environment;
    SystemProbe probe;
    std::unique_ptr<kit::FormReading> reader;
    std::unique_ptr<kit::FormOverlaying> overlay;
    platform::Executor& executor;
    kit::Journal& journal;
    // Lays out the bar's lines.
    const ui::TextMeasurer& measurer;
    // The Flow's limit of copies, for the bar's notices.
    std::function<int64_t()> maxItems;
  };

  // Reading after an ask: the pause between two reads and the most reads.
  static constexpr int readEveryMs = 400;
  static constexpr int mostReads = 16;
  // Reads after a manual ask before the application is asked once more.
  static constexpr int readsBeforeAskingAgain = 4;
  static constexpr double watchSeconds = 0.3;
  // How long the cannot-see line stands before the mode ends.
  static constexpr double cannotSeeSeconds = 20;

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
  bool canUndoFill() const override { return false; }
  bool holdsTheFlowsEnd() const override { return canUndoFill(); }
  void undoFill(const std::string& source) override;

  // The application offered for reporting; one on the passed list is never kept.
  const std::optional<kit::DestinationReport>& reportable() const { return reportable_; }
  void setReportable(std::optional<kit::DestinationReport> report);
  bool canReport() const { return reportable_.has_value(); }

  // The picking line's answer: every field of the page, up to the ceiling.
  void pickEveryField();
  // How near above or below a field the pointer counts as on it.
  static double pointReach();

  // What the session holds, for the scenarios and the tests.
  struct Look {
    std::optional<kit::FormWindow> window;
    std::vector<kit::FormField> all;
    std::vector<kit::FormField> picked;
    std::vector<std::string> order;
    bool isAsking = false;
    bool isHidden = false;
    bool cannotSee = false;
    kit::FormAsk asked = kit::FormAsk::none;
    int dropped = 0;
    std::optional<core::FillPlan> plan;
    std::optional<std::string> pointed;
  };
  Look look() const;
  // The marks drawn now.
  std::vector<kit::FormMark> marks() const;
  int generation() const { return generation_; }

 private:
  struct Session {
    kit::FormWindow window{};
    std::vector<kit::FormField> all{};
    std::vector<kit::FormField> picked{};
    int dropped = 0;
    std::optional<core::FillPlan> plan{};
    std::vector<kit::FormCopy> copies{};
    struct Drag {
      ui::Rect rectangle{};
      ui::Point corner{};
      std::vector<kit::FormField> picked{};
    };
    std::optional<Drag> drag{};
    std::optional<std::string> pointed{};
    std::optional<uint64_t> doneAtEnd{};
    std::vector<std::string> waitingAtEnd{};
    bool undone = false;
    bool lineGone = false;
    std::optional<std::string> lineLeftBy{};
    bool isHidden = false;
    bool readAgain = false;
    bool isAsking = false;
    kit::FormAsk asked = kit::FormAsk::none;
    bool cannotSee = false;
    // Each planned copy's mark writing, made once: a copy's text never changes.
    mutable std::map<std::string, std::string> writings{};
    std::vector<std::string> order() const;
  };

  // Commands and leaving.
  void beginPicking();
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
  void replan();

  // Picking and planning.
  void dragging(ui::Rect rectangle, ui::Point corner);
  void released(const kit::RectangleDrag::Ended& ended);
  void click(ui::Point point);
  void point(std::optional<ui::Point> at);
  bool takesPicks() const;
  void picked(kit::FormPick::Picked picked, const std::string& by);
  core::FillPlan byOrder(const std::vector<kit::FormField>& fields) const;

  // Reading and the watch.
  void read(const kit::FormWindow& window);
  platform::Task<void> readAfterAsking(kit::FormWindow window, kit::FormAsk asked, int generation);
  platform::Task<void> readFirst(kit::FormWindow window, int generation);
  void found(std::vector<kit::FormField> fields, kit::FormAsk asked, int reads);
  void journalRead(int fields, kit::FormAsk asked, int reads);
  void cannotSee(const kit::FormWindow& window);
  void putBackWhatWasAsked();
  void keepWatch();
  void tick();
  platform::Task<void> readAllAgain(kit::FormWindow window, int generation);
  // Whether a task started for pick `generation` may go on after a wait.
  bool stillPicking(int generation) const;

  PasteFlowStore& store_;
  EnvironmentModel& environment_;
  SystemProbe probe_;
  std::unique_ptr<kit::FormReading> reader_;
  std::unique_ptr<kit::FormOverlaying> overlay_;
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
  int generation_ = 0;
  platform::Timer watch_;
  platform::Timer ending_;
  std::optional<std::string> leaveAfterRun_;
  platform::Subscription flowWatch_;
  // Reading tasks end with the model, before the reader they use.
  platform::TaskScope tasks_;
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app

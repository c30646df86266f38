// Runs one fill of a planned form, one field at a time through the field
// executor, checking before every field that nothing changed (a stop was
// asked, the person acted, Accessibility went, the window left the front
// or moved), and undoes it afterwards, the last filled field first. The one
// owner of the running fill or undo. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Services/destination_executor.h"
#include "app/Services/person_watch.h"
#include "core/formfill/fill_run.h"
#include "kit/Destination/form_copy.h"
#include "kit/Destination/form_field.h"
#include "kit/Destination/form_reading.h"
#include "kit/Destination/form_window.h"
#include "kit/Diagnostics/journal.h"
#include "platform/executor.h"
#include "platform/published.h"
#include "platform/task.h"

namespace tavilune::app {

class DestinationModeCoordinator {
 public:
  // One planned field; its index in the rows is its plan row.
  struct Row {
    kit::FormField field{};
    // Absent for a field left to the person.
    std::optional<kit::FormCopy> copy{};
    // The copy's own text, kept for the marks when the row writes another.
    std::optional<std::string> was{};
    // The field receives `copy->text` as plain text.
    bool writesItsOwnText = false;
    // A later field receives the copy too: this paste consumes nothing.
    bool keepsItsCopy = false;
    // Further copies this field's write carries, consumed with it.
    std::vector<std::string> also{};
    friend bool operator==(const Row&, const Row&) = default;
  };
  struct Filling {
    uint32_t row = 0;
    uint32_t ordinal = 0;
    uint32_t of = 0;
    friend bool operator==(const Filling&, const Filling&) = default;
  };
  struct Progress {
    core::FillSummary summary{};
    // The field being tried now; none in the report after a field.
    std::optional<Filling> filling{};
  };
  struct Undone {
    std::vector<uint32_t> restored{};
    std::vector<uint32_t> notRestored{};
    friend bool operator==(const Undone&, const Undone&) = default;
  };

  struct Needs {
    kit::FormReading& reader;
    DestinationExecutor& executor;
    PersonWatching& person;
    // Whether the application may still act on other applications.
    std::function<bool()> canFill;
    kit::Journal& journal;
    platform::Executor& queues;
  };

  // The most a window may move or change size, per measure, and go on.
  static constexpr double windowTolerance = 1.0;

  explicit DestinationModeCoordinator(Needs needs);
  DestinationModeCoordinator(const DestinationModeCoordinator&) = delete;
  DestinationModeCoordinator& operator=(const DestinationModeCoordinator&) = delete;

  // False, changing nothing, while a fill or undo runs or when the plan's
  // rows and `rows` differ in number. `window` holds the frame it has now.
  bool start(const core::FillPlan& plan, std::vector<Row> rows, kit::FormWindow window,
             std::function<void(const Progress&)> onProgress,
             std::function<void(const core::FillSummary&)> onFinished);
  // False while a run goes on, or when the last fill left nothing to undo.
  bool undo(std::vector<Row> rows, kit::FormWindow window,
            std::function<void(const Undone&)> onFinished);
  // Drops the last fill's run and what it kept, unless a task runs.
  void forget();

  const platform::Published<bool>& isRunning() const { return isRunning_; }
  // The run of the last started fill, kept after it ended.
  const std::shared_ptr<core::FillRun>& run() const { return run_; }
  // The copies the fill's pastes consumed, in the order they left.
  const std::vector<std::string>& consumed() const { return consumed_; }

  // Asks the running fill or undo to stop at its next check.
  bool stopAsked = false;

 private:
  struct Kept {
    // What the field held just before its paste, and at the last read after it.
    std::string before;
    std::optional<std::string> after;
  };

  platform::Task<> fillTask(std::shared_ptr<core::FillRun> run, std::vector<Row> rows,
                            kit::FormWindow window, std::function<void(const Progress&)> onProgress,
                            std::function<void(const core::FillSummary&)> onFinished);
  platform::Task<> fillLoop(core::FillRun& run, const std::vector<Row>& rows,
                            const kit::FormWindow& window,
                            const std::function<void(const Progress&)>& onProgress);
  platform::Task<> undoTask(std::vector<uint32_t> undoRows, std::vector<Row> rows,
                            kit::FormWindow window, std::function<void(const Undone&)> onFinished);
  platform::Task<std::optional<core::FillStop>> reasonToStop(kit::FormWindow window);

  Needs needs_;
  platform::Published<bool> isRunning_{false};
  std::shared_ptr<core::FillRun> run_;
  std::map<uint32_t, Kept> befores_;
  std::vector<std::string> consumed_;
  platform::Task<> task_;
  // Last, so it goes first: a task whose coordinator is gone is never resumed.
  platform::TaskScope scope_;
};

}  // namespace tavilune::app

// Destination Mode's value types: what the model is made over, what it shows
// the scenarios, the open form it holds and the answers of a bar line.
// `DestinationModeModel` keeps each as a member alias, so callers name them
// through the model.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Features/system_probe.h"
#include "app/Services/destination_executor.h"
#include "app/Services/destination_mode_coordinator.h"
#include "app/Services/own_clipboard_clearer.h"
#include "core/formfill/fill_plan.h"
#include "kit/Destination/form_copy.h"
#include "kit/Destination/form_field.h"
#include "kit/Destination/form_matching.h"
#include "kit/Destination/form_overlaying.h"
#include "kit/Destination/form_reading.h"
#include "kit/Destination/form_window.h"
#include "kit/Diagnostics/journal.h"
#include "kit/Paste/paste_transaction.h"
#include "platform/executor.h"
#include "ui/geometry.h"
#include "ui/text.h"

namespace tavilune::app {

class EnvironmentModel;
class PasteFlowStore;

// Puts representations on the clipboard as our own write.
using DestinationModeWriteClipboard =
    std::function<kit::PasteTransaction::Written(const std::vector<core::Representation>&)>;

// What the model is made over.
struct DestinationModeNeeds {
  // Runs the mode's fills and undoes.
  DestinationModeCoordinator& mode;
  // The coordinator's field executor: its paste hooks go to the Flow controller.
  DestinationExecutor& fields;
  PasteFlowStore& store;
  EnvironmentModel& environment;
  SystemProbe probe;
  // The coordinator's own reader: the field ids it hands out are the ones a fill uses.
  kit::FormReading& reader;
  std::unique_ptr<kit::FormOverlaying> overlay;
  // Puts representations on the clipboard as our own write.
  DestinationModeWriteClipboard writeClipboard;
  // Empties the clipboard when it holds our own write; never waits long.
  std::function<OwnClipboardClearer::Cleared()> clearClipboard;
  // Whether result lines time out: false while a screen reader or switch control runs.
  std::function<bool()> lineIsTimed;
  platform::Executor& executor;
  kit::Journal& journal;
  // Lays out the bar's lines.
  const ui::TextMeasurer& measurer;
  // The Flow's limit of copies, for the bar's notices.
  std::function<int64_t()> maxItems;
};

// What the session holds, for the scenarios and the tests.
struct DestinationModeLook {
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
  std::vector<DestinationModeCoordinator::Row> rows;
  std::optional<std::string> pointed;
  std::optional<core::FillSummary> summary;
  std::vector<std::string> consumed;
  bool lineGone = false;
  std::optional<DestinationModeCoordinator::Undone> undone;
};

// The open form, from the start of a pick until the mode ends; the model's own.
struct DestinationModeSession {
  kit::FormWindow window{};
  std::vector<kit::FormField> all{};
  std::vector<kit::FormField> picked{};
  int dropped = 0;
  std::optional<core::FillPlan> plan{};
  std::vector<DestinationModeCoordinator::Row> rows{};
  std::map<std::string, kit::FormPairing::How> pairings{};
  std::vector<kit::FormCopy> copies{};
  struct Drag {
    ui::Rect rectangle{};
    ui::Point corner{};
    std::vector<kit::FormField> picked{};
  };
  std::optional<Drag> drag{};
  std::optional<std::string> pointed{};
  std::optional<core::FillSummary> summary{};
  std::optional<DestinationModeCoordinator::Filling> filling{};
  std::vector<std::string> consumed{};
  std::optional<uint64_t> doneAtEnd{};
  std::vector<std::string> waitingAtEnd{};
  // Seconds on the model's clock.
  std::optional<double> lineUntil{};
  std::optional<double> undoUntil{};
  std::optional<DestinationModeCoordinator::Undone> undone{};
  bool lineGone = false;
  std::optional<std::string> lineLeftBy{};
  bool isHidden = false;
  bool readAgain = false;
  bool isAsking = false;
  kit::FormAsk asked = kit::FormAsk::none;
  bool cannotSee = false;
  // Each planned copy's mark writing, made once: a copy's own text never changes.
  mutable std::map<std::string, std::string> writings{};
  std::vector<std::string> order() const;
};

// The answers of a bar line; Escape leaves with "esc" unless the line says otherwise.
struct DestinationModeAnswers {
  std::function<void()> answer{};
  std::function<void()> escape{};
  std::function<void()> body{};
  bool noButton = false;
};

}  // namespace tavilune::app

// Copies, drops and captured values coming into the Flow, and what the person
// is told of each: the engine's answer turned into the copy decisions' effects
// and carried out. Holds `lastCopyKept`, the lock mirror
// (`isCollectionLocked`, `lockedFeedbackShown`) and `copiesThatCannotWait`;
// the Flow controller publishes them. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Features/flow_model.h"
#include "app/Features/flow_services.h"
#include "base/weak_callbacks.h"
#include "core/engine/copy_report.h"
#include "kit/Flow/copy_decisions.h"
#include "kit/Paste/as_it_is.h"

namespace tavilune::app {

class CopyIntake {
 public:
  using Reading = FlowModel::Reading;

  // What the intake needs of the rest of the controller, every member required.
  struct Hooks {
    // The copy of that id joined: the bar is to announce it.
    std::function<void(const std::string& id)> joined;
    // A copy started a new Flow.
    std::function<void()> announceNewFlow;
    // Offers to keep the copy of that id as items or records when it reads so.
    std::function<void(const std::string& id)> propose;
    // The clipboard the monitor found when it started.
    std::function<void(const ClipboardMonitor::Representations&)> rememberExisting;
    // A field it holds changed: the controller publishes its state.
    std::function<void()> changed;
  };

  CopyIntake(FlowServices& services, FlowModel& flow, Hooks hooks);
  CopyIntake(const CopyIntake&) = delete;
  CopyIntake& operator=(const CopyIntake&) = delete;

  // Where the clipboard monitor hands its readings: the copies join the Flow.
  ClipboardMonitor::Connections monitorReadings();
  void handleCopy(const Reading& reading, bool isExcluded,
                  const std::optional<core::SourceData>& source, std::optional<int64_t> readAt);
  void protectedFilesCopied(int64_t readAt);
  bool addDropped(const Reading& reading, const std::optional<core::SourceData>& source,
                  const std::string& origin);
  std::vector<std::string> addCaptured(const std::vector<std::string>& values,
                                       const std::optional<core::SourceData>& source);
  // The lock mirror takes the engine's lock as it is now.
  void mirrorLock();

  const std::optional<kit::AsItIs::LastCopy>& lastCopyKept() const { return lastCopyKept_; }
  bool isCollectionLocked() const { return isCollectionLocked_; }
  bool lockedFeedbackShown() const { return lockedFeedbackShown_; }
  const std::set<std::string>& copiesThatCannotWait() const { return copiesThatCannotWait_; }

 private:
  // One copy in, its bytes checked already: the main thread reads none of them.
  void takeCopy(const core::CheckedCopy& copy, bool isExcluded,
                const std::optional<core::SourceData>& source, std::optional<int64_t> readAt);
  // The facts the copy decisions read, gathered right after the engine answered.
  kit::FlowCopy::Facts factsAfter(const core::CopyReport& report,
                                  const std::vector<std::string>& types, bool finishedBefore) const;
  void carryOut(const std::vector<kit::FlowCopy::Effect>& effects);
  // The bar says, once per run, that the Flow keeps no new copies.
  void sayLocked();
  void setLocked(bool locked);
  std::optional<core::EntryView> newestCopy() const;
  int64_t pending() const;

  FlowServices& services_;
  FlowModel& flow_;
  Hooks hooks_;
  std::optional<kit::AsItIs::LastCopy> lastCopyKept_;
  bool isCollectionLocked_ = false;
  bool lockedFeedbackShown_ = false;
  std::set<std::string> copiesThatCannotWait_;
  // The monitor's handlers hold this weakly: they do nothing once it is gone.
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app

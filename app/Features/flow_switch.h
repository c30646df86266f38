// The Flow on and off, as the person or the launch asks, and the clipboard
// the person had before the Flow put back when it goes off. The engine keeps
// that clipboard until the pasteboard took it: a pasteboard busy or failing
// right after the Flow went off is tried again for a while instead of losing
// it. Holds `keepOlderStash` and the retry; the Flow controller publishes the
// first. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "app/Features/flow_model.h"
#include "app/Features/flow_services.h"
#include "platform/executor.h"

namespace tavilune::app {

class FlowSwitch {
 public:
  // What the switch needs of the rest of the controller, every member required.
  struct Hooks {
    // The lock mirror takes the engine's lock as it is now.
    std::function<void()> mirrorLock;
    // A field it holds changed: the controller publishes its state.
    std::function<void()> changed;
  };

  FlowSwitch(FlowServices& services, FlowModel& flow, Hooks hooks);
  FlowSwitch(const FlowSwitch&) = delete;
  FlowSwitch& operator=(const FlowSwitch&) = delete;

  void setFlowMode(bool on);
  // The session brought back, if kept, and the Flow on as the preference says.
  void restorePreferenceOnLaunch();
  // The clipboard found when the Flow went on is the one to put back.
  void rememberExisting(const ClipboardMonitor::Representations& reading);
  // Puts back the clipboard from before the Flow.
  void restorePasteboard();

  // A restore still owed from the last Flow keeps its clipboard over the new Flow's.
  bool keepOlderStash() const { return keepOlderStash_; }

 private:
  // Putting back the clipboard from before the Flow while the pasteboard is busy.
  struct RestoreRetry {
    platform::Timer timer;
    int64_t attempts = 0;
  };

  // One try to put the clipboard back, the first made at `since`.
  void tryRestore(platform::Nanoseconds since);
  void stopRestoreRetry();
  void setKeepOlderStash(bool keep);
  const AppSettings& settings() const;

  FlowServices& services_;
  FlowModel& flow_;
  Hooks hooks_;
  bool keepOlderStash_ = false;
  std::optional<RestoreRetry> restoreRetry_;
};

}  // namespace tavilune::app

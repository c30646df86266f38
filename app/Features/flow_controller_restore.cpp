// Putting back the clipboard the person had before the Flow. The engine keeps
// it until the pasteboard took it: a pasteboard busy or failing right after
// the Flow went off is tried again for a while instead of losing it.
#include <utility>

#include "app/Features/flow_controller.h"
#include "base/main_thread.h"
#include "core/ffi/incoming_conversions.h"

namespace tavilune::app {
namespace {

// Answers worth another try: the pasteboard may take it a moment later.
bool worthRetrying(const std::string& done) { return done == "pasteboardBusy" || done == "failed"; }

}  // namespace

void FlowController::restorePasteboard() {
  TAVILUNE_CHECK_MAIN_THREAD();
  // A new Flow off takes over whatever was still being retried.
  stopRestoreRetry();
  keepOlderStash_ = false;
  std::vector<core::RepresentationData> stash = services_.store->engine().stash();
  if (stash.empty()) return;
  const std::string done =
      services_.writer->restore(core::to_representations(std::move(stash)), *services_.monitor);
  services_.journal->record("flow.restore", {{"done", done}});
  if (done == "restored") {
    services_.store->engine().clear_stash();
    return;
  }
  if (!worthRetrying(done)) {
    // Another application's copy is on the pasteboard now: it is the person's clipboard.
    services_.store->engine().clear_stash();
    return;
  }
  const platform::Nanoseconds now = services_.executor->clock().uptime();
  restoreRetry_.emplace();
  restoreRetry_->giveUpAt = now + restoreRetryFor;
  restoreRetry_->timer =
      services_.executor->main().startTimer(restoreRetryEvery, [this] { retryRestore(); });
}

void FlowController::retryRestore() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (!restoreRetry_) return;
  auto& engine = services_.store->engine();
  std::vector<core::RepresentationData> stash = engine.stash();
  if (stash.empty()) {
    stopRestoreRetry();
    return;
  }
  const int64_t attempt = ++restoreRetry_->attempts;
  const std::string done =
      services_.writer->restore(core::to_representations(std::move(stash)), *services_.monitor);
  services_.journal->record("flow.restore.retry", {{"attempt", attempt}, {"done", done}});
  const platform::Nanoseconds now = services_.executor->clock().uptime();
  if (worthRetrying(done) && now + restoreRetryEvery <= restoreRetry_->giveUpAt) {
    restoreRetry_->timer =
        services_.executor->main().startTimer(restoreRetryEvery, [this] { retryRestore(); });
    return;
  }
  stopRestoreRetry();
  // Kept after the last try: the next Flow off tries again, unless a newer
  // clipboard is remembered meanwhile.
  if (!worthRetrying(done)) engine.clear_stash();
}

void FlowController::stopRestoreRetry() { restoreRetry_.reset(); }

}  // namespace tavilune::app

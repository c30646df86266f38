// Putting back the clipboard the person had before the Flow. The engine keeps
// it until the pasteboard took it: a pasteboard busy or failing right after
// the Flow went off is tried again for a while instead of losing it.
#include "app/Features/flow_switch.h"

#include <utility>

#include "base/main_thread.h"
#include "base/overloaded.h"
#include "core/engine/incoming_conversions.h"
#include "kit/Flow/clipboard_restore.h"

namespace tavilune::app {

void FlowSwitch::restorePasteboard() {
  TAVILUNE_CHECK_MAIN_THREAD();
  // A new Flow off takes over whatever was still being retried.
  stopRestoreRetry();
  setKeepOlderStash(false);
  tryRestore(services_.executor.clock().uptime());
}

void FlowSwitch::tryRestore(platform::Nanoseconds since) {
  PasteFlowStore& store = services_.store;
  std::vector<core::RepresentationData> stash = store.stash();
  if (stash.empty()) {
    stopRestoreRetry();
    return;
  }
  const std::string done =
      services_.writer.restore(core::to_representations(std::move(stash)), services_.monitor);
  if (restoreRetry_) {
    services_.journal.record("flow.restore.retry",
                              {{"attempt", ++restoreRetry_->attempts}, {"done", done}});
  } else {
    services_.journal.record("flow.restore", {{"done", done}});
  }
  const platform::Nanoseconds now = services_.executor.clock().uptime();
  std::visit(base::overloaded{
                 [&](const kit::ClipboardRestore::Forget&) {
                   stopRestoreRetry();
                   store.clearStash();
                 },
                 [&](const kit::ClipboardRestore::Keep&) { stopRestoreRetry(); },
                 [&](const kit::ClipboardRestore::RetryAt& retry) {
                   // Assigned, not emplaced: clang 14 cannot yet see the nested type as
                   // default-constructible here.
                   if (!restoreRetry_) restoreRetry_ = RestoreRetry{};
                   restoreRetry_->timer = services_.executor.main().startTimer(
                       retry.at - now, [this, since] { tryRestore(since); });
                 },
             },
             kit::ClipboardRestore::after(done, since, now));
}

void FlowSwitch::stopRestoreRetry() { restoreRetry_.reset(); }

}  // namespace tavilune::app

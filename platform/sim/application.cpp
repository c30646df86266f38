#include "platform/sim/application.h"

namespace tavilune::platform::sim {

void Application::activateIgnoringOtherApps() {
  ++activationsIgnoringOthers_;
  const bool wasActive = active_;
  active_ = true;
  hidden_ = false;
  // Already in front, the system tells no one of an activation.
  if (!workspace_) return;
  const auto front = workspace_->frontmostApplication();
  if (wasActive && front && front->pid == workspace_->ownPid()) return;
  workspace_->activate(workspace_->ownPid());
}

void Application::runIn(Workspace& workspace) {
  workspace_ = &workspace;
  activations_ = workspace.observeActivation([this](const std::optional<RunningApplication>& app) {
    if (app) active_ = app->pid == workspace_->ownPid();
  });
}

void Application::hide() {
  hidden_ = true;
  active_ = false;
}

void Application::finishLaunching() {
  executor_.main().post([this] {
    if (delegate_) delegate_->applicationDidFinishLaunching();
  });
}

void Application::startAgain() {
  terminating_ = false;
  exitStatus_.reset();
  active_ = false;
  hidden_ = false;
}

bool Application::reopen() {
  return delegate_ ? delegate_->applicationShouldHandleReopen(visibleWindows_) : true;
}

void Application::terminate() {
  ++terminateRequests_;
  if (terminating_) return;
  terminating_ = true;
  if (giveUp_) giveUp_();
  // The delegate first, then the will-terminate observers, then the run ends.
  executor_.main().post([this] {
    if (delegate_) delegate_->applicationWillTerminate();
    local_.post(willTerminateNotification);
    executor_.main().post([this] { exitStatus_ = 0; });
  });
}

}  // namespace tavilune::platform::sim

#include "platform/sim/application.h"

#include <cctype>

#include "platform/view.h"

namespace tavilune::platform::sim {

const MenuItem* Application::menuItemFor(std::string_view characters, uint8_t modifiers) const {
  if (characters.size() != 1 || !(modifiers & KeyPress::command)) return nullptr;
  const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  for (const auto& top : mainMenu_.menus) {
    for (const MenuItem& item : top.menu.items) {
      if (item.keyEquivalent.size() != 1 || !item.isEnabled) continue;
      const char wanted = item.keyEquivalent[0];
      const bool shifted = std::isupper(static_cast<unsigned char>(wanted)) != 0;
      const uint8_t needs = KeyPress::command | (shifted ? KeyPress::shift : 0);
      if (lower(wanted) == lower(characters[0]) && modifiers == needs) return &item;
    }
  }
  return nullptr;
}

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

// The simulated application object of the process under test: launch,
// reopen and terminate as the system would drive them, on the main queue.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/application.h"
#include "platform/executor.h"
#include "platform/notifications.h"
#include "platform/sim/workspace.h"

namespace tavilune::platform::sim {

class Application final : public platform::Application {
 public:
  Application(Executor& executor, platform::NotificationCenter& local)
      : executor_(executor), local_(local) {}

  void setDelegate(Delegate* delegate) override { delegate_ = delegate; }
  void setActivationPolicy(ActivationPolicy policy) override { policy_ = policy; }
  ActivationPolicy activationPolicy() const override { return policy_; }
  bool isActive() const override { return active_; }
  void activateIgnoringOtherApps() override;
  void deactivate() override { active_ = false; }
  void yieldActivation(int32_t pid) override { yieldedTo_.push_back(pid); }
  void hide() override;
  void setMainMenu(MainMenu menu) override { mainMenu_ = std::move(menu); }
  void setWindowsMenu(std::string title) override { windowsMenu_ = std::move(title); }
  void beep() override { ++beeps_; }
  void terminate() override;

  // What the system does.
  // The workspace this process runs in: activating puts it in front there,
  // and it is active while the workspace's last activation was its own.
  void runIn(Workspace& workspace);
  // At terminate, at once: what the system gives up for a quitting process
  // (the desktop cancels its pasteboard reads in flight).
  void whenTerminating(std::function<void()> giveUp) { giveUp_ = std::move(giveUp); }
  // Launching finishes: the delegate hears it on the main queue.
  void finishLaunching();
  // The process starts again after its run ended: no exit status, not terminating.
  void startAgain();
  // The person opens the application again; answers the delegate's answer.
  bool reopen();
  void setActive(bool active) { active_ = active; }
  void setHasVisibleWindows(bool visible) { visibleWindows_ = visible; }
  bool hidden() const { return hidden_; }
  int activationsIgnoringOthers() const { return activationsIgnoringOthers_; }
  // Each application this one yielded to, in order.
  const std::vector<int32_t>& yieldedTo() const { return yieldedTo_; }
  // Set once the run has ended, with the exit status.
  std::optional<int> exitStatus() const { return exitStatus_; }
  int terminateRequests() const { return terminateRequests_; }
  int beeps() const { return beeps_; }
  const MainMenu& mainMenu() const { return mainMenu_; }
  const std::string& windowsMenu() const { return windowsMenu_; }
  // The main menu's item for a key with modifiers (KeyPress's bits) and the
  // characters it types with none; none when no item has that equivalent.
  const MenuItem* menuItemFor(std::string_view characters, uint8_t modifiers) const;

 private:
  Executor& executor_;
  platform::NotificationCenter& local_;
  Delegate* delegate_ = nullptr;
  std::function<void()> giveUp_;
  ActivationPolicy policy_ = ActivationPolicy::regular;
  bool active_ = false;
  int beeps_ = 0;
  bool hidden_ = false;
  bool visibleWindows_ = false;
  bool terminating_ = false;
  int activationsIgnoringOthers_ = 0;
  int terminateRequests_ = 0;
  std::optional<int> exitStatus_;
  Workspace* workspace_ = nullptr;
  Subscription activations_;
  std::vector<int32_t> yieldedTo_;
  MainMenu mainMenu_;
  std::string windowsMenu_;
};

}  // namespace tavilune::platform::sim

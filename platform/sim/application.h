// The simulated application object of the process under test: launch,
// reopen and terminate as the system would drive them, on the main queue.
#pragma once

#include <functional>
#include <optional>

#include "platform/application.h"
#include "platform/executor.h"
#include "platform/notifications.h"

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
  void hide() override;
  void terminate() override;

  // What the system does.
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
  // Set once the run has ended, with the exit status.
  std::optional<int> exitStatus() const { return exitStatus_; }
  int terminateRequests() const { return terminateRequests_; }

 private:
  Executor& executor_;
  platform::NotificationCenter& local_;
  Delegate* delegate_ = nullptr;
  std::function<void()> giveUp_;
  ActivationPolicy policy_ = ActivationPolicy::regular;
  bool active_ = false;
  bool hidden_ = false;
  bool visibleWindows_ = false;
  bool terminating_ = false;
  int activationsIgnoringOthers_ = 0;
  int terminateRequests_ = 0;
  std::optional<int> exitStatus_;
};

}  // namespace tavilune::platform::sim

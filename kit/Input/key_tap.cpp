/*
 * Runs an event tap on a detached thread and passes its events to the owner's handler. `start`
 * waits until that thread has published the port and run loop under the lock, or has failed;
 * `stop` takes both back out and ends the loop. Calls on the port to switch or invalidate it are
 * made outside the lock.
 */
#include "kit/Input/key_tap.h"

#include <future>
#include <thread>

namespace tavilune::kit {

std::shared_ptr<KeyTap> KeyTap::make(platform::KeyEvents& events, Handler handler) {
  return std::shared_ptr<KeyTap>(new KeyTap(events, std::move(handler)));
}

bool KeyTap::start() {
  {
    std::lock_guard guard(lock_);
    if (port_) return true;
  }
  std::promise<bool> created;
  auto answer = created.get_future();
  // The thread holds the tap until its run loop stops.
  std::thread([self = shared_from_this(), created = std::move(created)]() mutable {
    self->events_.nameCurrentThread(threadName, userInteractive);
    // A plain pointer is enough, because the thread's `self` keeps the object alive while the loop
    // runs.
    auto port = self->events_.createSessionTap(
        [tap = self.get()](const platform::KeyEvent& event) { return tap->callback(event); });
    if (!port) {
      created.set_value(false);
      return;
    }
    auto loop = self->events_.currentRunLoop();
    port->addTo(loop);
    port->setEnabled(true);
    {
      std::lock_guard guard(self->lock_);
      self->port_ = port;
      self->runLoop_ = loop;
    }
    // Answered only after the port is stored, so `isRunning` can already see it when `start`
    // returns.
    created.set_value(true);
    loop->run();
  }).detach();
  return answer.get();
}

void KeyTap::stop() {
  std::shared_ptr<platform::EventTapPort> port;
  std::shared_ptr<platform::RunLoop> loop;
  {
    std::lock_guard guard(lock_);
    // Moving the pointers out leaves nothing for a second `stop` to act on.
    port = std::move(port_);
    loop = std::move(runLoop_);
    port_.reset();
    runLoop_.reset();
  }
  if (port) {
    port->setEnabled(false);
    port->invalidate();
  }
  if (loop) loop->stop();
}

void KeyTap::reenable() {
  std::shared_ptr<platform::EventTapPort> port;
  {
    std::lock_guard guard(lock_);
    port = port_;
  }
  if (port) port->setEnabled(true);
}

bool KeyTap::isRunning() const {
  std::lock_guard guard(lock_);
  return port_ != nullptr;
}

bool KeyTap::isEnabled() const {
  std::lock_guard guard(lock_);
  return port_ && port_->isEnabled();
}

platform::TapAnswer KeyTap::callback(const platform::KeyEvent& event) {
  if (event.type == platform::EventType::tapDisabledByTimeout ||
      event.type == platform::EventType::tapDisabledByUserInput) {
    // Comes before the handler, which may ask `isEnabled`.
    reenable();
  }
  return handler_(event);
}

}  // namespace tavilune::kit

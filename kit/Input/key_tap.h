// One active event tap in the login session, run on a thread of its own with
// its own run loop, so that every key event passes the owner's handler first.
// The tap decides nothing itself; it owns the tap's life.
#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "platform/events.h"

namespace tavilune::kit {

class KeyTap : public std::enable_shared_from_this<KeyTap> {
 public:
  using Handler = std::function<platform::TapAnswer(const platform::KeyEvent&)>;

  static constexpr const char* threadName = "com.tavilune.key-tap";
  static constexpr int userInteractive = 33;

  static std::shared_ptr<KeyTap> make(platform::KeyEvents& events, Handler handler);

  // Creates the thread and the tap and answers whether the tap runs; true at
  // once, creating nothing, while a tap exists.
  bool start();
  // Removes the tap and ends its thread; harmless when nothing runs.
  void stop();
  // Turns the tap back on when it exists.
  void reenable();
  bool isRunning() const;
  // Running and switched on, in one look under the lock: what the polls ask.
  bool isEnabled() const;

 private:
  KeyTap(platform::KeyEvents& events, Handler handler)
      : events_(events), handler_(std::move(handler)) {}
  platform::TapAnswer callback(const platform::KeyEvent& event);

  platform::KeyEvents& events_;
  const Handler handler_;
  mutable std::mutex lock_;
  std::shared_ptr<platform::EventTapPort> port_;
  std::shared_ptr<platform::RunLoop> runLoop_;
};

}  // namespace tavilune::kit

// The machine's own clock: monotonic uptime and real wall time, for running
// live. Waits are real timed waits.
#pragma once

#include "platform/clock.h"

namespace tavilune::platform {

class SystemClock final : public Clock {
 public:
  Nanoseconds uptime() const override;
  double wallSeconds() const override;

 protected:
  bool block(const std::shared_ptr<WaitRoom>& room, std::unique_lock<std::mutex>& held,
             Nanoseconds deadline, const std::function<bool()>& ready) override;
  bool idle(const std::shared_ptr<WaitRoom>& room, std::unique_lock<std::mutex>& held,
            Nanoseconds until, const std::function<bool()>& ready) override;
};

}  // namespace tavilune::platform

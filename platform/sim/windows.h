// The simulated window server: the on-screen window list a test sets (front
// to back), and the window levels of the system it stands in for.
#pragma once

#include <mutex>

#include "platform/windows.h"

namespace tavilune::platform::sim {

class WindowServer final : public platform::WindowServer {
 public:
  int64_t level(WindowLevelKey key) const override;
  std::optional<std::vector<WindowDescription>> onScreenWindows() const override;

  void setWindows(std::vector<WindowDescription> frontToBack);
  void failListing(bool fails);

 private:
  mutable std::mutex lock_;
  std::vector<WindowDescription> windows_;
  bool fails_ = false;
};

}  // namespace tavilune::platform::sim

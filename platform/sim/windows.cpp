// The window levels follow the stacking the application expects: the desktop
// picture far below everything, desktop icons just above it, then ordinary
// windows, floating panels, the status bar, menus and the screen saver.
#include "platform/sim/windows.h"

#include <limits>

namespace tavilune::platform::sim {

namespace {
constexpr int64_t minimumLevel = std::numeric_limits<int32_t>::min() + 5;
}

int64_t WindowServer::level(WindowLevelKey key) const {
  switch (key) {
    case WindowLevelKey::minimum:
      return minimumLevel;
    case WindowLevelKey::desktop:
      return minimumLevel + 20;
    case WindowLevelKey::desktopIcon:
      return minimumLevel + 40;
    case WindowLevelKey::normal:
      return 0;
    case WindowLevelKey::floating:
      return 3;
    case WindowLevelKey::statusBar:
      return 25;
    case WindowLevelKey::popUpMenu:
      return 101;
    case WindowLevelKey::screenSaver:
      return 1000;
  }
  return 0;
}

std::optional<std::vector<WindowDescription>> WindowServer::onScreenWindows() const {
  std::lock_guard guard(lock_);
  if (fails_) return std::nullopt;
  return windows_;
}

void WindowServer::setWindows(std::vector<WindowDescription> frontToBack) {
  std::lock_guard guard(lock_);
  windows_ = std::move(frontToBack);
}

void WindowServer::failListing(bool fails) {
  std::lock_guard guard(lock_);
  fails_ = fails;
}

}  // namespace tavilune::platform::sim

// The window levels follow the stacking the application expects: the desktop
// picture far below everything, desktop icons just above it, then ordinary
// windows, floating panels, the main menu, the status bar, menus and the screen saver.
#include "platform/sim/windows.h"

#include <algorithm>
#include <limits>

namespace tavilune::platform::sim {

namespace {
// Five above the smallest 32-bit value, that is -2147483643, held in 64 bits. The desktop and its
// icons are offset from it and stay far below the normal level of 0.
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
    case WindowLevelKey::mainMenu:
      return 24;
    case WindowLevelKey::statusBar:
      return 25;
    case WindowLevelKey::popUpMenu:
      return 101;
    case WindowLevelKey::screenSaver:
      return 1000;
  }
  return 0;
}

WindowServer::WindowServer(int32_t ownPid) : ownPid_(ownPid) {}

// No value means the listing failed; an empty vector means nothing is on screen. Our visible
// panels come first whatever their level, then the test's windows in the order they were set.
std::optional<std::vector<WindowDescription>> WindowServer::onScreenWindows() const {
  std::lock_guard guard(lock_);
  if (fails_) return std::nullopt;
  std::vector<WindowDescription> listed;
  for (const auto& panel : frontToBackLocked()) {
    listed.push_back({{windowInfo::number, panel->number_},
                      {windowInfo::ownerPID, int64_t{ownPid_}},
                      {windowInfo::ownerName, std::string("Tavilune")},
                      {windowInfo::name, std::string()},
                      {windowInfo::layer, panel->level_},
                      {windowInfo::alpha, panel->alphaLocked()},
                      {windowInfo::bounds, panel->frameLocked()}});
  }
  listed.insert(listed.end(), windows_.begin(), windows_.end());
  return listed;
}

std::shared_ptr<platform::Panel> WindowServer::makePanel(const PanelStyle& style) {
  std::lock_guard guard(lock_);
  auto panel = std::make_shared<Panel>(*this, style, nextNumber_++);
  // The server holds panels weakly, so the caller's pointer keeps a panel alive. Entries whose
  // panel is gone are dropped here, each time another is built.
  std::erase_if(panels_, [](const auto& p) { return p.expired(); });
  panels_.push_back(panel);
  ++counts_.panelsBuilt;
  return panel;
}

// The caller must hold `lock_`. The result holds strong pointers, so the panels stay alive after
// the lock is released.
std::vector<std::shared_ptr<Panel>> WindowServer::frontToBackLocked() const {
  std::vector<std::shared_ptr<Panel>> shown;
  for (const auto& weak : panels_) {
    auto panel = weak.lock();
    if (panel && panel->visibleLocked()) shown.push_back(std::move(panel));
  }
  std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
    // A higher level wins outright and the later stamp decides within a level: level 3 with stamp
    // 1 stands before level 0 with stamp 9.
    return a->level_ != b->level_ ? a->level_ > b->level_ : a->stamp_ > b->stamp_;
  });
  return shown;
}

std::vector<std::shared_ptr<Panel>> WindowServer::panels() const {
  std::lock_guard guard(lock_);
  return frontToBackLocked();
}

// Must be called without `lock_` held, because `keyPanel` takes it through `panels` and the mutex
// is not recursive.
void WindowServer::keyChanged() const {
  if (keyChanged_) keyChanged_(keyPanel() != nullptr);
}

std::shared_ptr<Panel> WindowServer::keyPanel() const {
  // Works on a copy of the list, so each panel is asked after the server's lock has been released.
  for (const auto& panel : panels())
    if (panel->isKey()) return panel;
  return nullptr;
}

std::shared_ptr<Panel> WindowServer::panelAt(Point onScreen) const {
  for (const auto& panel : panels()) {
    // A panel that does not take the pointer at this point is passed over and the one behind it is
    // asked.
    if (panel->takesPointerAt(onScreen)) return panel;
  }
  return nullptr;
}

WindowServer::Counts WindowServer::counts() const {
  std::lock_guard guard(lock_);
  return counts_;
}

void WindowServer::resetCounts() {
  std::lock_guard guard(lock_);
  counts_ = {};
}

// The order is kept as given; these windows are not sorted by level.
void WindowServer::setWindows(std::vector<WindowDescription> frontToBack) {
  std::lock_guard guard(lock_);
  windows_ = std::move(frontToBack);
}

void WindowServer::failListing(bool fails) {
  std::lock_guard guard(lock_);
  fails_ = fails;
}

}  // namespace tavilune::platform::sim

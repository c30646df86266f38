// The simulated window server: the on-screen window list a test sets (front
// to back), the window levels of the system it stands in for, and our own
// panels, listed in front of the test's windows while visible. Every panel
// operation is counted, so a test sees how much work a placement did.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/sim/panel.h"
#include "platform/windows.h"

namespace tavilune::platform::sim {

class WindowServer final : public platform::WindowServer {
 public:
  // What was done to our panels since the last `resetCounts`.
  struct Counts {
    int64_t panelsBuilt = 0;
    int64_t framesSet = 0;
    int64_t attachments = 0;
    int64_t detachments = 0;
    int64_t orderedOut = 0;
    friend bool operator==(const Counts&, const Counts&) = default;
  };

  explicit WindowServer(int32_t ownPid = 4242);

  int64_t level(WindowLevelKey key) const override;
  std::optional<std::vector<WindowDescription>> onScreenWindows() const override;
  std::shared_ptr<platform::Panel> makePanel(const PanelStyle& style) override;

  void setWindows(std::vector<WindowDescription> frontToBack);
  void failListing(bool fails);

  Counts counts() const;
  void resetCounts();
  // Our visible panels, front to back.
  std::vector<std::shared_ptr<Panel>> panels() const;
  // The front panel that takes the pointer at a point on the screen.
  std::shared_ptr<Panel> panelAt(Point onScreen) const;
  // The visible panel of ours that is the key window, if one is; from any thread.
  std::shared_ptr<Panel> keyPanel() const;
  // Told whether a panel of ours is key each time one becomes key or stops
  // being key; set once, by the desktop.
  void onKeyChanged(std::function<void(bool panelIsKey)> told) { keyChanged_ = std::move(told); }

 private:
  friend class Panel;
  void keyChanged() const;
  std::vector<std::shared_ptr<Panel>> frontToBackLocked() const;

  const int32_t ownPid_;
  mutable std::mutex lock_;
  std::vector<WindowDescription> windows_;
  bool fails_ = false;
  std::vector<std::weak_ptr<Panel>> panels_;
  int64_t nextNumber_ = 50000;
  uint64_t nextStamp_ = 0;
  Counts counts_;
  std::function<void(bool)> keyChanged_;
};

}  // namespace tavilune::platform::sim

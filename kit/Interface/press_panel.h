// One press window: a clear, borderless, non-activating floating panel on
// every Space, without shadow, that never becomes key or main and whose
// content is a press surface; it carries the name of the region it covers.
#pragma once

#include <memory>
#include <string>

#include "kit/Interface/press_surface.h"
#include "platform/windows.h"

namespace tavilune::kit {

class PressPanel {
 public:
  PressPanel(platform::WindowServer& server, std::weak_ptr<PressTarget> target,
             std::weak_ptr<PressWindows> owner);
  PressPanel(const PressPanel&) = delete;
  PressPanel& operator=(const PressPanel&) = delete;

  // How every press window is built.
  static platform::PanelStyle style();

  platform::Panel& window() { return *window_; }
  const platform::Panel& window() const { return *window_; }
  PressSurface& surface() { return *surface_; }

  std::string regionName;

 private:
  std::shared_ptr<platform::Panel> window_;
  std::shared_ptr<PressSurface> surface_;
};

}  // namespace tavilune::kit

// A simulated panel of ours: its style, frame, level, visibility and child
// windows, kept by the simulated window server, which lists it and routes
// the pointer to it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/panels.h"

namespace tavilune::platform::sim {

class WindowServer;

class Panel final : public platform::Panel {
 public:
  Panel(WindowServer& server, const PanelStyle& style, int64_t number);
  ~Panel() override;

  bool isKey() const override { return false; }
  const PanelStyle& style() const override { return style_; }
  int64_t windowNumber() const override { return number_; }
  Rect frame() const override;
  void setFrame(Rect frame, bool display) override;
  int64_t level() const override;
  void setLevel(int64_t level) override;
  bool isVisible() const override;
  void orderFront() override;
  void orderOut() override;
  void addChildWindow(platform::Panel& child) override;
  void removeChildWindow(platform::Panel& child) override;
  platform::Panel* parentWindow() const override;

  // Visible and not ignoring the mouse, with the point inside its frame.
  bool takesPointerAt(Point onScreen) const;

 private:
  friend class WindowServer;
  bool visibleLocked() const;
  void stampLocked();

  WindowServer& server_;
  const PanelStyle style_;
  const int64_t number_;
  Rect frame_{};
  int64_t level_ = 0;
  bool shown_ = false;
  // Later stamps stand in front within one level.
  uint64_t stamp_ = 0;
  Panel* parent_ = nullptr;
  std::vector<Panel*> children_;
};

}  // namespace tavilune::platform::sim

// A simulated panel of ours: its style, frame, level, visibility and child
// windows, kept by the simulated window server, which lists it and routes
// the pointer to it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/panel_animations.h"
#include "platform/panels.h"

namespace tavilune::platform::sim {

class WindowServer;

// A frame or alpha on its way from one value to another on a clock. Kept
// outside the panel so its member initialisers are complete where the panel
// holds one.
template <class T>
struct PanelMotion {
  T from{};
  T to{};
  const Clock* clock = nullptr;
  double start = 0;
  double seconds = 0;
  AnimationTiming timing = AnimationTiming::linear;
  // How far it has got now, 0 to 1 along its curve.
  double progress() const;
};

class Panel final : public platform::Panel {
 public:
  Panel(WindowServer& server, const PanelStyle& style, int64_t number);
  ~Panel() override;

  bool isKey() const override;
  const PanelStyle& style() const override { return style_; }
  int64_t windowNumber() const override { return number_; }
  Rect frame() const override;
  void setFrame(Rect frame, bool display) override;
  int64_t level() const override;
  void setLevel(int64_t level) override;
  bool isVisible() const override;
  void orderFront() override;
  void orderBelow(const platform::Panel& other) override;
  void orderOut() override;
  double alpha() const override;
  void setAlpha(double alpha) override;
  std::optional<std::string> appearance() const override;
  void setAppearance(std::optional<std::string> name) override;
  bool takesKeyboard() const override;
  void setTakesKeyboard(bool takes) override;
  bool makeKey() override;
  void resignKey() override;
  void setOnResignKey(std::function<void()> told) override;

  // Animated by the panel animations: the frame or alpha moves from where it
  // stands to `to` over `seconds` on `clock`; set at once, it stops.
  void animateFrame(Rect to, const Clock& clock, double seconds, AnimationTiming timing);
  void animateAlpha(double to, const Clock& clock, double seconds, AnimationTiming timing);
  // Where an animated frame or alpha ends up.
  Rect targetFrame() const;
  double targetAlpha() const;
  bool isAnimating() const;
  void addChildWindow(platform::Panel& child) override;
  void removeChildWindow(platform::Panel& child) override;
  platform::Panel* parentWindow() const override;

  // Visible and not ignoring the mouse, with the point inside its frame.
  bool takesPointerAt(Point onScreen) const;

 private:
  friend class WindowServer;
  bool visibleLocked() const;
  void stampLocked();
  Rect frameLocked() const;
  double alphaLocked() const;
  // Stops being key, under the lock; answers whether it was key.
  bool loseKeyLocked();
  void toldOfLosingKey();

  WindowServer& server_;
  const PanelStyle style_;
  const int64_t number_;
  Rect frame_{};
  int64_t level_ = 0;
  bool shown_ = false;
  double alpha_ = 1;
  std::optional<std::string> appearance_;
  bool takesKeyboard_ = false;
  bool key_ = false;
  std::function<void()> onResignKey_;
  std::optional<PanelMotion<Rect>> frameMotion_;
  std::optional<PanelMotion<double>> alphaMotion_;
  // Later stamps stand in front within one level; a panel ordered below
  // another takes a stamp just under it.
  double stamp_ = 0;
  Panel* parent_ = nullptr;
  std::vector<Panel*> children_;
};

}  // namespace tavilune::platform::sim

// The displays attached to the machine and their frames in global coordinates.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/published.h"

namespace tavilune::platform {

struct Display {
  uint32_t id = 0;
  Rect frame{};
  // The display's UUID as text, the same across launches and reconnections;
  // none when the system gives none.
  std::optional<std::string> uuid{};
  // The frame less the menu bar and the Dock.
  Rect visible{};
  // The display with the key window.
  bool isMain = false;
  // Pixels per point: 2 on a high-resolution display.
  double backingScale = 2;
  // The number the system's screen list describes the display by; none when
  // the description lacks it.
  std::optional<uint32_t> number{};
  friend bool operator==(const Display&, const Display&) = default;
};

class Screens {
 public:
  virtual ~Screens() = default;
  // The active displays in the system's order, the one with the menu bar
  // first; none when the system cannot list them.
  virtual std::optional<std::vector<Display>> activeDisplays() const = 0;

  // The display a window with this frame is on: the one holding most of
  // it; none when it lies on no display.
  std::optional<Display> screenOf(Rect frame) const;

  // The frame of the display with this number with y down from the top of
  // the menu-bar display, as other applications' windows are given; none
  // when no active display has the number.
  std::optional<Rect> topLeftBounds(uint32_t number) const;

  // Counts up after displays were connected, disconnected, moved or resized.
  const Published<uint64_t>& parametersChanged() const { return parametersChanged_; }

 protected:
  void noteParametersChanged() { parametersChanged_.set(parametersChanged_.value() + 1); }

 private:
  Published<uint64_t> parametersChanged_{0};
};

}  // namespace tavilune::platform

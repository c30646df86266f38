// One look at where a window or a field stands. An application that did
// not answer in time tells nothing: such a look holds no frame and is not
// `gone`, and whoever asked keeps what it knew. Only an answer that the
// element is no longer there makes it gone.
#pragma once

#include <optional>

#include "ui/geometry.h"

namespace tavilune::kit {

struct FrameLook {
  std::optional<ui::Rect> frame{};
  bool gone = false;

  static FrameLook at(ui::Rect frame) { return {.frame = frame, .gone = false}; }
  static FrameLook notThere() { return {.frame = std::nullopt, .gone = true}; }
  static FrameLook notKnown() { return {}; }
  // The plain read's answer, where absence could only mean gone.
  static FrameLook of(const std::optional<ui::Rect>& frame) { return frame ? at(*frame) : notThere(); }
  bool known() const { return frame.has_value() || gone; }
  friend bool operator==(const FrameLook&, const FrameLook&) = default;
};

// A look at the form's window: its frame, and whether it is in front
// (absent when the application did not say in time).
struct WindowLook {
  FrameLook frame{};
  std::optional<bool> inFront{};
  friend bool operator==(const WindowLook&, const WindowLook&) = default;
};

}  // namespace tavilune::kit

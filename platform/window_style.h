// How one of our titled windows looks and behaves, fixed when it is made.
#pragma once

#include <functional>

#include "platform/appearance.h"
#include "platform/geometry.h"

namespace tavilune::platform {

struct WindowStyle {
  bool titled = true;
  bool closable = true;
  bool resizable = false;
  bool miniaturizable = false;
  // The content reaches under the title bar: the frame is the content rectangle.
  bool fullSizeContentView = true;
  bool titleHidden = true;
  bool titlebarTransparent = true;
  // Closing only orders the window out; it can be shown again.
  bool releasedWhenClosed = false;
  // A panel never becomes the main window.
  bool panel = false;
  bool canBecomeKey = true;

  // The title bar's height above a content view that does not reach under it.
  static constexpr double titleBarHeight = 28;
  // The window frame around a content rectangle, both in y-down screen points.
  Rect frameForContent(const Rect& content) const {
    if (!titled || fullSizeContentView) return content;
    return {content.x, content.y - titleBarHeight, content.width, content.height + titleBarHeight};
  }
  Rect contentForFrame(const Rect& frame) const {
    if (!titled || fullSizeContentView) return frame;
    return {frame.x, frame.y + titleBarHeight, frame.width, frame.height - titleBarHeight};
  }
};

// A colour resolved for the appearance the window is drawn in.
using DynamicColor = std::function<SystemColor(const Appearance&)>;

}  // namespace tavilune::platform

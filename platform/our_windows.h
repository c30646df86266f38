// Our own windows: made with a style and a content rectangle, listed front
// to back while visible.
#pragma once

#include <memory>
#include <vector>

#include "platform/view.h"

namespace tavilune::platform {

class OurWindows {
 public:
  virtual ~OurWindows() = default;
  // A window that is not yet shown, its content at `content` (y-down screen points).
  virtual std::shared_ptr<TitledWindow> makeWindow(const WindowStyle& style, const Rect& content) = 0;
  // The visible ones, front to back.
  virtual std::vector<std::shared_ptr<TitledWindow>> visibleWindows() const = 0;
};

}  // namespace tavilune::platform

/*
 * Sizes a window to its content and hands activation back when a window closes. FrontKeeper works
 * as a pair: `remember` before showing, `giveBack` after closing, with `previous_` carried between
 * them and cleared at the end.
 */
#include "app/Paper/window_front.h"

#include <cmath>

namespace tavilune::app {

bool WindowFit::apply(platform::TitledWindow& window, const ui::WindowHost& host, double chrome, bool animated,
                      bool reduceMotion) const {
  return apply(window, host.fittingSize({width, measuringHeight}), chrome, animated, reduceMotion);
}

bool WindowFit::apply(platform::TitledWindow& window, ui::Size size, double chrome, bool animated,
                      bool reduceMotion) const {
  if (size.height <= smallestHeight) return false;
  // Measured from where the window is going, so a fit in mid-move neither
  // starts the move again nor loses the top edge.
  const platform::Rect current = window.targetFrame();
  const platform::Rect content = window.style().contentForFrame(current);
  const platform::Rect next = window.style().frameForContent({content.x, content.y, width, size.height + chrome});
  // Both changes must be within the threshold to stay: 400 to 400.5 stays, 400 to 401 moves.
  if (std::abs(next.height - current.height) <= threshold && std::abs(next.width - current.width) <= threshold)
    return false;
  window.setFrame(next, animated && window.isVisible() && !reduceMotion);
  return true;
}

void FrontKeeper::remember() {
  // While we are active the earlier answer is kept, so a second window does not lose it.
  if (application_.isActive()) return;
  const auto front = workspace_.frontmostApplication();
  if (front && front->pid != workspace_.ownPid()) previous_ = front;
}

void FrontKeeper::giveBack(const platform::TitledWindow* closing) {
  for (const auto& other : windows_.visibleWindows()) {
    if (other.get() != closing && other->canBecomeMain()) {
      previous_.reset();
      return;
    }
  }
  // If the person has already gone to another application, nothing is activated over it.
  if (application_.isActive()) {
    // Looked up again by pid, as the application may have quit since it was remembered.
    const auto previous = previous_ ? workspace_.runningApplication(previous_->pid) : std::nullopt;
    if (previous && !previous->terminated) {
      application_.yieldActivation(previous->pid);
      workspace_.activateApplication(previous->pid, false);
    } else {
      application_.deactivate();
    }
  }
  previous_.reset();
}

}  // namespace tavilune::app

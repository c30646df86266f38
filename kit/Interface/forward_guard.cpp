/*
 * Compares the focus as it is now with the spot a run began at, and answers with a reason to stop
 * or with none to go on. The functions keep no state. Each asks its questions in a fixed order, so
 * when several things are wrong the first one found names the stop.
 */
#include "kit/Interface/forward_guard.h"

#include <cmath>

namespace tavilune::kit::ForwardGuard {
namespace {

// A difference that is not a number is too large.
bool near(double a, double b) {
  const double apart = std::fabs(a - b);
  return apart <= stillness;
}

}  // namespace

// Each number has its own tolerance, so a right edge may shift by 2 when x and width both grow by
// 1.
bool same(const ui::Rect& a, const ui::Rect& b) {
  return near(a.x, b.x) && near(a.y, b.y) && near(a.width, b.width) &&
         near(a.height, b.height);
}

std::optional<ForwardStop> start(const std::optional<ForwardSpot>& spot) {
  if (!spot) return ForwardStop::notAField;
  // Asked before the missing parts, so a password field without a window is still reported as one.
  if (spot->isSecure) return ForwardStop::secureField;
  if (spot->window && spot->isText && spot->frame) return std::nullopt;
  return ForwardStop::notAField;
}

std::optional<ForwardStop> reason(const std::optional<ForwardSpot>& now,
                                  const ForwardSpot& start) {
  if (!now) return ForwardStop::notAField;
  if (now->processID != start.processID) return ForwardStop::frontChanged;
  // A window unknown on either side counts as changed here; sheet lets that pass.
  if (!now->window || !start.window) return ForwardStop::windowChanged;
  if (!same(*now->window, *start.window)) return ForwardStop::windowChanged;
  if (now->isSecure) return ForwardStop::secureField;
  if (!now->frame || !now->isText) return ForwardStop::notAField;
  return std::nullopt;
}

std::optional<ForwardStop> sheet(const std::optional<ForwardSpot>& now,
                                 const std::optional<ForwardSpot>& start) {
  // A password field is never pasted into, whether or not a start spot
  // was taken to compare with.
  if (now && now->isSecure) return ForwardStop::secureField;
  if (!start) return std::nullopt;
  if (!now) return ForwardStop::windowChanged;
  if (now->processID != start->processID) return ForwardStop::frontChanged;
  if (now->window && start->window && !same(*now->window, *start->window)) {
    return ForwardStop::windowChanged;
  }
  return std::nullopt;
}

bool moved(const ForwardSpot& from, const std::optional<ForwardSpot>& to) {
  // Without both frames there is nothing to compare, so even a new process does not count as a
  // move.
  if (!to || !from.frame || !to->frame) return false;
  if (to->processID != from.processID) return true;
  return !same(*from.frame, *to->frame);
}

}  // namespace tavilune::kit::ForwardGuard

/*
 * Finds where keyboard input goes: the front application's process, then the focused element with
 * its window, role, subrole and frame. The reads of one spot share a single BoundedAccessibility
 * whose wait shrinks as time passes, so their order decides what is still known when time runs
 * out. An answer that does not come leaves its part of the spot empty, except that an unread
 * subrole makes a text field secure.
 */
#include "app/Services/live_keyboard_spot.h"

#include <algorithm>
#include <chrono>

#include "app/Services/bounded_accessibility.h"
#include "app/Services/destination_field_probe.h"
#include "base/main_thread.h"

namespace tavilune::app {

using Probe = DestinationFieldProbe;

LiveKeyboardSpot::LiveKeyboardSpot(Needs needs)
    : accessibility_(needs.accessibility),
      workspace_(needs.workspace),
      clock_(needs.clock),
      keyBudget_(needs.keyBudget) {}

std::optional<kit::ForwardSpot> LiveKeyboardSpot::spot() {
  TAVILUNE_CHECK_MAIN_THREAD();
  const auto front = workspace_.frontmostApplication();
  if (!front || front->terminated) return std::nullopt;

  // Every read waits only what is left of the spot's share.
  const auto started = clock_.uptime();
  BoundedAccessibility ax(
      accessibility_,
      [this, started] {
        const auto spent =
            std::chrono::duration_cast<std::chrono::milliseconds>(clock_.uptime() - started);
        // After 30 ms, 70 are left; the clamp keeps an overrun from giving a negative wait.
        const int64_t left = std::max<int64_t>(mainThreadWaitMs - spent.count(), 0);
        return static_cast<double>(keyBudget_.cappedWaitMs(left)) / 1000.0;
      },
      true);

  kit::ForwardSpot spot{.processID = front->pid};
  const auto focused = Probe::element(ax, ax.systemWide(), "AXFocusedUIElement");
  if (!focused) return spot;
  // An id of 0 names no process, so the front application's stays.
  if (focused->pid != 0) spot.processID = focused->pid;
  const auto role = Probe::string(ax, *focused, "AXRole");
  if (const auto window = Probe::element(ax, *focused, "AXWindow")) {
    spot.window = Probe::frame(ax, *window);
  }
  spot.isText = role && Probe::isTextRole(*role);
  // A text field that will not say whether it is a password field is taken for one.
  const Probe::Subrole subrole = Probe::subrole(ax, *focused);
  spot.isSecure = subrole.isSecure() || (spot.isText && subrole.failed());
  spot.frame = Probe::frame(ax, *focused);
  return spot;
}

}  // namespace tavilune::app

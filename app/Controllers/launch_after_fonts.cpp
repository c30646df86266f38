#include "app/Controllers/launch_after_fonts.h"

#include <utility>

#include "base/check.h"

namespace tavilune::app {

LaunchAfterFonts::LaunchAfterFonts(Needs needs, std::function<void()> then)
    : needs_(std::move(needs)), then_(std::move(then)), until_(needs_.executor.clock().uptime() + needs_.cap) {
  TAVILUNE_CHECK(needs_.fontsLoaded && then_);
  // The first look is a turn of its own at once: loaded fonts hold nothing back.
  firstLook_ = needs_.executor.main().startTimer(platform::Nanoseconds::zero(), [this] { look(); });
}

void LaunchAfterFonts::look() {
  if (!needs_.fontsLoaded() && needs_.executor.clock().uptime() < until_) {
    if (!looks_.isValid())
      looks_ = needs_.executor.main().startRepeatingTimer(lookInterval, [this] { look(); });
    return;
  }
  firstLook_.invalidate();
  looks_.invalidate();
  // Last: `then` may let this go.
  if (then_) std::exchange(then_, nullptr)();
}

}  // namespace tavilune::app

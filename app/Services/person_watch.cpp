// The counters are read afresh at every question, so a press the monitor
// never saw (a key typed into our own bar, a click while no monitor could
// be installed) still counts. The application posts no mouse events, so any
// mouse-down since the watch began is the person's.
#include "app/Services/person_watch.h"

#include "base/check.h"
#include "base/main_thread.h"

namespace tavilune::app {

using platform::KeyStateID;

namespace {
constexpr int64_t deleteKey = 51;
constexpr int64_t tabKey = 48;
}  // namespace

PersonWatch::PersonWatch(Needs needs) : needs_(std::move(needs)) {
  TAVILUNE_CHECK(needs_.pasteKeyCode);
}

std::array<uint32_t, 3> PersonWatch::mouseDowns() const {
  std::array<uint32_t, 3> counts{};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    counts[i] = needs_.keys.mouseDownCount(KeyStateID::hidSystem, buttons[i]);
  }
  return counts;
}

void PersonWatch::begin() {
  end();
  seen_ = false;
  ownPastes_ = 0;
  lastOwnPaste_.reset();
  keysAtBegin_ = needs_.keys.keyDownCount(KeyStateID::hidSystem);
  mouseAtBegin_ = mouseDowns();
  monitor_ = needs_.monitors.monitorOtherApplications(
      watched, callbacks_.bind([this](const platform::MonitoredEvent& event) { heard(event); }));
}

void PersonWatch::end() {
  if (monitor_) monitor_->cancel();
  monitor_.reset();
}

void PersonWatch::noteOwnPaste() {
  ++ownPastes_;
  lastOwnPaste_ = needs_.clock.uptime();
}

void PersonWatch::heard(const platform::MonitoredEvent& event) {
  using Kind = platform::MonitoredEvent::Kind;
  if (event.sourceUserData == needs_.ownTag) return;
  // A V with Command is one of our keys whatever else is held: an echo of
  // our paste may carry the modifiers held as it went out, and a person's own
  // ⇧⌘V within the echo time still shows in the key-down count.
  const bool withCommand = (event.flags & platform::EventFlags::command) != 0;
  const bool oneOfOurKeys =
      event.kind == Kind::keyDown &&
      ((withCommand && event.keyCode == needs_.pasteKeyCode()) || event.keyCode == deleteKey ||
       event.keyCode == tabKey);
  // Classified now, decided on a later turn of the main queue, as every
  // change of what the watch saw.
  needs_.main.post(callbacks_.bind([this, oneOfOurKeys] {
    if (!oneOfOurKeys) {
      seen_ = true;
      return;
    }
    const bool echo = lastOwnPaste_ && needs_.clock.uptime() - *lastOwnPaste_ < ownKeyEcho;
    if (!echo) seen_ = true;
  }));
}

bool PersonWatch::hasActed() const {
  if (seen_) return true;
  // Unsigned differences: a counter that wrapped still gives the number of presses.
  const uint32_t keys = needs_.keys.keyDownCount(KeyStateID::hidSystem) - keysAtBegin_;
  if (keys > ownPastes_) return true;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (needs_.keys.mouseDownCount(KeyStateID::hidSystem, buttons[i]) != mouseAtBegin_[i]) {
      return true;
    }
  }
  return false;
}

}  // namespace tavilune::app

// Displays of the simulated desktop.
#include "platform/sim/screens.h"

#include <algorithm>

namespace tavilune::platform::sim {
namespace {

// A display without a UUID matches no string. The iterator points into the list passed in, so
// callers hold the lock for as long as they use it.
auto withUUID(std::vector<Display>& displays, const std::string& uuid) {
  return std::find_if(displays.begin(), displays.end(),
                      [&](const Display& display) { return display.uuid == uuid; });
}

}  // namespace

Screens::Screens()
    : displays_{{.id = 1,
                 .frame = {0, 0, 1440, 900},
                 .uuid = "37D8832A-2D66-02CA-B9F7-8F30A301B230",
                 .visible = {0, 0, 1440, 875},
                 .isMain = true,
                 .number = 1}} {}

std::optional<std::vector<Display>> Screens::activeDisplays() const {
  std::lock_guard guard(lock_);
  // The list itself is kept while listing fails, so it can be read again once the failure is
  // switched off.
  if (fails_) return std::nullopt;
  return displays_;
}

// Each change is told after the lock is let go, so an observer may list the
// displays at once.
void Screens::setDisplays(std::vector<Display> displays) {
  {
    std::lock_guard guard(lock_);
    displays_ = std::move(displays);
  }
  noteParametersChanged();
}

void Screens::connect(Display display) {
  {
    std::lock_guard guard(lock_);
    // A display without a UUID cannot be recognised again, so connecting it twice adds two
    // entries.
    const auto found = display.uuid ? withUUID(displays_, *display.uuid) : displays_.end();
    // The whole entry is replaced, id and frames included; only its position in the list survives.
    if (found != displays_.end()) {
      *found = std::move(display);
    } else {
      displays_.push_back(std::move(display));
    }
  }
  noteParametersChanged();
}

bool Screens::move(const std::string& uuid, Rect frame, Rect visible) {
  {
    std::lock_guard guard(lock_);
    const auto found = withUUID(displays_, uuid);
    // Returns before the notice below, so observers hear nothing when nothing changed.
    if (found == displays_.end()) return false;
    found->frame = frame;
    found->visible = visible;
  }
  noteParametersChanged();
  return true;
}

bool Screens::disconnect(const std::string& uuid) {
  {
    std::lock_guard guard(lock_);
    const auto found = withUUID(displays_, uuid);
    if (found == displays_.end()) return false;
    displays_.erase(found);
  }
  noteParametersChanged();
  return true;
}

// Changes only what activeDisplays answers; unlike the other setters it tells no observer.
void Screens::failListing(bool fails) {
  std::lock_guard guard(lock_);
  fails_ = fails;
}

}  // namespace tavilune::platform::sim

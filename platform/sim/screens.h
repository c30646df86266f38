// The simulated displays: a test adds, moves and removes them, or makes the
// display list unreadable.
#pragma once

#include <mutex>

#include "platform/screens.h"

namespace tavilune::platform::sim {

class Screens final : public platform::Screens {
 public:
  // One 1440 × 900 display at the origin, the main one, numbered 1, with a
  // 25-point menu bar and no Dock.
  Screens();

  std::optional<std::vector<Display>> activeDisplays() const override;

  void setDisplays(std::vector<Display> displays);
  // Connecting a display whose UUID is connected already reconnects it in
  // its place in the list; a new one joins at the end.
  void connect(Display display);
  // Moves or resizes the display with this UUID; false when none is connected.
  bool move(const std::string& uuid, Rect frame, Rect visible);
  // False when no display with this UUID is connected.
  bool disconnect(const std::string& uuid);
  void failListing(bool fails);

 private:
  mutable std::mutex lock_;
  std::vector<Display> displays_;
  bool fails_ = false;
};

}  // namespace tavilune::platform::sim

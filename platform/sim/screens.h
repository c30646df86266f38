// The simulated displays: a test adds, moves and removes them, or makes the
// display list unreadable.
#pragma once

#include <mutex>

#include "platform/screens.h"

namespace tavilune::platform::sim {

class Screens final : public platform::Screens {
 public:
  // One 1440 × 900 display at the origin.
  Screens();

  std::optional<std::vector<Display>> activeDisplays() const override;

  void setDisplays(std::vector<Display> displays);
  void failListing(bool fails);

 private:
  mutable std::mutex lock_;
  std::vector<Display> displays_;
  bool fails_ = false;
};

}  // namespace tavilune::platform::sim

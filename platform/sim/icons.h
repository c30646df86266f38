// The simulated desktop's icons: plain squares named after what they stand
// for, so that a test and a scenario can read which icon was shown.
#pragma once

#include "platform/icons.h"

namespace tavilune::platform::sim {

class Icons final : public platform::Icons {
 public:
  // Icons are drawn this many pixels square, at half as many points.
  static constexpr int32_t pixelSide = 64;

  Image iconForFile(std::string_view path) const override;
  Image iconForType(std::string_view type) const override;
};

}  // namespace tavilune::platform::sim

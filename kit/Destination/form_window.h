// The window of another application a form was read from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ui/geometry.h"

namespace tavilune::kit {

struct FormWindow {
  std::string appName{};
  std::string bundleID{};
  std::optional<std::string> appVersion{};  // the short version string, when it has one
  int32_t processID = 0;
  // Accessibility screen coordinates: points from the main display's top-left, y down.
  ui::Rect frame{};
  friend bool operator==(const FormWindow&, const FormWindow&) = default;
};

}  // namespace tavilune::kit

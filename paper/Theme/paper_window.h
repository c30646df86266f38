// Window metrics of the screens, and the ground their windows are painted with.
#pragma once

#include <string>

#include "platform/appearance.h"
#include "ui/color.h"

namespace tavilune::paper {

struct PaperWindow {
  static constexpr double settingsWidth = 620;
  static constexpr double settingsHeadHeight = 52;
  static constexpr double firstLaunchWidth = 470;

  // The window background for an appearance, given as the name it best
  // matches among "Aqua" and "DarkAqua" (empty when it matches neither):
  // the same two values as the theme's ground, so the two meet without a seam.
  static ui::RGBA ground(const std::string& bestMatch);
  // The same, as the dynamic background colour of a window: resolved for
  // whatever appearance the window is drawn in.
  static platform::SystemColor background(const platform::Appearance& appearance);
};

}  // namespace tavilune::paper

#include "app/Interface/picture_warmer.h"

#include <algorithm>
#include <cmath>

#include "paper/Settings/settings_window_view.h"
#include "ui/picture_warm_up.h"

namespace tavilune::app {

namespace {

constexpr double kBytesPerPixel = 4;

}  // namespace

std::size_t PictureWarmer::bytesFor(const platform::Display& display) {
  const double scale = std::max(1.0, display.backingScale);
  const double width = std::max(0.0, display.visible.width) * scale;
  const double height = std::max(0.0, display.visible.height) * scale;
  // The open pile's room and its shadow's window can each reach over the
  // whole visible frame; the settings window is its own width.
  const double pile = 2 * width * height;
  const double settings = std::min(width, paper::SettingsWindowView::width * scale) * height;
  const double bytes = (pile + settings) * kBytesPerPixel;
  if (!std::isfinite(bytes)) return 0;
  return static_cast<std::size_t>(std::min(bytes, static_cast<double>(kMostBytes)));
}

void PictureWarmer::begin(const platform::Screens& screens) {
  const auto displays = screens.activeDisplays();
  if (!displays) return;
  // The bar may stand on any display: enough for the largest.
  std::size_t bytes = 0;
  for (const platform::Display& display : *displays) bytes = std::max(bytes, bytesFor(display));
  if (bytes > 0) ui::PictureWarmUp::begin(bytes);
}

}  // namespace tavilune::app

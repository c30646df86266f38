// The simulated screen as one picture: a fixed desktop picture, then our
// visible panels from the back to the front, each at its place, alpha and
// current frame, drawn from what its owner says it shows.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "platform/sim/windows.h"
#include "ui/cairo_canvas.h"

namespace tavilune::ui {

class ScreenPicture {
 public:
  // Draws a panel's content from its top-left corner (y down) at `size`.
  using Content = std::function<void(Canvas& canvas, Size size)>;

  explicit ScreenPicture(const platform::sim::WindowServer& server) : server_(server) {}

  // What `panel` shows from now on; a panel nobody described shows nothing.
  void show(const platform::Panel& panel, Content content);
  void forget(const platform::Panel& panel);

  // `area` on the screen (y up), such as a display's frame, at `scale`.
  std::unique_ptr<CairoCanvas> picture(platform::Rect area, double scale) const;
  // The same picture behind everything on every display: a calm gradient
  // with two soft hills, so panels read against it in either scheme.
  static void drawDesktop(Canvas& canvas, Size size);

 private:
  const platform::sim::WindowServer& server_;
  std::map<int64_t, Content> contents_;
};

}  // namespace tavilune::ui

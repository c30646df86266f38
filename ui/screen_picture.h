// The simulated screen as one picture: a fixed desktop picture, then our
// visible panels from the back to the front, each at its place, alpha and
// current frame, drawn from what its owner says it shows; over them all the
// picture a drag out of our windows carries, where the drag has it now.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/sim/drag_sessions.h"
#include "platform/sim/windows.h"
#include "ui/banded_png.h"
#include "ui/cairo_canvas.h"

namespace tavilune::ui {

class ScreenPicture {
 public:
  // Draws a panel's content from its top-left corner (y down) at `size`.
  using Content = std::function<void(Canvas& canvas, Size size)>;

  explicit ScreenPicture(const platform::sim::WindowServer& server,
                         const platform::sim::DragSessions* drags = nullptr)
      : server_(server), drags_(drags) {}

  // What `panel` shows from now on; a panel nobody described shows nothing.
  void show(const platform::Panel& panel, Content content);
  void forget(const platform::Panel& panel);
  // What a drag under way shows, drawn at the drag's picture rectangle; the
  // simulation keeps only that rectangle, so the drag's source describes it.
  void showDrag(Content content) { drag_ = std::move(content); }

  // `area` on the screen (y up), such as a display's frame, at `scale`;
  // `beneath` draws over the desktop and under our panels, from the area's
  // top-left corner.
  std::unique_ptr<CairoCanvas> picture(platform::Rect area, double scale,
                                       const std::function<void(Canvas&)>& beneath = {}) const;
  // The same picture as PNG bytes, drawn `bandRows` rows at a time, so no
  // picture of the whole area is held (a display at 2× is 20 MB of it).
  std::vector<std::uint8_t> png(platform::Rect area, double scale, const std::function<void(Canvas&)>& beneath = {},
                                int bandRows = CairoCanvas::kBandRows) const;
  // Our panels as they stand at one moment, back to front, and the drag's
  // picture: a picture drawn a band at a time draws every band from the
  // same moment, though the live desktop moves its panels meanwhile.
  struct Shown {
    const Content* content;
    platform::Rect frame;
    double alpha;
  };
  struct Moment {
    std::vector<Shown> panels;
    std::optional<platform::Rect> drag;
  };
  Moment now() const;
  // Our panels and the drag's picture alone, over what `canvas` holds; its
  // origin stands at the top-left corner of `area`: as they stand now, or
  // at `moment`.
  void drawOurs(Canvas& canvas, platform::Rect area) const;
  void drawOurs(Canvas& canvas, platform::Rect area, const Moment& moment) const;
  // The same picture behind everything on every display: a calm gradient
  // with two soft hills, so panels read against it in either scheme.
  static void drawDesktop(Canvas& canvas, Size size);

 private:
  void draw(Canvas& canvas, platform::Rect area, const Moment& moment,
            const std::function<void(Canvas&)>& beneath) const;

  const platform::sim::WindowServer& server_;
  const platform::sim::DragSessions* drags_;
  std::map<int64_t, Content> contents_;
  Content drag_;
};

}  // namespace tavilune::ui

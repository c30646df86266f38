// One view tree shown in one of our windows: laid out through a `Host` at
// the window's content size, its platform views placed in the window's view
// tree at their frames, and drawn over the window's background at any scale.
// A click that no platform view takes goes to the tree's controls, and the
// keys the key-view loop uses reach them while the tree or one of its fields
// has the keyboard: Tab goes round the controls and the fields together.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/view.h"
#include "ui/cairo_canvas.h"
#include "ui/host.h"
#include "ui/kept_picture.h"

namespace tavilune::ui {

class WindowHost {
 public:
  // `text`: the layouts its pictures draw with, filled ahead of the first
  // one; none: a store of its own.
  WindowHost(platform::TitledWindow& window, const platform::Clock& clock, const TextMeasurer& measurer,
             std::shared_ptr<CanvasText> text = nullptr);
  ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // Shows `root` at the content size of the window's frame (where an
  // animated frame is going).
  void update(const Node& root, const Environment& env, std::optional<Curve> transaction = std::nullopt);
  // The size the last tree answers to `proposal`.
  Size fittingSize(Proposal proposal) const;
  Host& host() { return host_; }
  const Host& host() const { return host_; }
  platform::TitledWindow& window() { return window_; }

  // What a wheel turn over the content does: told where (content points) and
  // by how much (y > 0 towards the content's top). The tree is shown anew by
  // whoever owns what the turn changed.
  using Wheel = std::function<void(Point at, double dx, double dy)>;
  void onWheel(Wheel wheel) { wheel_ = std::move(wheel); }

  // The window's content as it is shown now: its background, then the tree.
  void draw(CairoCanvas& canvas) const;
  // Pictures share their text's layouts, so a picture drawn again shapes
  // only the text that changed, and the last picture is kept: the next one
  // is drawn again only where its drawing changed, unless the last one is
  // still held.
  std::shared_ptr<const CairoCanvas> picture(double scale) const;
  // The same picture as PNG bytes, drawn a band of rows at a time: no
  // picture of the whole window is held for it, nor kept after.
  std::vector<std::uint8_t> png(double scale) const;

 private:
  class Surface;
  Size contentSize() const;
  // Puts the tree's platform views in the window where the tree has them.
  void placePlatformViews();
  // Tab and ⇧Tab: the keyboard to the next (or previous) control or field of
  // the key-view loop, after whichever has it now.
  bool moveFocus(bool forward);
  // The background, the tree as `frame` has it, and the sheet's alert.
  void drawShown(Canvas& canvas, const LaidOut& frame, const std::optional<LaidOut>& sheet) const;
  std::optional<LaidOut> sheetShown() const;
  // `draw` given the tree and the sheet as shown now, at one held moment.
  void drawAtOneMoment(const std::function<void(const LaidOut& frame, const std::optional<LaidOut>& sheet)>& draw) const;

  platform::TitledWindow& window_;
  const TextMeasurer& measurer_;
  Host host_;
  std::shared_ptr<Surface> surface_;
  std::shared_ptr<CanvasText> pictureText_;
  // After the text store, which it draws with.
  mutable KeptPicture picture_{pictureText_};
  Node root_;
  Environment env_;
  Wheel wheel_;
};

}  // namespace tavilune::ui

/*
 * Paints the simulated screen in layers: the desktop, the caller's optional layer, the panels from
 * back to front, then the drag's picture. Contents are kept by window number; now() pairs them
 * with the server's current frames and alphas, and drawing works from that snapshot. A snapshot
 * points into the stored contents, so it must be drawn before a panel it shows is forgotten.
 */
#include "ui/screen_picture.h"

#include "ui/path.h"

namespace tavilune::ui {

void ScreenPicture::show(const platform::Panel& panel, Content content) {
  contents_[panel.windowNumber()] = std::move(content);
}

void ScreenPicture::forget(const platform::Panel& panel) {
  contents_.erase(panel.windowNumber());
}

void ScreenPicture::drawDesktop(Canvas& canvas, Size size) {
  const Rect whole{0, 0, size.width, size.height};
  canvas.fill(Path::rect(whole),
              LinearGradient{{{RGBA(58, 82, 124, 1), 0}, {RGBA(133, 150, 178, 1), 0.62}, {RGBA(196, 176, 160, 1), 1}}},
              FillRule::NonZero);
  // Spans −0.2 to 0.7 of the width and 0.68 to 1.38 of the height, so its centre lies below the
  // bottom edge and just its top shows as a hill.
  canvas.fill(Path::ellipse({-0.2 * size.width, 0.68 * size.height, 0.9 * size.width, 0.7 * size.height}),
              RGBA(92, 110, 120, 0.55), FillRule::NonZero);
  canvas.fill(Path::ellipse({0.35 * size.width, 0.74 * size.height, 0.95 * size.width, 0.6 * size.height}),
              RGBA(70, 88, 100, 0.6), FillRule::NonZero);
}

std::unique_ptr<CairoCanvas> ScreenPicture::picture(platform::Rect area, double scale,
                                                    const std::function<void(Canvas&)>& beneath) const {
  auto canvas = std::make_unique<CairoCanvas>(Size{area.width, area.height}, scale);
  draw(*canvas, area, now(), beneath);
  return canvas;
}

std::vector<std::uint8_t> ScreenPicture::png(platform::Rect area, double scale,
                                             const std::function<void(Canvas&)>& beneath, int bandRows) const {
  const Moment moment = now();
  return bandedPng({area.width, area.height}, scale, [&](CairoCanvas& band) { draw(band, area, moment, beneath); },
                   bandRows);
}

ScreenPicture::Moment ScreenPicture::now() const {
  Moment out;
  const auto panels = server_.panels();
  // Walked in reverse because painting needs the back panel first and the server lists the front
  // one first.
  for (auto each = panels.rbegin(); each != panels.rend(); ++each) {
    const auto& panel = *each;
    const auto found = contents_.find(panel->windowNumber());
    const double alpha = panel->alpha();
    if (found == contents_.end() || alpha <= 0) continue;
    out.panels.push_back({&found->second, panel->frame(), alpha});
  }
  // Needs both the sessions and a described picture: drawOurs calls drag_ unchecked whenever the
  // moment holds a drag.
  if (drags_ && drag_) out.drag = drags_->image();
  return out;
}

void ScreenPicture::draw(Canvas& canvas, platform::Rect area, const Moment& moment,
                         const std::function<void(Canvas&)>& beneath) const {
  drawDesktop(canvas, {area.width, area.height});
  if (beneath) beneath(canvas);
  drawOurs(canvas, area, moment);
}

void ScreenPicture::drawOurs(Canvas& canvas, platform::Rect area) const { drawOurs(canvas, area, now()); }

void ScreenPicture::drawOurs(Canvas& canvas, platform::Rect area, const Moment& moment) const {
  for (const Shown& panel : moment.panels) {
    const platform::Rect& f = panel.frame;
    canvas.save();
    // Turns the y-up frame into an offset down from the area's top: with the area's top at 300 and
    // the panel's at 60, the panel starts 240 down.
    canvas.concat(Affine::translation(f.minX() - area.minX(), area.maxY() - f.maxY()));
    canvas.clip(Path::rect({0, 0, f.width, f.height}), FillRule::NonZero);
    canvas.beginLayer(LayerStyle(panel.alpha));
    (*panel.content)(canvas, {f.width, f.height});
    canvas.endLayer();
    canvas.restore();
  }
  if (const std::optional<platform::Rect>& dragged = moment.drag) {
    canvas.save();
    canvas.concat(Affine::translation(dragged->minX() - area.minX(), area.maxY() - dragged->maxY()));
    drag_(canvas, {dragged->width, dragged->height});
    canvas.restore();
  }
}

}  // namespace tavilune::ui

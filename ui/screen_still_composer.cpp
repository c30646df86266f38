/*
 * Composes a still of part of a display: the desktop, other applications' windows, then our own
 * panels, less the processes the request leaves out. now() gathers the windows and panels once,
 * paint() draws them in points from the requested area's top-left corner, and copyRows() moves the
 * drawn pixels into the still. draw() paints the whole area on one canvas, while compose() repeats
 * the same painting for successive bands of rows. Window lists run front first and are painted in
 * reverse.
 */
#include "ui/screen_still_composer.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "ui/path.h"
#include "ui/text.h"

namespace tavilune::ui {

namespace {

bool isLeftOut(const std::vector<int32_t>& pids, int32_t pid) {
  return std::find(pids.begin(), pids.end(), pid) != pids.end();
}

// Pixels a point of the still, as the request asks.
double stillScale(const platform::ShareableDisplay& display, const platform::StillRequest& request) {
  // A request 2880 pixels wide for 1440 points gives 2; an area without width falls back to the
  // display's own scale instead of dividing by zero.
  return request.source.width > 0 ? request.width / request.source.width : display.scale;
}

// Room between a text box's edge and its text.
constexpr double boxInset = 4;

// The bar above the frame: three window buttons on the left, coloured in
// the front window and grey behind it, then the application's name.
void drawTitleBar(Canvas& canvas, const ScreenStillComposer::Window& window) {
  // The origin is the top-left corner of the window's frame, so the bar lies at negative y, from
  // -height up to the frame's top edge.
  const double height = ScreenStillComposer::titleBarHeight;
  const Rect bar{0, -height, window.frame.width, height};
  const RGBA fill = window.dark ? (window.front ? RGBA(56, 56, 60, 1) : RGBA(44, 44, 48, 1))
                                : (window.front ? RGBA(226, 226, 230, 1) : RGBA(244, 244, 246, 1));
  const RGBA line = window.dark ? RGBA(0, 0, 0, 0.6) : RGBA(0, 0, 0, 0.15);
  const RGBA ink = window.dark ? RGBA(255, 255, 255, window.front ? 0.86 : 0.4)
                               : RGBA(0, 0, 0, window.front ? 0.85 : 0.35);
  canvas.fill(Path::rect(bar), fill, FillRule::NonZero);
  canvas.fill(Path::rect({0, -1, window.frame.width, 1}), line, FillRule::NonZero);
  const RGBA buttons[] = {RGBA(255, 95, 87, 1), RGBA(254, 188, 46, 1), RGBA(40, 200, 64, 1)};
  const RGBA behind = window.dark ? RGBA(90, 90, 94, 1) : RGBA(205, 205, 208, 1);
  constexpr double diameter = 12, first = 8, apart = 20;
  for (std::size_t i = 0; i < std::size(buttons); ++i) {
    // Left edges fall at 8, 28 and 48, each button centred in the bar's height.
    const Rect button{first + apart * static_cast<double>(i), -height + (height - diameter) / 2, diameter, diameter};
    canvas.fill(Path::ellipse(button), window.front ? buttons[i] : behind, FillRule::NonZero);
  }
  constexpr double titleSize = 13;
  const TextRun title(window.title, titleSize, window.front ? FontWeight::Semibold : FontWeight::Regular);
  // The title starts at 8 + 60 + 8 = 76, clear of the last button, which ends at 60. A line is
  // taken to be 1.25 times the text size, here 16.25, to centre it in the bar.
  canvas.text(AttributedText(title), {first + apart * 3 + 8, -height + (height - 1.25 * titleSize) / 2},
              std::nullopt, std::nullopt, ink, TextLines{});
}

void drawWindow(Canvas& canvas, const ScreenStillComposer::Window& window) {
  const RGBA background = window.dark ? RGBA(30, 30, 32, 1) : RGBA(255, 255, 255, 1);
  const RGBA ink = window.dark ? RGBA(255, 255, 255, 0.86) : RGBA(0, 0, 0, 0.85);
  canvas.save();
  canvas.concat(Affine::translation(window.frame.x, window.frame.y));
  // Drawn before the clip below, which would cut the bar away because it stands above the frame.
  drawTitleBar(canvas, window);
  const Rect whole{0, 0, window.frame.width, window.frame.height};
  canvas.clip(Path::rect(whole), FillRule::NonZero);
  canvas.fill(Path::rect(whole), background, FillRule::NonZero);
  for (const ScreenStillComposer::Text& text : window.texts) {
    Point origin = text.frame.origin();
    if (text.box) {
      const RGBA field = window.dark ? RGBA(44, 44, 48, 1) : RGBA(250, 250, 250, 1);
      const RGBA edge = window.dark ? RGBA(255, 255, 255, 0.25) : RGBA(0, 0, 0, 0.25);
      canvas.fill(Path::rect(text.frame), field, FillRule::NonZero);
      // Inset by half the line's width, so the 1-point edge stays wholly inside the box.
      canvas.stroke(Path::rect(text.frame.inset(0.5, 0.5)), edge, StrokeStyle::ofWidth(1));
      if (text.focused && window.front) {
        // The 3-point ring is centred 1 point outside the box, so it covers from 2.5 points
        // outside to 0.5 inside, over the box's own edge.
        canvas.stroke(Path::rect(text.frame.inset(-1, -1)), RGBA(10, 132, 255, 0.7), StrokeStyle::ofWidth(3));
      }
      // Centres one line in the box: height 22 and size 13 give (22 − 16.25) / 2 = 2.875 down. A
      // box shorter than the line starts its text at the top edge rather than above it.
      origin = {origin.x + boxInset, origin.y + std::max(0.0, (text.frame.height - 1.25 * text.size) / 2)};
    }
    canvas.text(AttributedText(TextRun(text.text, text.size)), origin, std::nullopt, std::nullopt, ink,
                TextLines{});
  }
  canvas.restore();
  // The whole window's edge, title bar and all, so it stands apart from what lies behind.
  canvas.save();
  // The restore above dropped the clip, which would have hidden this outline, so the move to the
  // window's corner is made again.
  canvas.concat(Affine::translation(window.frame.x, window.frame.y));
  const Rect edge{0, -ScreenStillComposer::titleBarHeight, window.frame.width,
                  window.frame.height + ScreenStillComposer::titleBarHeight};
  canvas.stroke(Path::rect(edge.inset(-0.5, -0.5)), window.dark ? RGBA(0, 0, 0, 0.6) : RGBA(0, 0, 0, 0.2),
                StrokeStyle::ofWidth(1));
  canvas.restore();
}

}  // namespace

ScreenStillComposer::Moment ScreenStillComposer::now(const platform::StillRequest& request) const {
  Moment out{.windows = windows_ ? windows_() : std::vector<Window>{}, .ours = std::nullopt};
  // Left empty when there is no screen picture or our own process is excluded. paint() uses ours_
  // without a check when this is set, so a moment must be painted by a composer that has one.
  if (ours_ && !isLeftOut(request.excludedPids, ownPid_)) out.ours = ours_->now();
  return out;
}

void ScreenStillComposer::paint(Canvas& canvas, const platform::ShareableDisplay& display,
                                const platform::StillRequest& request, const Moment& moment) const {
  const platform::Rect& source = request.source;
  // The desktop picture spans the whole display, whatever part is taken.
  canvas.save();
  canvas.concat(Affine::translation(-source.x, -source.y));
  ScreenPicture::drawDesktop(canvas, {display.frame.width, display.frame.height});
  canvas.restore();

  // The request's source is relative to its display; adding the display's origin gives the shared,
  // y-down space the window frames use.
  const Rect global{display.frame.x + source.x, display.frame.y + source.y, source.width,
                    source.height};
  drawWindows(canvas, moment.windows, global.origin(), request.excludedPids);

  if (moment.ours) {
    // Our panels stand in the screens' own space, which grows upwards from
    // the main display's bottom edge.
    const std::optional<std::vector<platform::Display>> displays = screens_.activeDisplays();
    // The first display's top edge is the line both spaces are measured from. With it at 900, an
    // area from 100 to 400 down has its bottom at 900 − 400 = 500 up, and keeps its height of 300.
    const double top = displays && !displays->empty() ? displays->front().frame.maxY() : 0;
    ours_->drawOurs(canvas, {global.x, top - global.maxY(), global.width, global.height}, *moment.ours);
  }
}

std::unique_ptr<CairoCanvas> ScreenStillComposer::draw(const platform::ShareableDisplay& display,
                                                       const platform::StillRequest& request) const {
  auto canvas = std::make_unique<CairoCanvas>(Size{request.source.width, request.source.height},
                                              stillScale(display, request));
  paint(*canvas, display, request, now(request));
  return canvas;
}

void ScreenStillComposer::drawWindows(Canvas& canvas, const std::vector<Window>& windows, Point origin,
                                      const std::vector<int32_t>& leftOut) {
  canvas.save();
  canvas.concat(Affine::translation(-origin.x, -origin.y));
  // The first window in the list is the front one, so it is painted last, over the others.
  for (auto each = windows.rbegin(); each != windows.rend(); ++each) {
    if (!isLeftOut(leftOut, each->pid)) drawWindow(canvas, *each);
  }
  canvas.restore();
}

std::vector<ScreenStillComposer::Window> ScreenStillComposer::windowsOf(
    const std::vector<platform::sim::TextApps::Shown>& shown) {
  std::vector<Window> out;
  // Reversed because the last application shown is the one on top, while drawWindows() expects the
  // front window first.
  for (auto each = shown.rbegin(); each != shown.rend(); ++each) {
    Window window{.pid = each->pid,
                  .frame = {each->frame.x, each->frame.y, each->frame.width, each->frame.height},
                  .dark = each->dark,
                  .title = each->app,
                  .front = each->front};
    for (const platform::sim::TextApps::Shown::Box& box : each->boxes) {
      // A secure box's text is replaced here, before it enters the window description, so drawing
      // gets the dots in place of what was typed.
      std::string text = box.secure ? platform::sim::secureDots(box.text) : box.text;
      // Box frames become relative to their window, as drawWindow() moves the origin there first:
      // a box at x 120 in a window at 100 lands at 20.
      window.texts.push_back({.frame = {box.frame.x - each->frame.x, box.frame.y - each->frame.y,
                                        box.frame.width, box.frame.height},
                              .text = std::move(text),
                              .size = box.size,
                              .box = box.isField,
                              .focused = box.focused});
    }
    out.push_back(std::move(window));
  }
  return out;
}

platform::ScreenStill ScreenStillComposer::still(const CairoCanvas& canvas, int32_t width,
                                                 int32_t height, double scale) {
  platform::ScreenStill out{.width = width, .height = height, .scale = scale};
  // Zeroed first, so pixels beyond the canvas's edges stay clear when the still is larger than
  // what was drawn.
  out.pixels.assign(static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(height), 0);
  copyRows(canvas, {0, height}, 0, out);
  return out;
}

// `from` counts rows in the canvas's own surface, and `firstRow` is where the first of them lands
// in the still; the two differ when the canvas holds just a band.
void ScreenStillComposer::copyRows(const CairoCanvas& canvas, CairoCanvas::Rows from, int firstRow,
                                   platform::ScreenStill& still) {
  cairo_surface_t* surface = canvas.surface();
  // Cairo may still have drawing pending; it must be finished before the pixels are read directly.
  cairo_surface_flush(surface);
  const int drawnWidth = cairo_image_surface_get_width(surface);
  const int drawnHeight = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const std::size_t row = static_cast<std::size_t>(still.width) * 4;
  const std::size_t copied = static_cast<std::size_t>(std::min(still.width, drawnWidth)) * 4;
  // Stops at whichever ends first: the still, the surface or the rows asked for. A zero or
  // negative result copies nothing.
  const int rows = std::min({still.height - firstRow, drawnHeight - from.first, from.count});
  for (int y = 0; y < rows; ++y) {
    // Copied row by row because Cairo's stride may include padding, while the still packs its rows
    // at 4 bytes a pixel.
    std::memcpy(still.pixels.data() + row * static_cast<std::size_t>(firstRow + y),
                data + static_cast<std::size_t>(stride) * static_cast<std::size_t>(from.first + y), copied);
  }
}

platform::ScreenStill ScreenStillComposer::compose(const platform::ShareableDisplay& display,
                                                   const platform::StillRequest& request, int bandRows) const {
  const double scale = stillScale(display, request);
  const Size size{request.source.width, request.source.height};
  platform::ScreenStill out{.width = request.width, .height = request.height, .scale = scale};
  out.pixels.assign(static_cast<std::size_t>(out.width) * 4 * static_cast<std::size_t>(std::max(0, out.height)), 0);
  // Drawn a band at a time straight into the still, every band from one
  // moment and with one text context: only the still is held whole.
  const Moment moment = now(request);
  const auto text = std::make_shared<CanvasText>();
  const int pictureRows = CairoCanvas::pixelsFor(size.height, scale);
  // Rows of the still below the picture's last row are not drawn and keep their zeros.
  const int rows = std::min(out.height, pictureRows);
  // At least one row, or the loop below would never advance.
  bandRows = std::max(1, bandRows);
  for (int first = 0; first < rows; first += bandRows) {
    const CairoCanvas::Rows drawn = CairoCanvas::withSeams({first, bandRows}, pictureRows);
    CairoCanvas band(size, scale, drawn, text);
    paint(band, display, request, moment);
    // The band's surface may begin above `first`, so the difference skips the extra rows: drawn
    // from 62 for a band at 64, copying starts at its row 2. The last band may ask for too many
    // rows, which copyRows() trims: with 100 rows in bands of 64, the second copies 36.
    copyRows(band, {first - drawn.first, bandRows}, first, out);
  }
  return out;
}

}  // namespace tavilune::ui

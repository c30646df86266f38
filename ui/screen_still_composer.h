// Draws a still of the simulated screen as it stands, for the screen-still
// service: the desktop picture, the other applications' windows from the
// back to the front, each under a title bar naming its application, with
// their texts in the interface font, then our own panels, each left out when
// the still leaves its process out.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen_stills.h"
#include "platform/screens.h"
#include "platform/sim/text_apps.h"
#include "ui/cairo_canvas.h"
#include "ui/screen_picture.h"

namespace tavilune::ui {

class ScreenStillComposer {
 public:
  struct Text {
    Rect frame{};  // from the window's top-left corner
    std::string text{};
    double size = 13;
    // A text box, drawn as a field round its text.
    bool box = false;
    // The focused field of the front window, drawn with a focus ring.
    bool focused = false;
  };
  struct Window {
    int32_t pid = 0;
    Rect frame{};  // global points from the main display's top-left, y down
    bool dark = false;
    std::vector<Text> texts{};
    // Named in the title bar drawn above the frame.
    std::string title{};
    // The front application's front window: its title bar drawn as the front one's.
    bool front = false;
  };
  // How high the title bar stands above a window's frame.
  static constexpr double titleBarHeight = 22;
  // The other applications' windows as they stand now, front to back.
  using Windows = std::function<std::vector<Window>()>;

  // `ours` draws our panels; none: the screen shows none of ours.
  ScreenStillComposer(const platform::Screens& screens, const ScreenPicture* ours, int32_t ownPid,
                      Windows windows)
      : screens_(screens), ours_(ours), ownPid_(ownPid), windows_(std::move(windows)) {}

  // The still, drawn `bandRows` rows at a time into its pixels: no picture
  // of the whole is held beside it.
  platform::ScreenStill compose(const platform::ShareableDisplay& display, const platform::StillRequest& request,
                                int bandRows = CairoCanvas::kBandRows) const;
  // The same drawing as a canvas, for pictures of it.
  std::unique_ptr<CairoCanvas> draw(const platform::ShareableDisplay& display,
                                    const platform::StillRequest& request) const;

  // The simulated applications' windows, shown back to front, as the
  // composer takes them: front to back, each text in its window's own
  // points, a password field's characters as dots, never its text.
  static std::vector<Window> windowsOf(const std::vector<platform::sim::TextApps::Shown>& shown);

  // The windows, given front to back, drawn back to front over `canvas`,
  // whose origin stands at `origin` (global points, y down); the windows of
  // `leftOut` processes are not drawn.
  static void drawWindows(Canvas& canvas, const std::vector<Window>& windows, Point origin,
                          const std::vector<int32_t>& leftOut = {});

  // The canvas' pixels as the service gives them, exactly `width` × `height`.
  static platform::ScreenStill still(const CairoCanvas& canvas, int32_t width, int32_t height,
                                     double scale);

 private:
  // What the still shows at one moment: the other applications' windows
  // and, unless left out, our panels.
  struct Moment {
    std::vector<Window> windows;
    std::optional<ScreenPicture::Moment> ours{};
  };
  Moment now(const platform::StillRequest& request) const;
  void paint(Canvas& canvas, const platform::ShareableDisplay& display, const platform::StillRequest& request,
             const Moment& moment) const;
  // The canvas' rows `from` into the still's from `firstRow` on, as far as
  // both reach.
  static void copyRows(const CairoCanvas& canvas, CairoCanvas::Rows from, int firstRow, platform::ScreenStill& still);

  const platform::Screens& screens_;
  const ScreenPicture* ours_;
  int32_t ownPid_;
  Windows windows_;
};

}  // namespace tavilune::ui

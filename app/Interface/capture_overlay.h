// The windows of a capture: a drawing panel over the whole screen that holds
// the window being read, showing the marks, the lasso and the reading
// corners and letting every press through, and a lasso catcher exactly over
// the window while the person picks. Both panels stand at the main-menu
// level, below the bar. Main thread only; made once at launch and handed to
// the capture model.
#pragma once

#include <memory>
#include <optional>

#include "app/Interface/overlay_windows.h"
#include "kit/Capture/capture_marks_view.h"
#include "kit/Capture/capture_overlaying.h"
#include "platform/appearance.h"
#include "platform/screens.h"
#include "platform/windows.h"
#include "ui/screen_picture.h"
#include "ui/text.h"

namespace tavilune::app {

class CaptureOverlay final : public kit::CaptureOverlaying {
 public:
  using Needs = OverlayWindows::Needs;

  // The drawing panel's name for a screen reader.
  static constexpr const char* accessibilityLabel = "Capture";

  explicit CaptureOverlay(Needs needs);
  CaptureOverlay(const CaptureOverlay&) = delete;
  CaptureOverlay& operator=(const CaptureOverlay&) = delete;

  void show(const kit::CaptureScene& scene) override;
  void hide() override;

  // Tells a picture of the screen what the drawing panel shows; the overlay
  // outlives the picture's use.
  void showOn(ui::ScreenPicture& screen);
  ui::ScreenPicture::Content drawing() const;

  // None until first shown.
  platform::Panel* drawingPanel() const { return windows_.drawingPanel(); }
  LassoCatcher* catcher() const { return windows_.catcher(); }
  // The marks view the drawing panel shows now.
  const kit::CaptureMarksView& host() const { return host_; }

 private:
  void build();

  Needs needs_;
  kit::CaptureMarksView host_;
  OverlayWindows windows_;
};

}  // namespace tavilune::app

// The windows of a capture: a drawing panel over the whole screen that holds
// the window being read, showing the marks, the lasso and the reading
// corners and letting every press through, and a lasso catcher exactly over
// the window while the person picks. Both panels stand at the main-menu
// level, below the bar. Main thread only; made once at launch and handed to
// the capture model.
#pragma once

#include <memory>
#include <optional>

#include "app/Interface/lasso_catcher.h"
#include "app/Interface/overlay_tone.h"
#include "base/weak_callbacks.h"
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
  struct Needs {
    platform::WindowServer& windows;
    const platform::Screens& screens;
    // The bar's look, when the application has a watch to share; else the
    // overlay watches these preferences itself.
    NotifLookWatch* look = nullptr;
    PaperPreferences& preferences;
    // The system's appearance, under the bar's tone, for its pictures.
    platform::AppearanceSource& appearance;
    const ui::TextMeasurer& measurer;
  };

  explicit CaptureOverlay(Needs needs);
  CaptureOverlay(const CaptureOverlay&) = delete;
  CaptureOverlay& operator=(const CaptureOverlay&) = delete;

  void show(const kit::CaptureScene& scene) override;
  void hide() override;

  // Tells a picture of the screen what the drawing panel shows; the overlay
  // outlives the picture's use.
  void showOn(ui::ScreenPicture& screen);

  // None until first shown.
  platform::Panel* drawingPanel() const { return drawing_.get(); }
  LassoCatcher* catcher() const { return catcher_.get(); }
  // The marks view the drawing panel shows now.
  const kit::CaptureMarksView& host() const { return host_; }

 private:
  void build();
  ui::ScreenPicture::Content drawing() const;

  Needs needs_;
  const int64_t level_;
  OverlayTone tone_;
  std::shared_ptr<platform::Panel> drawing_;
  std::unique_ptr<LassoCatcher> catcher_;
  kit::CaptureMarksView host_;
  ui::ScreenPicture* picture_ = nullptr;
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app

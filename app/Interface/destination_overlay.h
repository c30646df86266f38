// The windows of Destination Mode's marks: a drawing panel over the whole
// screen that holds the form's window, showing the marks and letting every
// press through, and a lasso catcher exactly over the window while the
// person picks fields. Outside picking it samples the pointer every 0.12 s
// and reports real moves, so the mode knows which field the pointer rests
// on. Both panels stand at the main-menu level, below the bar. Main thread
// only; made once at launch and handed to the mode.
#pragma once

#include <memory>
#include <optional>

#include "app/Interface/overlay_windows.h"
#include "base/weak_callbacks.h"
#include "kit/Destination/form_marks_view.h"
#include "kit/Destination/form_overlaying.h"
#include "platform/appearance.h"
#include "platform/executor.h"
#include "platform/mouse.h"
#include "platform/screens.h"
#include "platform/windows.h"
#include "ui/screen_picture.h"
#include "ui/text.h"

namespace tavilune::app {

class DestinationOverlay final : public kit::FormOverlaying {
 public:
  struct Needs {
    platform::WindowServer& windows;
    const platform::Screens& screens;
    platform::Executor& executor;
    const platform::Mouse& mouse;
    // The bar's look, when the application has a watch to share; else the
    // overlay watches these preferences itself.
    NotifLookWatch* look = nullptr;
    PaperPreferences& preferences;
    // The system's appearance, under the bar's tone, for its pictures.
    platform::AppearanceSource& appearance;
    const ui::TextMeasurer& measurer;
  };

  // The drawing panel's name for a screen reader.
  static constexpr const char* accessibilityLabel = "Destination Mode";
  static constexpr double pointingSeconds = 0.12;

  explicit DestinationOverlay(Needs needs);
  DestinationOverlay(const DestinationOverlay&) = delete;
  DestinationOverlay& operator=(const DestinationOverlay&) = delete;

  void show(const kit::FormScene& scene) override;
  void hide() override;

  // Tells a picture of the screen what the drawing panel shows; the overlay
  // outlives the picture's use.
  void showOn(ui::ScreenPicture& screen);
  ui::ScreenPicture::Content drawing() const;

  // None until first shown.
  platform::Panel* drawingPanel() const { return windows_.drawingPanel(); }
  LassoCatcher* catcher() const { return windows_.catcher(); }
  // The marks view the drawing panel shows now.
  const kit::FormMarksView& host() const { return *host_; }
  bool isPointing() const { return pointing_.has_value(); }

 private:
  void build();
  void startPointing();
  void stopPointing();
  void lookAtThePointer();
  static kit::FormMarksView empty();

  Needs needs_;
  std::optional<kit::FormMarksView> host_;
  OverlayWindows windows_;
  std::optional<platform::Timer> pointing_;
  std::optional<ui::Point> lastPoint_;
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app

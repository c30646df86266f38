// The two windows every overlay over another application's window stands
// on: a drawing panel that lets every press through, in the bar's tone, and
// a lasso catcher over the window while the person picks, both at the
// main-menu level, below the bar. The owner says what the panel shows and
// where the catcher's drags go. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Interface/lasso_catcher.h"
#include "app/Interface/overlay_tone.h"
#include "base/weak_callbacks.h"
#include "platform/appearance.h"
#include "platform/screens.h"
#include "platform/windows.h"
#include "ui/node.h"
#include "ui/screen_picture.h"
#include "ui/text.h"

namespace tavilune::app {

class OverlayWindows {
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

    // The same parts of an owner's own needs.
    template <class Owner>
    static Needs of(const Owner& owner) {
      return {.windows = owner.windows,
              .screens = owner.screens,
              .look = owner.look,
              .preferences = owner.preferences,
              .appearance = owner.appearance,
              .measurer = owner.measurer};
    }
  };
  // What the drawing panel shows now; none draws nothing.
  using Scene = std::function<std::optional<ui::Node>()>;
  // Where the catcher's drags go; read at each drag, so they may change.
  struct Forwards {
    std::function<void(ui::Rect rectangle, ui::Point corner)> drag;
    std::function<void(const kit::RectangleDrag::Ended& ended)> release;
  };

  // `label` names the drawing panel for a screen reader.
  OverlayWindows(Needs needs, std::string label, Scene scene, Forwards forwards);
  OverlayWindows(const OverlayWindows&) = delete;
  OverlayWindows& operator=(const OverlayWindows&) = delete;

  // Makes both windows the first time; later calls do nothing.
  void build();
  // Brings the drawing panel, built, to the front over `whole`.
  void front(const platform::Rect& whole);
  // Hides both windows, if built.
  void hide();

  void showOn(ui::ScreenPicture& screen);
  ui::ScreenPicture::Content drawing() const;

  platform::Panel* drawingPanel() const { return drawing_.get(); }
  LassoCatcher* catcher() const { return catcher_.get(); }

 private:
  Needs needs_;
  const std::string label_;
  Scene scene_;
  Forwards forwards_;
  const int64_t level_;
  OverlayTone tone_;
  std::shared_ptr<platform::Panel> drawing_;
  std::unique_ptr<LassoCatcher> catcher_;
  ui::ScreenPicture* picture_ = nullptr;
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app

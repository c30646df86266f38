// The panel that lies exactly over the window being read while the person
// draws a rectangle on it: it takes the mouse (never the keyboard, never
// activating the application) and reports the drag and its release.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/Interface/lasso_input_view.h"
#include "base/weak_callbacks.h"
#include "platform/windows.h"

namespace tavilune::app {

class LassoCatcher {
 public:
  LassoCatcher(platform::WindowServer& windows, const platform::Screens& screens, int64_t level);
  LassoCatcher(const LassoCatcher&) = delete;
  LassoCatcher& operator=(const LassoCatcher&) = delete;

  // Set by the owner right after creation; read at every report.
  std::function<void(ui::Rect, ui::Point)> onDrag;
  std::function<void(const kit::RectangleDrag::Ended&)> onRelease;

  // Builds the panel and its input view now, when they do not exist yet.
  void prepare();
  // Over the window's frame (y down) and in front, without activating.
  void show(const ui::Rect& over);
  // Clears the drag in progress and orders the panel out; builds nothing.
  void hide();

  // None until built.
  platform::Panel* panel() const { return panel_.get(); }
  LassoInputView* input() const { return input_.get(); }

 private:
  platform::Panel& build();

  platform::WindowServer& windows_;
  const platform::Screens& screens_;
  const int64_t level_;
  std::shared_ptr<platform::Panel> panel_;
  std::shared_ptr<LassoInputView> input_;
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app

// The text side of Cairo canvases: a Pango context and the layouts kept on
// it. A canvas makes its own, or shares one with the canvases drawn before
// it (a window's pictures), so text drawn again is not shaped again.
#pragma once

#include <pango/pango.h>

#include "ui/kept_text_layouts.h"

namespace tavilune::ui {

class CanvasText {
 public:
  CanvasText();
  ~CanvasText();
  CanvasText(const CanvasText&) = delete;
  CanvasText& operator=(const CanvasText&) = delete;

  PangoContext* context() const { return context_; }
  KeptTextLayouts& layouts() { return layouts_; }
  // Whether a canvas has given the context its drawing yet.
  bool followsADrawing() const { return followed_; }
  void followed() { followed_ = true; }

 private:
  PangoContext* context_;
  KeptTextLayouts layouts_;
  bool followed_ = false;
};

}  // namespace tavilune::ui

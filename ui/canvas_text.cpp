#include "ui/canvas_text.h"

#include "ui/pango_text.h"

namespace tavilune::ui {

CanvasText::CanvasText() : context_(newTextContext()) {}

CanvasText::~CanvasText() { g_object_unref(context_); }

}  // namespace tavilune::ui

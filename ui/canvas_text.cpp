#include "ui/canvas_text.h"

#include "ui/pango_text.h"
#include "ui/text_warm_up.h"

namespace tavilune::ui {

CanvasText::CanvasText() : context_(newTextContext()) {}

CanvasText::~CanvasText() {
  // Kept layouts hold fonts of the map: they are let go with the map taken.
  // A canvas that drew no text (a warm-up's on its own thread) holds none.
  if (layouts_.size() > 0) TextWarmUp::takeOver();
  g_object_unref(context_);
}

}  // namespace tavilune::ui

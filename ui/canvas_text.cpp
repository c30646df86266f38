#include "ui/canvas_text.h"

#include "ui/pango_text.h"
#include "ui/text_warm_up.h"

namespace tavilune::ui {

CanvasText::CanvasText() : context_(newTextContext()) {}

CanvasText::~CanvasText() {
  // Kept layouts hold fonts of the map: they are let go with the map taken.
  // A canvas that drew no text (the picture warm-up's) holds none.
  if (layouts_.size() > 0) TextWarmUp::takeOver();
  g_object_unref(context_);
}

}  // namespace tavilune::ui

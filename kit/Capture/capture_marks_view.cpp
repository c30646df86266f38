/*
 * Builds the capture overlay as one stack measured from its top left corner: the lasso and the
 * reading corners lie lowest, then the marks in list order. The marks view settles once, from the
 * number of marks, whether caps show, and gives each mark exactly its value's size and place. The
 * mark then reaches beyond that size, by negative padding for the outline and by an overlay for
 * the cap, so neither shifts the layout.
 */
#include "kit/Capture/capture_marks_view.h"

#include <utility>

#include "kit/Destination/field_cap.h"
#include "kit/Destination/form_tokens.h"
#include "kit/Destination/lasso_view.h"
#include "kit/Destination/reading_corners.h"
#include "kit/Destination/whole_room.h"

namespace tavilune::kit {

using namespace ui;

Node CaptureMarkView::body(const Environment& env) const {
  const FormTokens& palette = FormTokens::resolve(env.colorScheme);
  const Shape shape = Shape::roundedRectangle(metrics.radius);
  // The halo just outside the border keeps the line readable on any text.
  Node outline = ZStack({Stroke(shape.inset(-1), palette.cornerHalo, StrokeStyle::ofWidth(1)),
                         StrokeBorder(shape, palette.corner, StrokeStyle::ofWidth(metrics.line))})
                     .padding(EdgeInsets{-metrics.outY, -metrics.outX, -metrics.outY, -metrics.outX});
  AccessibilityInfo unseen;
  unseen.hidden = true;
  if (!showsCap) return outline.accessibility(std::move(unseen));
  // Laid over the outline, so a cap taller than a low value never makes the
  // outline taller than the value it marks.
  Node cap = view(FieldCap(FieldCap::Up{}, FormMark::Number{.value = mark.number}, form))
                 .offset(-(metrics.outX + metrics.capGap + form.cap), 0);
  return outline.overlay(std::move(cap), Alignment{HAlign::Leading, VAlign::Center})
      .accessibility(std::move(unseen));
}

Node CaptureMarksView::body(const Environment&) const {
  std::vector<Node> layers;
  if (lasso) layers.push_back(view(LassoView(*lasso, form)));
  if (reading) layers.push_back(view(ReadingCorners(*reading, form)));
  // All caps or none: exactly mostCaps marks still show them, and one more leaves every mark a
  // bare outline.
  const bool caps = metrics.mostCaps >= static_cast<int>(marks.size());
  for (const CaptureMark& mark : marks) {
    layers.push_back(view(CaptureMarkView{.mark = mark, .showsCap = caps, .form = form, .metrics = metrics})
                         .frame(mark.frame.width, mark.frame.height)
                         .offset(mark.frame.minX(), mark.frame.minY())
                         .id(mark.id));
  }
  // Takes the whole room, and lets presses pass through everything drawn here.
  return ZStack(std::move(layers), Alignment::topLeading()).frame(wholeRoom()).allowsHitTesting(false);
}

}  // namespace tavilune::kit

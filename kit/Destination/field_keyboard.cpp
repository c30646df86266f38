#include "kit/Destination/field_keyboard.h"

#include <cmath>

#include "kit/Destination/standardized_rect.h"

namespace tavilune::kit {

namespace {

// A difference that is not a number (a frame holding NaN) is never within.
bool withinFrameTolerance(double a, double b) { return std::abs(a - b) <= FieldKeyboard::frameTolerance; }

bool isSameFieldPlace(const ui::Rect& one, const ui::Rect& other) {
  const ui::Rect a = standardized(one);
  const ui::Rect b = standardized(other);
  return withinFrameTolerance(a.minX(), b.minX()) && withinFrameTolerance(a.minY(), b.minY()) &&
         withinFrameTolerance(a.width, b.width) && withinFrameTolerance(a.height, b.height);
}

// Another element than the field's own reaches it only when it is a plain
// text element standing where the field stands.
bool standsInForTheField(const FieldKeyboard& keyboard) {
  const FieldKeyboard::Focused& focused = *keyboard.focused;
  if (!focused.isText || focused.isSecure || !focused.frame || !keyboard.frame) return false;
  return isSameFieldPlace(*focused.frame, *keyboard.frame);
}

}  // namespace

FieldKeyboard::Way FieldKeyboard::way() const {
  if (!isPlainText || !focused) return Way::none;
  if (focused->isSameElement) return Way::same;
  return standsInForTheField(*this) ? Way::frame : Way::none;
}

bool FieldKeyboard::replacesAll() const {
  if (!isPlainText || !focused) return false;
  if (focused->isSameElement) return focused->selectsAll;
  return standsInForTheField(*this) && focused->selectsAll;
}

}  // namespace tavilune::kit

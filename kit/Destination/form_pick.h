// Which of a form's read fields the person picks, by a drawn rectangle or by
// Pick Every Field, in reading order and within the fill's ceiling; and the
// ordinal words the plan marks use. Pure: values in, values out.
#pragma once

#include <string>
#include <vector>

#include "kit/Destination/form_field.h"
#include "ui/geometry.h"

namespace tavilune::kit {

struct FormPick {
  struct Picked {
    std::vector<FormField> picked{};  // in reading order, at most the ceiling
    int dropped = 0;                  // fields that qualified beyond the ceiling
    friend bool operator==(const Picked&, const Picked&) = default;
  };

  // The share (0 to 1) of the frame's area inside the rectangle.
  static double covered(const ui::Rect& frame, const ui::Rect& rectangle);

  // Every field with at least `share` of its area inside the rectangle,
  // whatever its nature and wherever it stands in the window.
  static Picked fields(const std::vector<FormField>& fields, const ui::Rect& rectangle, int ceiling,
                       double share, bool rightToLeft);

  // Every field of the page's own content that has an area.
  static Picked every(const std::vector<FormField>& fields, int ceiling, bool rightToLeft);

  static std::vector<FormField> readingOrder(const std::vector<FormField>& fields, bool rightToLeft);

  // 1st, 2nd, 3rd, 4th, 11th, 21st, 111th.
  static std::string ordinal(int n);
};

}  // namespace tavilune::kit

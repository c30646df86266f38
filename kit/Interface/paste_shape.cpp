// Titles of the paste shapes.
#include "kit/Interface/paste_shape.h"

namespace tavilune::kit {

std::string_view PasteShape::title() const {
  switch (value_) {
    case lines:
      return "Lines";
    case oneRow:
      return "One Row";
    case withCommas:
      return "With Commas";
    case nameValue:
      return "Name=Value";
  }
  return "";
}

}  // namespace tavilune::kit

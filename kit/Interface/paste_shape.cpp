// Raw values and titles of the paste shapes.
#include "kit/Interface/paste_shape.h"

namespace tavilune::kit {

std::optional<PasteShape> PasteShape::fromRawValue(std::string_view raw) {
  for (PasteShape shape : allCases) {
    if (shape.rawValue() == raw) return shape;
  }
  return std::nullopt;
}

std::string_view PasteShape::rawValue() const {
  switch (value_) {
    case lines:
      return "lines";
    case oneRow:
      return "oneRow";
    case withCommas:
      return "withCommas";
    case nameValue:
      return "nameValue";
  }
  return "lines";
}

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

// The field of the front application that holds the keyboard, as one reading
// saw it: what kind of field it is, what it says of itself and where it is.
#pragma once

#include <optional>
#include <string>

#include "kit/Destination/destination_field_fingerprint.h"
#include "kit/Destination/form_field.h"
#include "ui/geometry.h"

namespace tavilune::app {

struct FocusedField {
  // None when the focused element is no field at all.
  std::optional<kit::FormField::Nature> nature{};
  // The role alone for anything but a text field read in time; the path is always empty.
  kit::DestinationFieldFingerprint fingerprint{};
  // Only read for a text field.
  std::optional<ui::Rect> frame{};
  std::optional<std::string> bundleID{};

  friend bool operator==(const FocusedField&, const FocusedField&) = default;
};

class FocusedFieldReading {
 public:
  virtual ~FocusedFieldReading() = default;
  // None when nothing can be said: no front application, no focused element,
  // or the time spent before the element's role was read.
  virtual std::optional<FocusedField> focusedField() = 0;
};

}  // namespace tavilune::app

// Whether the keyboard focus is in a field of another application's form and
// whether a paste there replaces all its text: a snapshot of the field and
// of the focused element, as the form reader saw them.
#pragma once

#include <optional>

#include "base/enum_names.h"
#include "ui/geometry.h"

namespace tavilune::kit {

struct FieldKeyboard {
  // How the keyboard reaches the field; the raw values are the fill's focus words.
  enum class Way {
    same,   // the focus is on the field's own element
    frame,  // on another text element standing where the field stands
    none,   // the keyboard does not reach the field
  };
  static constexpr base::EnumNames<Way, 3> wayNames{{{
      {Way::same, "same"},
      {Way::frame, "frame"},
      {Way::none, "none"},
  }}};

  // The element that has the keyboard focus.
  struct Focused {
    bool isSameElement = false;
    bool isText = false;
    bool isSecure = false;
    std::optional<ui::Rect> frame{};
    bool selectsAll = false;  // its selection covers its whole text
    friend bool operator==(const Focused&, const Focused&) = default;
  };

  // The most two frames may differ, per measure, and still stand at one place.
  static constexpr double frameTolerance = 1.0;

  // What the reader answers once it no longer knows the field's element.
  static FieldKeyboard none() { return {}; }

  bool isPlainText = false;  // a text field that is not a password field
  std::optional<ui::Rect> frame{};
  std::optional<Focused> focused{};

  Way way() const;
  // Never true while `way` is none.
  bool replacesAll() const;

  friend bool operator==(const FieldKeyboard&, const FieldKeyboard&) = default;
};

}  // namespace tavilune::kit

// A press, drag and release over another application's window told apart as
// a click, a rectangle or nothing: a small state machine over points, in
// whatever space its caller uses.
#pragma once

#include <optional>
#include <variant>

#include "ui/geometry.h"

namespace tavilune::kit {

struct RectangleDrag {
  // How a press ended.
  struct Click {
    ui::Point at;  // the press point
    friend bool operator==(const Click&, const Click&) = default;
  };
  struct Rectangle {
    ui::Rect rect;  // spanned by the press point and the release point
    friend bool operator==(const Rectangle&, const Rectangle&) = default;
  };
  struct Nothing {
    friend bool operator==(const Nothing&, const Nothing&) = default;
  };
  using Ended = std::variant<Click, Rectangle, Nothing>;

  // How far the pointer must go from the press before it counts as a drag.
  double slop = 0;
  // Both present while a press lasts, both absent otherwise.
  std::optional<ui::Point> start;
  std::optional<ui::Point> end;
  // Once the pointer went strictly farther than the slop; stays for the gesture.
  bool isDragging = false;

  explicit RectangleDrag(double slop_) : slop(slop_) {}

  // A press while one lasts starts over.
  void press(ui::Point at);
  void move(ui::Point to);
  // Ends the gesture; `Nothing` and no change without a press.
  Ended release(ui::Point at);
  void cancel();

  // While dragging: the rectangle spanned so far and the pointer.
  std::optional<ui::Rect> rectangle() const;
  std::optional<ui::Point> corner() const;

  // The rectangle two points span, whichever way round.
  static ui::Rect spanned(ui::Point a, ui::Point b);

  friend bool operator==(const RectangleDrag&, const RectangleDrag&) = default;
};

}  // namespace tavilune::kit

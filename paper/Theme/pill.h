// The capsule of tracks, selection pills and filled icon buttons: a circle
// in a square, half-circle ends otherwise, lying `inset` inside its rectangle.
#pragma once

#include "ui/path.h"
#include "ui/shape.h"

namespace tavilune::paper {

ui::Path pillPath(const ui::Rect& rect, double inset);
ui::Shape Pill(double inset = 0);

}  // namespace tavilune::paper

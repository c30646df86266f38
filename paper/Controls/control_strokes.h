// The strokes the controls share: the hairline of a border and the keyboard
// focus ring, its width and how far it stands outside the control's shape.
#pragma once

namespace tavilune::paper {

inline constexpr double kHairline = 0.5;
inline constexpr double kRingWidth = 3;
inline constexpr double kRingOutset = 1.5;

}  // namespace tavilune::paper

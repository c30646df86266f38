// Every colour of the marks drawn over another application's form, with a
// light and a dark set chosen by the colour scheme.
#pragma once

#include <vector>

#include "kit/Interface/tokens.h"
#include "ui/environment.h"

namespace tavilune::kit {

struct FormTokens {
  // The tag.
  RGBA tagGround, tagInk, tagInk2, tagLine;
  std::vector<ShadowLayer> tagShadow;  // drawn in order
  RGBA tagTopLight;
  // Caps pressed down and hollow ones.
  RGBA downFace, downInk, downRim, downIn, downOk, hollowLine, hollowGround;
  // Planned writing, its underline, and struck-out text or a reason in a field.
  RGBA writing, writingLine, writingWas;
  // The lasso's wash and lines, and the reading corners.
  RGBA dim, lassoLine, lassoOut, corner, cornerHalo;

  static const FormTokens& light();
  static const FormTokens& dark();
  // The dark set for the dark scheme, the light one for any other.
  static const FormTokens& resolve(ui::ColorScheme scheme);

  friend bool operator==(const FormTokens&, const FormTokens&) = default;
};

}  // namespace tavilune::kit

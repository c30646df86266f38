// What the system's appearance sets in a screen's environment: the colour
// scheme its name best matches ("DarkAqua" dark, anything else light),
// Reduce Motion and Reduce Transparency.
#pragma once

#include "platform/appearance.h"
#include "ui/color.h"
#include "ui/environment.h"

namespace tavilune::ui {

ColorScheme colorSchemeOf(const platform::Appearance& appearance);
void applyAppearance(Environment& env, const platform::Appearance& appearance);
RGBA rgbaOf(const platform::SystemColor& color);

}  // namespace tavilune::ui

/*
 * Turns the platform's appearance and colours into this program's own types: the two conversions
 * build new values, while applying an appearance overwrites three fields of the environment it is
 * given and leaves its other fields alone.
 */
#include "ui/system_appearance.h"

namespace tavilune::ui {

ColorScheme colorSchemeOf(const platform::Appearance& appearance) {
  namespace name = platform::appearanceName;
  return appearance.bestMatch({name::aqua, name::darkAqua}) == name::darkAqua ? ColorScheme::Dark
                                                                               : ColorScheme::Light;
}

void applyAppearance(Environment& env, const platform::Appearance& appearance) {
  env.colorScheme = colorSchemeOf(appearance);
  env.reduceMotion = appearance.reduceMotion;
  env.reduceTransparency = appearance.reduceTransparency;
}

RGBA rgbaOf(const platform::SystemColor& color) {
  return RGBA::unit(color.red, color.green, color.blue, color.alpha);
}

}  // namespace tavilune::ui

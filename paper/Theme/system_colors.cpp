/*
 * Builds a fresh environment from a platform appearance; the theme is not set here but by
 * PaperRoot, from the scheme.
 */
#include "paper/Theme/system_colors.h"

#include "ui/system_appearance.h"

namespace tavilune::paper {

ui::Environment screenEnvironment(const platform::Appearance& appearance) {
  ui::Environment env;
  ui::applyAppearance(env, appearance);
  env.set<SystemColorsKey>(SystemColors{ui::rgbaOf(appearance.accent), ui::rgbaOf(appearance.link),
                                        ui::rgbaOf(appearance.keyboardFocus)});
  return env;
}

}  // namespace tavilune::paper

/*
 * Decides how a glass face is coloured and drawn from its look, the scheme and a few flags.
 * NotifLookShown::shown settles the look and tone for a bar, wearLook writes them into an
 * environment, and drawn, veil, plain and tint then turn the look into a technique and colours.
 */
#include "kit/Interface/glass_look.h"

#include <algorithm>

#include "kit/Interface/tokens.h"

namespace tavilune::kit {

RGBA GlassLook::tone(ColorScheme scheme) {
  return scheme == ColorScheme::Dark ? RGBA(26, 27, 30, 1) : RGBA(255, 255, 255, 1);
}

std::optional<RGBA> GlassLook::veil(ColorScheme scheme) const {
  if (look == Case::held || look == Case::blur) return tone(scheme).withAlpha(strength);
  return std::nullopt;
}

// Opacity swaps a see-through fill for its solid partner, and the strength then no longer matters.
// The wash colour is filled in for the wash case alone: held(0.6) in dark gives 26, 27, 30 at
// alpha 0.6.
GlassLook::Plain GlassLook::plain(bool opaque, ColorScheme scheme) const {
  switch (look) {
    case Case::held:
    case Case::blur:
      return opaque ? Plain{Plain::Case::solid, {}} : Plain{Plain::Case::wash, tone(scheme).withAlpha(strength)};
    case Case::system:
      return opaque ? Plain{Plain::Case::solidFace, {}} : Plain{Plain::Case::face, {}};
    case Case::solid:
      return Plain{Plain::Case::solid, {}};
  }
  return Plain{};
}

// hasGlass counts only for held and system when not opaque. Without it held falls back to blur,
// which can still carry its veil, and system falls back to material.
GlassLook::Drawn GlassLook::drawn(bool opaque, bool hasGlass) const {
  switch (look) {
    case Case::held:
      return opaque ? Drawn::solid : (hasGlass ? Drawn::glass : Drawn::blur);
    case Case::blur:
      return opaque ? Drawn::solid : Drawn::blur;
    case Case::system:
      return opaque ? Drawn::face : (hasGlass ? Drawn::glass : Drawn::material);
    case Case::solid:
      return Drawn::solid;
  }
  return Drawn::solid;
}

std::pair<RGBA, RGBA> GlassLook::solidEnds(ColorScheme scheme) {
  if (scheme == ColorScheme::Dark) return {RGBA(30, 31, 34, 1), RGBA(22, 23, 26, 1)};
  return {RGBA(255, 255, 255, 1), RGBA(243, 243, 245, 1)};
}

// Alpha grows linearly with the level, and level 0 is fully transparent. In dark, looks other than
// system use darkDepthStep: level 1 gives 0.12, and level 9 gives 1.08, capped to 1.
RGBA GlassLook::tint(int level, ColorScheme scheme) const {
  const Tokens& palette = scheme == ColorScheme::Dark ? Tokens::dark() : Tokens::light();
  const double l = static_cast<double>(level);
  const double alpha = scheme == ColorScheme::Dark && look != Case::system
                           ? std::min(l * darkDepthStep, 1.0)
                           : palette.glass.depthStep * l;
  return palette.glass.depthTint.withAlpha(alpha);
}

std::string_view rawValue(GlassMatter matter) {
  switch (matter) {
    case GlassMatter::system: return "system";
    case GlassMatter::material: return "material";
    case GlassMatter::solid: return "solid";
    case GlassMatter::imitation: return "imitation";
  }
  return "system";
}

std::string_view rawValue(NotifLook look) {
  switch (look) {
    case NotifLook::dark: return "dark";
    case NotifLook::light: return "light";
    case NotifLook::darkGlass: return "darkGlass";
    case NotifLook::lightGlass: return "lightGlass";
  }
  return "dark";
}

std::optional<NotifLook> notifLookFromRaw(std::string_view raw) {
  // A new look must be added to this list as well as to rawValue, or its word will not be read
  // back.
  for (NotifLook l : {NotifLook::dark, NotifLook::light, NotifLook::darkGlass, NotifLook::lightGlass})
    if (rawValue(l) == raw) return l;
  return std::nullopt;
}

ColorScheme tone(NotifLook look) {
  return look == NotifLook::dark || look == NotifLook::darkGlass ? ColorScheme::Dark : ColorScheme::Light;
}

GlassLook glass(NotifLook look) {
  return look == NotifLook::dark || look == NotifLook::light ? GlassLook::solid()
                                                             : GlassLook::held(GlassLook::defaultStrength);
}

NotifLookShown NotifLookShown::shown(std::optional<NotifLook> chosen, std::optional<GlassLook> asked) {
  // The asked look comes without a tone, so the scheme of the chosen look is dropped along with
  // its glass.
  if (asked) return {*asked, std::nullopt};
  if (!chosen) return {GlassLook::solid(), std::nullopt};
  // The kit:: prefix is needed because the members glass and tone hide the free functions of the
  // same names here.
  return {kit::glass(*chosen), kit::tone(*chosen)};
}

ui::Node pieces(const ui::Node& content, GlassLook made, std::optional<ColorScheme> tone) {
  return content.environment([made, tone](ui::Environment& env) { wearLook(env, made, tone); });
}

void wearLook(ui::Environment& env, GlassLook made, std::optional<ColorScheme> tone) {
  env.set<GlassLookKey>(made);
  // The matter is written for solid only, so an inherited matter such as imitation survives under
  // the other looks.
  if (made.look == GlassLook::Case::solid) env.set<GlassMatterKey>(GlassMatter::solid);
  if (tone) env.colorScheme = *tone;
}

}  // namespace tavilune::kit

// How glass faces look, which technique draws them, and the bar look the
// person chose, with the pure colour rules every face uses. The look, the
// matter and the backdrop reach every face as inherited view values.
#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "ui/color.h"
#include "ui/environment.h"
#include "ui/image.h"
#include "ui/node.h"

namespace tavilune::kit {

using ui::ColorScheme;
using ui::RGBA;

struct GlassLook {
  enum class Case { held, blur, system, solid };
  Case look = Case::system;
  double strength = 0;  // held and blur only

  static constexpr double defaultStrength = 0.85;
  static constexpr double darkDepthStep = 0.12;

  static GlassLook held(double s) { return {Case::held, s}; }
  static GlassLook blur(double s) { return {Case::blur, s}; }
  static GlassLook system() { return {Case::system, 0}; }
  static GlassLook solid() { return {Case::solid, 0}; }

  // The fill of a plain face.
  struct Plain {
    enum class Case { wash, face, solidFace, solid };
    Case plain = Case::solid;
    RGBA wash;  // wash only
    friend bool operator==(const Plain&, const Plain&) = default;
  };
  // The technique of a glass face.
  enum class Drawn { glass, material, blur, face, solid };

  // The scheme's tone colour, opaque: RGB 26, 27, 30 dark, white light.
  static RGBA tone(ColorScheme scheme);
  // held and blur: the tone at the strength; system and solid: none.
  std::optional<RGBA> veil(ColorScheme scheme) const;
  Plain plain(bool opaque, ColorScheme scheme) const;
  Drawn drawn(bool opaque, bool hasGlass) const;
  // The solid gradient's top and bottom colours.
  static std::pair<RGBA, RGBA> solidEnds(ColorScheme scheme);
  RGBA tint(int level, ColorScheme scheme) const;

  friend bool operator==(const GlassLook&, const GlassLook&) = default;
};

enum class GlassMatter { system, material, solid, imitation };
std::string_view rawValue(GlassMatter matter);

// A picture of what lies behind the window, laid out at `size` at the
// origin of the coordinate space named `space`.
struct GlassBackdrop {
  ui::Image seenThroughGlass;
  ui::Size size;
  static constexpr const char* space = "glassBackdrop";
  friend bool operator==(const GlassBackdrop&, const GlassBackdrop&) = default;
};

enum class NotifLook { dark, light, darkGlass, lightGlass };
std::string_view rawValue(NotifLook look);
// Exact: "darkglass" is no look.
std::optional<NotifLook> notifLookFromRaw(std::string_view raw);
ColorScheme tone(NotifLook look);
GlassLook glass(NotifLook look);

// What is shown for a chosen bar look and an asked one (which wins).
struct NotifLookShown {
  GlassLook glass;
  std::optional<ColorScheme> tone;  // none: follow the system
  friend bool operator==(const NotifLookShown&, const NotifLookShown&) = default;
  static NotifLookShown shown(std::optional<NotifLook> chosen, std::optional<GlassLook> asked);
};

// The system's version, as far as the glass cares.
struct SystemVersion {
  int major = 15;
  int minor = 0;
  friend bool operator==(const SystemVersion&, const SystemVersion&) = default;
  bool atLeast(int maj, int min) const { return major > maj || (major == maj && minor >= min); }
};

// Inherited values.
struct GlassLookKey {
  using Value = GlassLook;
  static Value defaultValue() { return GlassLook::system(); }
};
struct GlassMatterKey {
  using Value = GlassMatter;
  static Value defaultValue() { return GlassMatter::system; }
};
struct GlassBackdropKey {
  using Value = std::optional<GlassBackdrop>;
  static Value defaultValue() { return std::nullopt; }
};
struct SystemVersionKey {
  using Value = SystemVersion;
  static Value defaultValue() { return {}; }
};

// The whole subtree drawn in the look `made` and the tone (none: the scheme
// already in force); the solid look also forces the solid matter.
ui::Node pieces(const ui::Node& content, GlassLook made, std::optional<ColorScheme> tone);
// What `pieces` gives its subtree, given to `env`.
void wearLook(ui::Environment& env, GlassLook made, std::optional<ColorScheme> tone);

}  // namespace tavilune::kit

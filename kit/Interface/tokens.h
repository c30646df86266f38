// Every colour and shadow of the bar, the pile, its cards, key caps and glass
// faces, as one record with a light and a dark palette.
#pragma once

#include <optional>
#include <vector>

#include "kit/Interface/pile_elevation.h"
#include "ui/color.h"
#include "ui/environment.h"
#include "ui/geometry.h"

namespace tavilune::kit {

using ui::RGBA;

// One layer of a drop shadow; blurred with a radius of half `blur`.
struct ShadowLayer {
  double x = 0;
  double y = 0;
  double blur = 0;
  double spread = 0;
  RGBA color;

  ShadowLayer() = default;
  ShadowLayer(double x_, double y_, double blur_, RGBA color_, double spread_ = 0)
      : x(x_), y(y_), blur(blur_), spread(spread_), color(color_) {}
  friend bool operator==(const ShadowLayer&, const ShadowLayer&) = default;
};

// A shadow recipe: the hairline along the shape's edge and the layers.
struct Elevation {
  RGBA line;
  std::vector<ShadowLayer> layers;

  // How far its shadows reach beyond the outline on each side, in whole
  // points: a layer's offset and spread and three standard deviations of its
  // blur, a point more for rounding, and never less than a hairline.
  ui::EdgeInsets reach() const;
  friend bool operator==(const Elevation&, const Elevation&) = default;
};

struct Tokens {
  struct Amber {
    RGBA face, skirt, rim, topLight, innerLine, legend;
    std::vector<ShadowLayer> shadow;
    friend bool operator==(const Amber&, const Amber&) = default;
  };
  struct Ready {
    RGBA line, wash, legend;
    friend bool operator==(const Ready&, const Ready&) = default;
  };
  struct Hollow {
    RGBA line, lip, face, topLight;
    friend bool operator==(const Hollow&, const Hollow&) = default;
  };
  struct Cap {
    RGBA face, skirt, sign, rim, topLight;
    std::vector<ShadowLayer> shadow;
    RGBA pictureLine, pictureLight;
    double sheetOpacity = 1;
    friend bool operator==(const Cap&, const Cap&) = default;
  };
  struct Glass {
    RGBA edgeTop, edgeAround, edgeBottom, solidFace, solidRim, plainFace, wordedFace, depthTint;
    double depthStep = 0;
    // The depth tint at `level`: alpha level × depthStep, not clamped.
    RGBA tint(int level) const;
    friend bool operator==(const Glass&, const Glass&) = default;
  };
  struct Fillet {
    RGBA shade, light;
    friend bool operator==(const Fillet&, const Fillet&) = default;
  };
  struct Switch {
    RGBA on, off, knob;
    friend bool operator==(const Switch&, const Switch&) = default;
  };

  RGBA label, label2, done;
  Amber amber;
  Ready ready;
  Hollow hollow;
  Cap cap, lidCap;
  Glass glass;
  Fillet fillet;
  Switch flowSwitch;
  RGBA progressTrack, progressFill, focusRing, coveredLine, slotLine, hoverTint, hoverLight;
  Elevation notifShadow, nearShadow, farShadow, liftedShadow;

  static const Tokens& light();
  static const Tokens& dark();
  // The dark palette for the dark scheme, the light one for any other.
  static Tokens resolve(ui::ColorScheme scheme);
  // The same palette, not copied: what a view reads once per drawing.
  static const Tokens& of(ui::ColorScheme scheme);
  // The shadow of a piece of the pile at a depth class; none for `none`.
  std::optional<Elevation> elevation(PileElevation elevation) const;

  // Derived values.
  std::vector<ShadowLayer> knobShadow() const;
  RGBA knobLine() const;
  RGBA slotFill() const;
  RGBA fieldFace() const;
  RGBA fieldEdge() const;
  std::vector<ShadowLayer> buttonShadow() const;
  RGBA buttonLight() const;

  friend bool operator==(const Tokens&, const Tokens&) = default;
};

}  // namespace tavilune::kit

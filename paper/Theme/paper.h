// The screens' theme: one value made from the colour scheme, handed down the
// view tree as the environment value `PaperKey`, read by every view that paints.
#pragma once

#include "ui/color.h"
#include "ui/environment.h"

namespace tavilune::paper {

using ui::RGBA;

class Paper {
 public:
  // Any scheme but dark counts as light.
  explicit Paper(ui::ColorScheme scheme) : dark(scheme == ui::ColorScheme::Dark) {}

  bool dark;
  RGBA armedInk = RGBA(28, 27, 25, 1);
  RGBA artGround = RGBA(239, 236, 225, 1);
  RGBA artRim = RGBA::black(0.16);

  // Colours of one view each that still belong to the theme.
  RGBA armedSkirt() const { return dark ? RGBA(194, 140, 14, 1) : RGBA(189, 131, 0, 1); }
  RGBA armedFill() const { return dark ? RGBA(255, 197, 61, 1) : RGBA(245, 180, 0, 1); }
  RGBA capSkirt() const { return dark ? RGBA(38, 37, 35, 1) : RGBA(205, 198, 179, 1); }
  RGBA capFace() const { return dark ? RGBA(74, 72, 67, 1) : RGBA(247, 244, 236, 1); }
  RGBA markFill() const { return dark ? RGBA(244, 241, 232, 1) : RGBA(28, 27, 25, 1); }
  RGBA textSelection() const { return dark ? RGBA(63, 99, 139, 1) : RGBA(180, 213, 254, 1); }

  // The shared palette.
  RGBA ink() const { return dark ? RGBA::white(0.86) : RGBA::black(0.85); }
  RGBA softInk() const { return dark ? RGBA::white(0.62) : RGBA::black(0.60); }
  RGBA faintInk() const { return dark ? RGBA::white(0.25) : RGBA::black(0.26); }
  RGBA ground() const { return dark ? RGBA(30, 30, 30, 1) : RGBA::white(1); }
  RGBA wash() const { return dark ? RGBA::white(0.09) : RGBA::black(0.08); }
  RGBA groupFill() const { return dark ? RGBA::white(0.04) : RGBA::black(0.03); }
  RGBA groupRule() const { return dark ? RGBA::white(0.07) : RGBA::black(0.06); }
  RGBA rowRule() const { return dark ? RGBA::white(0.085) : RGBA::black(0.075); }
  RGBA trackFill() const { return dark ? RGBA::white(0.08) : RGBA::black(0.045); }
  RGBA trackRule() const { return dark ? RGBA::white(0.12) : RGBA::black(0.13); }
  RGBA boxRule() const { return dark ? RGBA::white(0.32) : RGBA::black(0.30); }
  RGBA fieldFace() const { return dark ? RGBA::black(0.27) : RGBA::white(1); }
  RGBA rule() const { return dark ? RGBA::white(0.10) : RGBA::black(0.10); }
  RGBA hairline() const { return dark ? RGBA::white(0.14) : RGBA::black(0.16); }
  RGBA markInk() const { return dark ? RGBA(28, 27, 25, 1) : RGBA::white(1); }
  // Over the platform's keyboard-focus colour.
  RGBA focusRing(const RGBA& keyboardFocus) const { return keyboardFocus.withAlpha(dark ? 0.7 : 0.6); }

  // The traffic-light dots, the same in both schemes.
  static RGBA trafficClose() { return RGBA(255, 95, 87, 1); }
  static RGBA trafficMin() { return RGBA(254, 188, 46, 1); }
  static RGBA trafficZoom() { return RGBA(40, 200, 64, 1); }

  friend bool operator==(const Paper&, const Paper&) = default;
};

// The Paper in force; outside any screen root, the light one.
struct PaperKey {
  using Value = Paper;
  static Value defaultValue() { return Paper(ui::ColorScheme::Light); }
};

inline Paper paperOf(const ui::Environment& env) { return env.get<PaperKey>(); }

}  // namespace tavilune::paper

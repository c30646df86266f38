// The glass face under the bar's capsule, the cards and the chooser pieces:
// a fill chosen from the inherited look, matter, backdrop and accessibility
// setting, with a depth tint, a hairline border and two edge bands.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "kit/Interface/glass_look.h"
#include "kit/Interface/pile_metrics.h"
#include "ui/node.h"

namespace tavilune::kit {

struct GlassSurface {
  ui::Shape shape;
  int level = 0;
  double hairline = PileMetrics::standard().hairline;

  GlassSurface(ui::Shape s, int l) : shape(std::move(s)), level(l) {}

  // The fill decision.
  struct Made {
    enum class Case { imitation, glass, blur, face, material, solid };
    Case fill = Case::solid;
    std::optional<GlassBackdrop> backdrop;  // imitation
    std::optional<RGBA> veil;               // glass (optional), blur
    friend bool operator==(const Made&, const Made&) = default;
  };
  static Made made(const ui::Environment& env);

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const GlassSurface&, const GlassSurface&) = default;
};

// Stands in for the platform's visual-effect view: made once per place in
// the tree, updated on every change; its appearance is assigned only when
// the wanted one differs. Draws a deterministic translucent fill.
struct MaterialBackdrop {
  std::optional<ColorScheme> scheme;

  struct EffectView {
    int material = 13;  // the heads-up window material
    int blending = 0;   // behind the window
    int state = 1;      // stays vivid when the window is inactive
    std::optional<std::string> appearance;
    int appearanceAssignments = 0;
  };
  class Hosted;
  ui::Node node() const;
};

// Neighbouring faces that merge where the platform glass is drawn.
struct GlassGroup {
  ui::Node content;
  // Whether the content goes into the platform's glass-effect container.
  static bool usesContainer(const ui::Environment& env);
  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const GlassGroup& a, const GlassGroup& b) { return a.content.shared() == b.content.shared(); }
};

}  // namespace tavilune::kit

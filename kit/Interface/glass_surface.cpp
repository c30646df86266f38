/*
 * Paints a glass face as a stack of layers: a fill, a depth tint above level 0, a border and two
 * edge bands. GlassSurface::made reads the environment and settles the fill together with the veil
 * or backdrop it needs; body then turns that decision into nodes. Blur and material fills go
 * through a hosted view whose instance keeps its appearance between updates. GlassGroup shares the
 * version check to decide whether its content is grouped.
 */
#include "kit/Interface/glass_surface.h"

#include "kit/Interface/box_shadows.h"
#include "kit/Interface/tokens.h"

namespace tavilune::kit {

using namespace ui;

namespace {

// An environment that sets no version reads as 15.0, so this is false unless 26.0 or later is set.
bool platformGlass(const Environment& env) {
  return env.get<SystemVersionKey>().atLeast(26, 0);
}

// Stand-ins for what this platform has no equivalent of, chosen to read as
// frosted glass in pictures: a translucent fill in the scheme's grey.
RGBA materialTint(ColorScheme scheme) {
  return scheme == ColorScheme::Dark ? RGBA(40, 40, 44, 0.78) : RGBA(236, 236, 240, 0.78);
}
RGBA platformGlassTint(ColorScheme scheme) {
  return scheme == ColorScheme::Dark ? RGBA(40, 40, 44, 0.4) : RGBA(250, 250, 252, 0.45);
}

Node border(const Shape& shape, RGBA color, double width) {
  StrokeStyle style;
  style.width = width;
  return StrokeBorder(shape, color, style);
}

}  // namespace

// Describes the hosted view, while the state lives in the EffectView that make creates. update and
// draw receive that instance as a bare pointer, so their casts hold only while make returns an
// EffectView.
class MaterialBackdrop::Hosted final : public HostedView {
 public:
  explicit Hosted(std::optional<ColorScheme> scheme) : scheme_(scheme) {}
  std::type_index type() const override { return typeid(MaterialBackdrop); }
  std::shared_ptr<void> make() const override { return std::make_shared<EffectView>(); }
  void update(void* instance, const Environment&) const override {
    auto* view = static_cast<EffectView*>(instance);
    // Without a scheme the appearance is left alone; while it is unset, draw follows the
    // environment's scheme.
    if (!scheme_) return;
    const std::string wanted = *scheme_ == ColorScheme::Dark ? "DarkAqua" : "Aqua";
    // An unset appearance compares unequal to any string, so the first update assigns it and later
    // equal ones do not.
    if (view->appearance != wanted) {
      view->appearance = wanted;
      ++view->appearanceAssignments;
    }
  }
  void draw(void* instance, Canvas& canvas, const Rect& frame, const Environment& env) const override {
    const auto* view = static_cast<const EffectView*>(instance);
    ColorScheme scheme = env.colorScheme;
    if (view->appearance) scheme = *view->appearance == "DarkAqua" ? ColorScheme::Dark : ColorScheme::Light;
    canvas.fill(Path::rect(frame), materialTint(scheme), FillRule::NonZero);
  }

 private:
  std::optional<ColorScheme> scheme_;
};

Node MaterialBackdrop::node() const { return HostedNode(std::make_shared<const Hosted>(scheme)); }

GlassSurface::Made GlassSurface::made(const Environment& env) {
  const GlassMatter matter = env.get<GlassMatterKey>();
  const GlassLook look = env.get<GlassLookKey>();
  // Reduced transparency or the solid matter rules out every see-through fill, so this is worked
  // out before the backdrop is considered.
  const bool opaque = env.reduceTransparency || matter == GlassMatter::solid;
  const auto backdrop = env.get<GlassBackdropKey>();
  // This comes before the look is consulted, so a backdrop replaces whatever the look would draw.
  // Imitation without a backdrop goes on with hasGlass false: held becomes blur, and system
  // becomes material.
  if (!opaque && matter == GlassMatter::imitation && backdrop) return {Made::Case::imitation, backdrop, {}};
  const bool hasGlass = matter == GlassMatter::system && platformGlass(env);
  switch (look.drawn(opaque, hasGlass)) {
    case GlassLook::Drawn::glass:
      return {Made::Case::glass, {}, look.veil(env.colorScheme)};
    case GlassLook::Drawn::material:
      return {Made::Case::material, {}, {}};
    case GlassLook::Drawn::blur:
      // drawn returns blur only for held and blur, which both have a veil. The fallback keeps the
      // veil set in any case, as body dereferences it for this fill.
      return {Made::Case::blur, {}, look.veil(env.colorScheme).value_or(RGBA::clear())};
    case GlassLook::Drawn::face:
      return {Made::Case::face, {}, {}};
    case GlassLook::Drawn::solid:
      return {Made::Case::solid, {}, {}};
  }
  return {};
}

// Layers are listed from back to front, so the order of the push_back calls is the order of
// painting.
Node GlassSurface::body(const Environment& env) const {
  const ColorScheme scheme = env.colorScheme;
  const Tokens& palette = scheme == ColorScheme::Dark ? Tokens::dark() : Tokens::light();
  const Made fill = made(env);
  std::vector<Node> layers;
  switch (fill.fill) {
    case Made::Case::imitation: {
      // The lambda below keeps its own copy, since fill is local to this call.
      const GlassBackdrop backdrop = *fill.backdrop;
      layers.push_back(GeometryReader([backdrop](const GeometryProxy& proxy) {
                         // The picture keeps its full size and moves back by the face's own
                         // position: a face at (100, 40) offsets it by (-100, -40) and so shows
                         // the part lying behind it. The outer frame and the clip cut away the
                         // rest.
                         const Rect at = proxy.frameIn(GlassBackdrop::space);
                         return ImageNode(backdrop.seenThroughGlass, true, ContentMode::Stretch)
                             .frame(backdrop.size.width, backdrop.size.height)
                             .offset(-at.minX(), -at.minY())
                             .frame(proxy.size.width, proxy.size.height, Alignment::topLeading());
                       }).clip(shape));
      break;
    }
    case Made::Case::glass:
      if (platformGlass(env)) layers.push_back(Fill(shape, platformGlassTint(scheme)));
      if (fill.veil) layers.push_back(Fill(shape, *fill.veil));
      break;
    case Made::Case::blur:
      // Passing the scheme pins the view's appearance; the material fill below passes none and so
      // leaves it unassigned.
      layers.push_back(MaterialBackdrop{scheme}.node().clip(shape));
      layers.push_back(Fill(shape, *fill.veil));
      break;
    case Made::Case::material:
      layers.push_back(MaterialBackdrop{std::nullopt}.node().clip(shape));
      break;
    case Made::Case::face:
      layers.push_back(Fill(shape, palette.glass.solidFace));
      layers.push_back(border(shape, palette.glass.solidRim, hairline));
      break;
    case Made::Case::solid: {
      const auto [top, bottom] = GlassLook::solidEnds(scheme);
      // The gradient runs straight down the middle, from the top edge to the bottom.
      layers.push_back(Fill(shape, LinearGradient{{{top, 0}, {bottom, 1}}, {0.5, 0}, {0.5, 1}}));
      break;
    }
  }
  // Goes over the fill but under the border and bands, so depth does not discolour the edges.
  if (level > 0) layers.push_back(Fill(shape, env.get<GlassLookKey>().tint(level, scheme)));
  layers.push_back(border(shape, palette.glass.edgeAround, hairline));
  layers.push_back(view(EdgeBand{shape, hairline}).foregroundColor(palette.glass.edgeTop));
  layers.push_back(view(EdgeBand{shape, -hairline}).foregroundColor(palette.glass.edgeBottom));
  // The face is decoration only, so it must not take clicks meant for the content.
  return ZStack(std::move(layers)).allowsHitTesting(false);
}

bool GlassGroup::usesContainer(const Environment& env) {
  const GlassLook look = env.get<GlassLookKey>();
  // held and system are the two looks for which drawn can return glass; blur and solid never do.
  return platformGlass(env) && (look.look == GlassLook::Case::held || look.look == GlassLook::Case::system);
}

Node GlassGroup::body(const Environment& env) const {
  // The container merges neighbouring glass faces; drawn here as one group.
  return usesContainer(env) ? content.compositingGroup().id("glassEffectContainer") : content;
}

}  // namespace tavilune::kit

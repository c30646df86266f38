#include "ui/render.h"

#include <algorithm>
#include <cmath>

#include "base/overloaded.h"
#include "ui/blur.h"
#include "ui/cairo_canvas.h"

namespace tavilune::ui {

namespace {

bool onlyFills(const LaidOut& n);

// A node that only passes its one child on.
bool passesOn(const LaidOut& n) {
  return n.children.size() == 1 &&
         (std::holds_alternative<node::Id>(n.node->kind) || std::holds_alternative<node::Transition>(n.node->kind) ||
          std::holds_alternative<node::Transaction>(n.node->kind));
}

// The fills of an erase that are opaque, in the coordinates it is drawn in:
// the subtree holds only fills, so only offsets and scales move them.
void gatherOpaqueFills(const LaidOut& n, const Affine& t, std::vector<Path>& out) {
  if (const auto* s = std::get_if<node::ShapeView>(&n.node->kind)) {
    const auto* color = s->fill ? std::get_if<RGBA>(&*s->fill) : nullptr;
    if (color && color->alpha >= 1)
      out.push_back(t == Affine::identity() ? s->shape.path(n.frame) : s->shape.path(n.frame).transformed(t));
    return;
  }
  Affine inner = t;
  if (const auto* o = std::get_if<node::Offset>(&n.node->kind)) inner = Affine::translation(o->x, o->y).then(t);
  if (std::holds_alternative<node::ScaleEffect>(n.node->kind)) inner = drawnScale(n).then(t);
  for (const auto& child : n.children) gatherOpaqueFills(child, inner, out);
}

// What a child of a stack erases with, when it is an opaque erase of what
// the stack drew before it: a destination-out blend of fills at full opacity.
const LaidOut* erasingFills(const LaidOut& child) {
  const LaidOut* l = &child;
  while (l->presentedOpacity >= 1 && passesOn(*l)) l = &l->children[0];
  const auto* blend = std::get_if<node::Blend>(&l->node->kind);
  if (!blend || blend->mode != BlendMode::DestinationOut || l->presentedOpacity < 1 || !onlyFills(l->children[0]))
    return nullptr;
  return &l->children[0];
}

void drawChildrenByZ(const LaidOut& n, Canvas& c) {
  // Most nodes are modifiers over one child: nothing to order, nothing after it to cut out.
  if (n.children.size() == 1) return draw(n.children[0], c);
  std::vector<const LaidOut*> order;
  for (const auto& child : n.children) order.push_back(&child);
  // A stacking order counts through the identity, transition and
  // transaction that may wrap it.
  auto z = [](const LaidOut* l) {
    while (passesOn(*l)) l = &l->children[0];
    const auto* zi = std::get_if<node::ZIndex>(&l->node->kind);
    return zi ? zi->value : 0.0;
  };
  const auto byZ = [&z](auto* a, auto* b) { return z(a) < z(b); };
  if (!std::is_sorted(order.begin(), order.end(), byZ)) std::stable_sort(order.begin(), order.end(), byZ);
  // What a later opaque erase cuts out need not be painted before it.
  if (std::none_of(order.begin() + (order.empty() ? 0 : 1), order.end(),
                   [](const LaidOut* l) { return erasingFills(*l) != nullptr; })) {
    for (const auto* child : order) draw(*child, c);
    return;
  }
  std::vector<std::vector<Path>> holes(order.size());
  for (std::size_t i = 1; i < order.size(); ++i)
    if (const LaidOut* fills = erasingFills(*order[i])) gatherOpaqueFills(*fills, Affine::identity(), holes[i]);
  bool knocking = false;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (!holes[i].empty()) {
      if (knocking) c.endKnockout();
      knocking = false;
    } else if (!knocking) {
      std::vector<Path> ahead;
      for (std::size_t j = i + 1; j < order.size(); ++j) ahead.insert(ahead.end(), holes[j].begin(), holes[j].end());
      if (!ahead.empty()) {
        c.beginKnockout(ahead);
        knocking = true;
      }
    }
    draw(*order[i], c);
  }
  if (knocking) c.endKnockout();
}

Rect imageRect(const Rect& frame, Size natural, const node::ImageView& im) {
  if (!im.resizable || natural.width <= 0 || natural.height <= 0) return {frame.x, frame.y, natural.width, natural.height};
  if (im.mode == ContentMode::Stretch) return frame;
  const double sx = frame.width / natural.width, sy = frame.height / natural.height;
  const double s = im.mode == ContentMode::Fit ? std::min(sx, sy) : std::max(sx, sy);
  const Size size{natural.width * s, natural.height * s};
  return {frame.midX() - size.width / 2, frame.midY() - size.height / 2, size.width, size.height};
}

// Where a subtree draws, as far as its frames and outlines tell.
Rect inkBounds(const LaidOut& n) {
  if (const auto* s = std::get_if<node::ShapeView>(&n.node->kind)) {
    const Rect b = s->shape.path(n.frame).bounds();
    const double half = s->strokeColor ? s->stroke.width / 2 + s->stroke.miterLimit : 0;
    return b.inset(-half, -half);
  }
  // A spacer takes room and draws nothing.
  if (std::holds_alternative<node::Spacer>(n.node->kind)) return Rect::null();
  Rect out = n.children.empty() ? n.frame : Rect::null();
  for (const auto& c : n.children) out = out.unionWith(inkBounds(c));
  if (const auto* o = std::get_if<node::Offset>(&n.node->kind)) out = out.offset(o->x, o->y);
  if (std::holds_alternative<node::ScaleEffect>(n.node->kind) && !out.isNull()) {
    const Affine t = drawnScale(n);
    const Point a = t.apply(out.origin()), b = t.apply({out.maxX(), out.maxY()});
    out = Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  if (const auto* b = std::get_if<node::Blur>(&n.node->kind)) {
    const double reach = 3 * blurSigma(b->radius) + 1;
    out = out.inset(-reach, -reach);
  }
  if (const auto* s = std::get_if<node::Shadow>(&n.node->kind)) {
    const double reach = 3 * blurSigma(s->radius) + 1;
    out = out.unionWith(out.offset(s->x, s->y).inset(-reach, -reach));
  }
  return out;
}

// The one colour a subtree paints, when it is a single filled shape.
std::optional<RGBA> solidColor(const LaidOut& n) {
  const auto* s = std::get_if<node::ShapeView>(&n.node->kind);
  if (!s || s->strokeColor || !s->fill || n.presentedOpacity < 1) return std::nullopt;
  if (const auto* color = std::get_if<RGBA>(&*s->fill)) return *color;
  return std::nullopt;
}

// The colour of a leaf that only strokes its outline in one colour at full opacity.
std::optional<RGBA> solidLine(const LaidOut& n) {
  const auto* s = std::get_if<node::ShapeView>(&n.node->kind);
  if (!s || !s->strokeColor || n.presentedOpacity < 1 || !n.children.empty()) return std::nullopt;
  return *s->strokeColor;
}

// Whether a subtree is sure to leave no mark: a fill too faint for eight
// bits a channel, or shadows cast by one (a shadow is tinted by its
// content's alpha). Drawing such a shadow costs groups and blurs for nothing.
bool paintsNothing(const LaidOut& n) {
  if (std::holds_alternative<node::Shadow>(n.node->kind)) return paintsNothing(n.children[0]);
  const auto color = solidColor(n);
  return color && color->alpha < 1.0 / 512;
}

// Whether a subtree draws nothing but fills, each at full opacity: no
// stroke, text, image, drawing function or layer of its own.
bool onlyFills(const LaidOut& n) {
  if (n.presentedOpacity < 1) return false;
  const bool plain = std::visit(
      base::overloaded{[](const node::ShapeView& s) { return !s.strokeColor; },
                       [](const node::Text&) { return false; }, [](const node::ImageView&) { return false; },
                       [](const node::CanvasView&) { return false; }, [](const node::Hosted&) { return false; },
                       [](const node::Opacity&) { return false; }, [](const node::AnimatableOpacity&) { return false; },
                       [](const node::Clip&) { return false; }, [](const node::Mask&) { return false; },
                       [](const node::CompositingGroup&) { return false; }, [](const node::Blend&) { return false; },
                       [](const node::Blur&) { return false; }, [](const node::Shadow&) { return false; },
                       [](const auto&) { return true; }},
      n.node->kind);
  return plain && std::all_of(n.children.begin(), n.children.end(), [](const LaidOut& c) { return onlyFills(c); });
}

// Whether a leaf's ink, with `reach` points around it for glyphs that
// overhang their line boxes, may show through the canvas's clips: a scrolled
// pane's rows far outside its clip are not drawn at all.
bool mayShow(const Canvas& c, const Rect& ink, double reach = 0) {
  const auto visible = c.visibleBounds();
  return !visible || !visible->intersection(ink.inset(-reach, -reach)).isNull();
}

void drawNode(const LaidOut& n, Canvas& c) {
  const Rect& f = n.frame;
  auto layered = [&](const LayerStyle& style, auto&& body) {
    c.beginLayer(style);
    body();
    c.endLayer();
  };
  auto translucent = [&](double opacity) {
    if (!(opacity > 0)) return;
    if (opacity >= 1) return draw(n.children[0], c);
    layered({opacity, BlendMode::Normal, 0, inkBounds(n.children[0])}, [&] { draw(n.children[0], c); });
  };
  std::visit(
      base::overloaded{
          [&](const node::ShapeView& s) {
            if (!mayShow(c, inkBounds(n))) return;
            if (s.strokeColor) {
              const Shape shape = s.inside ? s.shape.inset(s.stroke.width / 2) : s.shape;
              c.stroke(shape.path(f), *s.strokeColor, s.stroke);
            } else {
              c.fill(s.shape.path(f), s.fill.value_or(Paint{n.env.foreground}), s.rule);
            }
          },
          [&](const node::Text& t) {
            if (!mayShow(c, f, 16)) return;
            const double k = n.textScale;
            const bool cut = n.natural * k > f.width + 1e-9;
            // A text with its own line breaks keeps to its line limit even at its natural width.
            const bool breaks = t.lineLimit && std::any_of(t.text.runs.begin(), t.text.runs.end(), [](const TextRun& r) {
                                  return r.text.find('\n') != std::string::npos || r.text.find('\r') != std::string::npos;
                                });
            c.text(k < 1 ? t.text.scaled(k) : t.text, f.origin(), cut ? std::optional<double>(f.width) : std::nullopt,
                   cut || breaks ? t.lineLimit : std::nullopt, n.env.foreground,
                   {t.lineHeight ? std::optional<double>(*t.lineHeight * k) : std::nullopt, t.lineSpacing,
                    static_cast<TextLines::Cut>(t.truncation)});
          },
          [&](const node::ImageView& im) {
            if (!mayShow(c, imageRect(f, im.image.size(), im))) return;
            c.image(im.image, imageRect(f, im.image.size(), im), n.env.foreground);
          },
          [&](const node::CanvasView& cv) {
            c.save();
            c.concat(Affine::translation(f.x, f.y));
            cv.draw(c, f.size(), n.env);
            c.restore();
          },
          [&](const node::Hosted& h) {
            if (n.hosted) {
              h.view->draw(n.hosted.get(), c, f, n.env);
            } else {
              auto instance = h.view->make();
              h.view->update(instance.get(), n.env);
              h.view->draw(instance.get(), c, f, n.env);
            }
          },
          [&](const node::Offset& o) {
            c.save();
            c.concat(Affine::translation(o.x, o.y));
            draw(n.children[0], c);
            c.restore();
          },
          [&](const node::ScaleEffect&) {
            c.save();
            c.concat(drawnScale(n));
            draw(n.children[0], c);
            c.restore();
          },
          [&](const node::Opacity& o) { translucent(o.value); },
          [&](const node::AnimatableOpacity& a) { translucent(a.opacity ? a.opacity(a.value) : 1); },
          [&](const node::Clip& cl) {
            c.save();
            c.clip(cl.shape.path(f), FillRule::NonZero);
            draw(n.children[0], c);
            c.restore();
          },
          [&](const node::Mask&) {
            // Nothing shows outside the content nor outside the mask's ink, so
            // the layer reaches no further than where both are.
            const Rect shows = inkBounds(n.children[0]).intersection(inkBounds(n.children[1]));
            if (shows.isNull()) return;
            c.beginLayer({1, BlendMode::Normal, 0, shows});
            draw(n.children[0], c);
            c.beginMask();
            draw(n.children[1], c);
            c.endLayer();
          },
          [&](const node::CompositingGroup&) {
            layered({1, BlendMode::Normal, 0, inkBounds(n.children[0]), std::nullopt, onlyFills(n.children[0])},
                    [&] { draw(n.children[0], c); });
          },
          [&](const node::Blend& b) {
            layered({1, b.mode, 0, inkBounds(n.children[0]), std::nullopt, onlyFills(n.children[0])},
                    [&] { draw(n.children[0], c); });
          },
          [&](const node::Blur& b) {
            const LaidOut& child = n.children[0];
            const auto color = solidColor(child);
            if (color && b.radius > 0) {
              // One shape of one colour: the canvas may have blurred it before.
              const auto& shape = std::get<node::ShapeView>(child.node->kind);
              const Rect ink = inkBounds(child);
              if (!mayShow(c, ink)) return;
              c.blurredFill(shape.shape.path(child.frame), shape.rule, *color, b.radius, ink);
              return;
            }
            if (const auto line = solidLine(child); line && b.radius > 0) {
              // One line of one colour: the same, for its stroke.
              const auto& shape = std::get<node::ShapeView>(child.node->kind);
              const Rect ink = inkBounds(child);
              if (!mayShow(c, ink)) return;
              const Shape stroked = shape.inside ? shape.shape.inset(shape.stroke.width / 2) : shape.shape;
              c.blurredStroke(stroked.path(child.frame), *line, shape.stroke, b.radius, ink);
              return;
            }
            layered({1, BlendMode::Normal, b.radius, inkBounds(child), color}, [&] { draw(child, c); });
          },
          [&](const node::Shadow& s) {
            if (paintsNothing(n)) return;
            const Rect ink = inkBounds(n.children[0]);
            c.beginShadow({s.color, s.radius, {s.x, s.y}, ink.isNull() ? std::nullopt : std::optional<Rect>(ink)});
            draw(n.children[0], c);
            c.endShadow();
          },
          [&](const node::Background&) {
            draw(n.children[1], c);
            draw(n.children[0], c);
          },
          [&](const node::Overlay&) {
            draw(n.children[0], c);
            draw(n.children[1], c);
          },
          [&](const auto&) { drawChildrenByZ(n, c); }},
      n.node->kind);
}

}  // namespace

void draw(const LaidOut& n, Canvas& c) {
  if (n.presentedOpacity <= 0) return;
  if (n.presentedOpacity < 1) {
    c.beginLayer({n.presentedOpacity});
    drawNode(n, c);
    c.endLayer();
    return;
  }
  drawNode(n, c);
}

std::vector<std::uint8_t> renderPng(const Node& root, const Environment& env, Size size,
                                    double scale, const TextMeasurer& measurer) {
  CairoCanvas canvas(size, scale);
  draw(layout(root, env, size, measurer), canvas);
  return canvas.pngBytes();
}

}  // namespace tavilune::ui

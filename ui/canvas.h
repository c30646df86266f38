// What views draw on: an interface with a Cairo backend (pictures) and a
// recording backend (structural tests).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/color.h"
#include "ui/path.h"
#include "ui/text.h"

namespace tavilune::ui {

class Image;

enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };
enum class BlendMode { Normal, DestinationOut };

struct StrokeStyle {
  // A plain line of `width`: butt caps, miter joins, no dash.
  static StrokeStyle ofWidth(double w) {
    StrokeStyle s;
    s.width = w;
    return s;
  }
  double width = 1;
  LineCap cap = LineCap::Butt;
  LineJoin join = LineJoin::Miter;
  double miterLimit = 10;
  std::vector<double> dash;
  friend bool operator==(const StrokeStyle&, const StrokeStyle&) = default;
};

// How the lines of a text are stacked: each `height` tall when given (the
// glyphs centred in it), else the font's own line, with `spacing` between.
struct TextLines {
  enum class Cut { Tail, Middle, Head };
  std::optional<double> height;
  double spacing = 0;
  Cut cut = Cut::Tail;  // where a text cut at its line limit loses its middle
  bool isPlain() const { return !height && spacing == 0; }
  friend bool operator==(const TextLines&, const TextLines&) = default;
};

// How a layer is composited onto what lies below it when it ends.
struct LayerStyle {
  LayerStyle(double o = 1, BlendMode b = BlendMode::Normal, double blur = 0, std::optional<Rect> in = std::nullopt,
             std::optional<RGBA> coverage = std::nullopt, bool fills = false)
      : opacity(o), blend(b), blurRadius(blur), bounds(in), coverageOf(coverage), fillsOnly(fills) {}
  double opacity = 1;
  BlendMode blend = BlendMode::Normal;
  double blurRadius = 0;  // points; see blur.h for the one radius rule
  // Where the content lies, when known: the layer is limited to it, grown
  // by the blur's reach, so a small blurred shape costs a small picture.
  std::optional<Rect> bounds;
  // The layer is one colour: only its coverage is kept (a byte a pixel, a
  // quarter of the work of a blur) and this colour's red, green and blue
  // paint it when it is composited.
  std::optional<RGBA> coverageOf;
  // Nothing but fills is drawn in it (no stroke, text, image or layer). At
  // full opacity and unblurred, fills painted one by one through the blend
  // give the picture a group would: both normal and destination-out
  // compositing are associative.
  bool fillsOnly = false;
  friend bool operator==(const LayerStyle&, const LayerStyle&) = default;
};

// A shadow cast by what is drawn between beginShadow and endShadow: its
// alpha tinted `color`, blurred by `radius`, moved by `offset`, behind it.
struct ShadowStyle {
  RGBA color;
  double radius = 0;
  Point offset;
  std::optional<Rect> bounds;  // where the content lies, when known
  friend bool operator==(const ShadowStyle&, const ShadowStyle&) = default;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void save() = 0;
  virtual void restore() = 0;
  virtual void concat(const Affine& transform) = 0;
  virtual void clip(const Path& path, FillRule rule) = 0;
  // What the clips and the surface still let through, in the current
  // coordinates; none when anything may show. Drawing wholly outside it
  // changes nothing, so it may be skipped.
  virtual std::optional<Rect> visibleBounds() const { return std::nullopt; }

  virtual void fill(const Path& path, const Paint& paint, FillRule rule) = 0;
  virtual void stroke(const Path& path, const RGBA& color, const StrokeStyle& style) = 0;
  // Text laid out from `origin` (the top-left of its first line box); lines
  // limited to `width` when given, cut with "…" past `lineLimit` lines.
  virtual void text(const AttributedText& text, Point origin, std::optional<double> width,
                    std::optional<int> lineLimit, const RGBA& foreground,
                    const TextLines& lines) = 0;
  // Drawn stretched into `dest`; a template image draws its shape in `tint`.
  virtual void image(const Image& image, const Rect& dest, const RGBA& tint) = 0;

  // Layers: everything drawn between begin and end is composited as one
  // picture with the style. A mask begun inside a layer ends the layer's
  // content; what is drawn after it is the mask, whose opacity keeps the content.
  virtual void beginLayer(const LayerStyle& style) = 0;
  virtual void beginMask() = 0;
  virtual void endLayer() = 0;

  // One filled outline of one colour, blurred: the same as a coverage layer
  // (`coverageOf` the colour, limited to `bounds`) holding just that fill. A
  // backend may paint a blur it made before for the same outline.
  virtual void blurredFill(const Path& path, FillRule rule, const RGBA& color, double radius, const Rect& bounds) {
    beginLayer({1, BlendMode::Normal, radius, bounds, color});
    fill(path, color, rule);
    endLayer();
  }
  // The same for one stroked outline of one colour.
  virtual void blurredStroke(const Path& path, const RGBA& color, const StrokeStyle& style, double radius,
                             const Rect& bounds) {
    beginLayer({1, BlendMode::Normal, radius, bounds, color});
    stroke(path, color, style);
    endLayer();
  }

  // Until the matching endKnockout, what is drawn here will be erased
  // afterwards, in this same picture and under the same clips, by opaque
  // destination-out fills of `holes` (in the current coordinates): the
  // pixels they cover whole end clear whatever is painted there first, so a
  // backend may leave those out of what it paints in between.
  virtual void beginKnockout([[maybe_unused]] const std::vector<Path>& holes) {}
  virtual void endKnockout() {}

  // The content is drawn once and composited twice: as its shadow, then itself.
  virtual void beginShadow(const ShadowStyle& style) = 0;
  virtual void endShadow() = 0;

  // A drawing that paints only inside `bounds`, in normal blending, and
  // depends on nothing but `key`: a backend may paint a picture of it made
  // before at the same size, scale and place within a device pixel. Painted
  // as one picture, it gives what its fills give one by one wherever the
  // clips around it cover whole pixels.
  virtual void keptDrawing([[maybe_unused]] const std::string& key, [[maybe_unused]] const Rect& bounds,
                           const std::function<void(Canvas&)>& drawing) {
    drawing(*this);
  }
};

}  // namespace tavilune::ui

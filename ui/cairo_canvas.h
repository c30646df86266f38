// The Cairo backend: an ARGB picture at 1× or 2×, written out as PNG.
#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <array>
#include <functional>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/blurred_coverages.h"
#include "ui/canvas.h"
#include "ui/drawn_area.h"
#include "ui/fresh_pages.h"
#include "ui/canvas_text.h"

namespace tavilune::ui {

// A Cairo picture encoded as PNG bytes.
std::vector<std::uint8_t> pngBytesOf(cairo_surface_t* surface);

class CairoCanvas final : public Canvas {
 public:
  // A transparent picture of `size` points at `scale` pixels per point. Its
  // text is laid out on `text`, shared with canvases drawn before it, or on
  // its own without one.
  CairoCanvas(Size size, double scale, std::shared_ptr<CanvasText> text = nullptr);
  // A band of rows of a picture too large to hold at once.
  struct Rows {
    int first = 0;
    int count = 0;
  };
  // `rows` of the picture the constructor above makes, their pixels those
  // that picture has there: the drawing sees the whole picture (its clips,
  // layers and blurs reach past the band as they would), only the band's
  // pixels are held. Row 0 of this picture is row `rows.first` of that one.
  CairoCanvas(Size size, double scale, Rows rows, std::shared_ptr<CanvasText> text = nullptr);
  // Rows of the bands a picture too large to hold is drawn in: 2880 pixels
  // wide, under 0.4 MB each.
  static constexpr int kBandRows = 32;
  // The rows to draw for a band of `rows` of a picture `wholeRows` high: a
  // row more on each side, within the picture. Where a clip's outline is
  // cut at a surface's first or last row, Cairo's rasterizer can round the
  // edge pixels of that row otherwise than over the whole outline; the rows
  // within are the whole picture's.
  static Rows withSeams(Rows rows, int wholeRows);
  // Rows a picture of `points` is high at `scale`, as a canvas makes it.
  static int pixelsFor(double points, double scale);
  ~CairoCanvas() override;
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;

  // While one lives, canvases on its thread draw no text: drawings made
  // ahead on a thread that must not take the fonts keep what lies under
  // their words (a card's face, its cap) and leave the words to the frame.
  // A kept drawing is then drawn in place and not kept, so no picture
  // without its words is ever found under a drawing's key.
  class WithoutText {
   public:
    WithoutText();
    ~WithoutText();
    WithoutText(const WithoutText&) = delete;
    WithoutText& operator=(const WithoutText&) = delete;
  };
  // While one lives, the outermost kept drawing on its thread that is not in
  // the store yet is drawn only in its next band of `rows` device rows, into
  // a picture held aside, and is kept once its last band is drawn: a first
  // drawing spread over a few turns, one band a turn, with the pixels it
  // has drawn whole. Until then it paints nothing. A thread holds one such
  // picture; a drawing of another key starts over in its place.
  class KeptInBands {
   public:
    explicit KeptInBands(int rows);
    ~KeptInBands();
    KeptInBands(const KeptInBands&) = delete;
    KeptInBands& operator=(const KeptInBands&) = delete;
    // Whether a drawing under it has bands still to draw.
    bool leftUnfinished() const;
    // Lets go of this thread's picture held aside, which no drawing will finish.
    static void letGoOfUnfinished();
  };

  void save() override;
  void restore() override;
  void concat(const Affine& transform) override;
  void clip(const Path& path, FillRule rule) override;
  std::optional<Rect> visibleBounds() const override;
  void fill(const Path& path, const Paint& paint, FillRule rule) override;
  void stroke(const Path& path, const RGBA& color, const StrokeStyle& style) override;
  void text(const AttributedText& text, Point origin, std::optional<double> width,
            std::optional<int> lineLimit, const RGBA& foreground,
            const TextLines& lines) override;
  void image(const Image& image, const Rect& dest, const RGBA& tint) override;
  void beginLayer(const LayerStyle& style) override;
  void beginMask() override;
  void endLayer() override;
  void blurredFill(const Path& path, FillRule rule, const RGBA& color, double radius, const Rect& bounds) override;
  void blurredStroke(const Path& path, const RGBA& color, const StrokeStyle& style, double radius,
                     const Rect& bounds) override;
  void beginKnockout(const std::vector<Path>& holes) override;
  void endKnockout() override;
  void beginShadow(const ShadowStyle& style) override;
  void endShadow() override;
  // Paints the picture kept for the drawing (`kept_drawing.h`), made now if missing.
  void keptDrawing(const std::string& key, const Rect& bounds, const std::function<void(Canvas&)>& drawing) override;

  // Makes the whole picture transparent again, to draw the next frame into
  // it: only what was drawn since the last clear is cleared, and only as
  // the next frame reaches it or the picture is read.
  void clear();
  // Makes one box of device pixels transparent, to draw it again.
  void clear(const PixelBox& box);
  // Lets drawing through only inside boxes of device pixels, until the
  // matching restore: their edges fall on whole pixels, so what is drawn
  // inside them is what a drawing without them gives there.
  void clipToPixels(const std::vector<PixelBox>& boxes);
  // Where a text drawn with these arguments puts its glyphs' ink, in the
  // picture's own coordinates.
  Rect textInk(const AttributedText& text, Point origin, std::optional<double> width, std::optional<int> lineLimit,
               const RGBA& foreground, const TextLines& lines) const;

  double scale() const { return scale_; }
  int pixelWidth() const;
  int pixelHeight() const;
  // Un-premultiplied colour of one pixel, in pixel coordinates.
  RGBA pixel(int x, int y) const;
  // The picture, with what the last frame left and this one did not draw
  // over cleared first.
  cairo_surface_t* surface() const {
    drawn_.settle();
    return surface_;
  }
  bool writePng(const std::string& path) const;
  std::vector<std::uint8_t> pngBytes() const;

 private:
  // Whether a `WithoutText` is open on this thread.
  static bool drawsNoText();
  // Draws its blurred fills and outlines through the canvas's own state.
  friend class BlurredCoverages;

  struct Layer {
    LayerStyle style;
    cairo_pattern_t* content = nullptr;  // set once a mask begins
    bool limited = false;                // a clip to the bounds was saved
    // A wide blur drawn straight into a shrunk picture of the bounds.
    cairo_surface_t* shrunk = nullptr;
    std::size_t clipBase = 0;  // the clips of the context drawn over
    int factor = 1;
    double deviceX = 0, deviceY = 0;
    // Drawn straight onto a picture that was transparent when it began: the
    // same pixels as a group composited there, with none of its cost.
    bool straight = false;
    // Its group is made when its second drawing arrives; a layer that ends
    // holding one fill paints that fill through its blend and opacity.
    bool deferred = false;
    bool grouped = false;
    // Fills alone at full opacity: painted straight through the blend.
    bool through = false;
  };
  // The one fill a deferred layer holds, as it was asked for.
  struct PendingFill {
    Path path;
    Paint paint;
    FillRule rule;
    cairo_matrix_t matrix;
  };
  std::optional<PendingFill> pending_;
  // Whether the picture drawn into now is still wholly transparent.
  bool blank_ = true;
  // Makes the group of the innermost layer if it is still deferred, with
  // the fill it holds, before anything else is drawn into it.
  void groupDeferred();
  // Turns a straight layer into a group of what it drew, leaving the
  // picture below transparent again, when a mask follows it.
  void groupStraight();
  // Each line of a text laid out from `origin` in its line boxes: where it
  // starts (its baseline's left end) and its ink.
  using LineVisit = std::function<void(PangoLayoutLine* line, Point start, const Rect& ink)>;
  static void forEachLine(PangoLayout* layout, Point origin, const TextLines& lines, const LineVisit& visit);
  PangoLayout* layoutOf(const AttributedText& text, std::optional<double> width, std::optional<int> lineLimit,
                        const RGBA& foreground, const TextLines& lines) const;
  void fillNow(const Path& path, const Paint& paint, FillRule rule, double opacity = 1);
  // Whether a fill erases with an opaque colour (destination-out). Cairo
  // blends such a fill span by span through Pixman's general path, a
  // scanline at a time at a high fixed cost each.
  bool erasesWholly(double alpha) const;
  // Such a fill made in two passes with the same pixels: the outline's
  // coverage alone, then the colour blended through it in one go.
  void fillThroughCoverage(const Path& path, FillRule rule, const RGBA& color);
  // Whether a coverage over the device box `box`, painted as a mask under
  // the clips, gives the pixels the outline drawn there gives: every clip an
  // upright rectangle on whole pixels or holding the whole box, and the box
  // small enough to keep.
  bool keepsOutlineIn(double x0, double y0, double x1, double y1) const;
  // A line of a translucent colour, over a picture something is drawn in,
  // painted from its kept coverage (`OutlineCoverage`); false where Cairo's
  // own stroke could give other pixels (an opaque colour, like an empty
  // picture, takes Cairo's own interpolating path, with its own rounding).
  bool strokeFromKept(const Path& path, const RGBA& color, const StrokeStyle& style, double reach);
  std::vector<ShadowStyle> shadows_;
  // The whole device pixels an erase to come clears, begun at a depth of
  // layers and shadows.
  struct Knockout {
    std::vector<PixelBox> boxes;
    std::size_t layers = 0, shadows = 0;
  };
  std::vector<Knockout> knockouts_;
  // Those of them a paint now may leave out: not through a blur, a shrunk
  // picture or a shadow begun since, which carry a pixel's paint to others.
  std::vector<PixelBox> knockedOut() const;
  // The whole pixels every clip lets through wholly; none unless each is
  // an upright rectangle.
  std::optional<PixelBox> wholeClipPixels() const;
  // A box in device pixels, its corners unrounded.
  struct DeviceBox {
    double x0, y0, x1, y1;
  };
  DeviceBox blurReachOnDevice(const LayerStyle& style) const;
  // Whether drawing goes into a shrunk layer, whose device space is its own.
  bool inShrunkLayer() const;
  // A box in the current coordinates, as an upright box on the device.
  DeviceBox onDevice(const Rect& r) const;
  // What the clips let through, in device pixels.
  DeviceBox clipOnDevice() const;
  // The same within the whole picture, past a band's rows: what a layer's
  // picture covers and what drawing counts as visible, so a band draws what
  // the whole picture draws.
  DeviceBox clipOnWhole() const;
  // Whether drawing goes straight into a band's own rows, not a layer's.
  bool onBandItself() const;
  // Whether this is a band and drawing is in its device space (not a
  // shrunk layer's): clips are then taken over the whole picture.
  bool inBandSpace() const;
  // The device rows whose pixels can still reach the band's own: a layer's
  // picture covers only these, as what it holds past them lands outside the
  // band. Unbounded on a whole picture.
  struct ReachingRows {
    double top, bottom;
  };
  ReachingRows reaching_{-kInfinity, kInfinity};
  // Rows a layer's own blur carries a pixel's paint across, with one to
  // spare; unbounded where its picture is kept whole for other frames.
  double reachOf(const LayerStyle& style) const;
  // Rows a shadow's content carries paint across: its offset, then the
  // blur of the layer the shadow is drawn in.
  double shadowReach(const ShadowStyle& style) const;
  // The whole picture in device pixels: for a band, beyond its own rows.
  DeviceBox wholeOnDevice() const {
    return {0, static_cast<double>(-firstRow_), static_cast<double>(pixelWidth()),
            static_cast<double>(wholeRows_ - firstRow_)};
  }
  // Counts a box as drawn when it is drawn into the picture itself rather
  // than a layer's, as far as the clips let it: in device pixels, then in
  // the current coordinates grown by `pad` device pixels, then as where a
  // picture painted through `pattern` may land.
  void touchDevice(DeviceBox box);
  void touchUser(const Rect& box, double pad);
  void touchPicture(cairo_pattern_t* pattern);
  // Paints `picture`, the source, at `at` in whole device pixels: as a
  // copy where nothing was drawn yet this frame (what the last frame left
  // there needs no clearing), over what was elsewhere, not at all where the
  // last frame copied it whole and nothing reached it since; the same
  // pixels as painting it over all. False, painting nothing, where the
  // clips are not whole-pixel boxes or it is not painted straight onto the
  // picture.
  bool paintAsCopy(cairo_surface_t* picture, const cairo_rectangle_int_t& at);
  // Far past any picture, yet within an int after adding a picture's size:
  // the farthest place a picture is copied to.
  static constexpr double kMostCopyOffset = 1 << 28;
  bool beginShrunkLayer(const LayerStyle& style);
  void endShrunkLayer(const Layer& layer);
  // Paints a finished layer's picture with its opacity, or, for a coverage
  // layer, its colour through the picture.
  void composite(cairo_pattern_t* picture, const LayerStyle& style);
  void addPath(const Path& path);
  static void addPath(cairo_t* cr, const Path& path);

  // A clip as given, to draw it again into a group's own context.
  struct Clip {
    Path path;
    FillRule rule;
    cairo_matrix_t matrix;
    bool bounding = false;  // a layer's limit, wider than what it holds
  };
  static void applyClip(cairo_t* cr, const Clip& clip);
  // Layers are drawn into pictures from the pool, not Cairo's own groups:
  // a group gets a context of its own over the clip's extent, with the same
  // clips and transform, and comes back as a pattern placed where it was.
  // Its picture covers the rows reaching the band's, grown by `reach`:
  // what is drawn through it moves paint that far.
  void pushGroup(cairo_content_t content, double reach);
  cairo_pattern_t* popGroup();
  struct Context {
    cairo_t* parent;
    cairo_surface_t* group;  // owned; none for a shrunk layer
    bool parentBlank;
    ReachingRows parentReaching;
  };

  double scale_;
  int firstRow_ = 0;
  int wholeRows_ = 0;
  cairo_surface_t* surface_;
  mutable DrawnArea drawn_;
  FreshPages fresh_;
  cairo_t* cr_;
  std::shared_ptr<CanvasText> text_;
  std::vector<Layer> layers_;
  std::vector<Context> contexts_;
  std::vector<Clip> clips_;
  std::vector<std::size_t> saves_;  // clips_'s size at each save
  std::size_t clipBase_ = 0;        // the first clip of the current device space
  BlurredCoverages coverages_{*this};
};

}  // namespace tavilune::ui

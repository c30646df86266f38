// A canvas that paints nothing and writes down a `DrawingRecord`: each
// drawing at the top (a layer or a shadow with everything in it counts as
// one) with the device pixels it may touch, for finding what changed between
// two pictures of the same window.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/canvas.h"
#include "ui/drawing_record.h"

namespace tavilune::ui {

class CairoCanvas;

class DrawingRecorder final : public Canvas {
 public:
  // Records what would be drawn on `picture` (its size and scale), whose
  // text layouts tell where a text's glyphs reach, into `spare` emptied: a
  // record done with lends its memory to the next.
  explicit DrawingRecorder(const CairoCanvas& picture, DrawingRecord spare = {});

  void save() override;
  void restore() override;
  void concat(const Affine& transform) override;
  void clip(const Path& path, FillRule rule) override;
  std::optional<Rect> visibleBounds() const override;
  void fill(const Path& path, const Paint& paint, FillRule rule) override;
  void stroke(const Path& path, const RGBA& color, const StrokeStyle& style) override;
  void text(const AttributedText& text, Point origin, std::optional<double> width, std::optional<int> lineLimit,
            const RGBA& foreground, const TextLines& lines) override;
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
  void keptDrawing(const std::string& key, const Rect& bounds, const std::function<void(Canvas&)>& drawing) override;

  DrawingRecord take();

 private:
  // A box in device pixels, its edges unrounded.
  struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return !(x1 > x0 && y1 > y0); }
    Box meet(const Box& o) const;
    Box join(const Box& o) const;
    Box grown(double by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
  };
  struct Group {
    Box box{kEmpty};    // what its content touches so far
    bool whole = false;
    Box limit{};        // where its picture is allowed to reach
    double reach = 0;   // device pixels its blur spreads its content
    std::optional<Point> shadowOffset;  // device pixels, for a shadow
  };
  struct Saved {
    Affine transform;
    std::size_t clips;
  };
  static constexpr Box kEmpty{0, 0, 0, 0};

  Box onDevice(const Rect& r) const;
  Box clipBox() const { return clipBoxes_.empty() ? bounds_ : clipBoxes_.back(); }
  double deviceLength(double points) const;
  double blurReach(double radius) const;
  // Starts a drawing: its state (transform and clips), then its own bytes.
  void begin(char tag);
  // Ends one: at the top it becomes an item; inside a group it widens it.
  void end(Box box, bool whole);
  void write(const Path& path);
  void write(const Paint& paint);
  void write(const RGBA& color);
  void write(const StrokeStyle& style);
  void write(const std::string& s);
  void write(const Rect& r);
  void write(double v);

  const CairoCanvas& measurer_;
  double scale_;
  Box bounds_;  // the picture's
  Affine transform_;
  std::vector<Saved> saved_;
  std::vector<Box> clipBoxes_;
  std::vector<std::size_t> clipEnds_;  // where each clip's bytes end
  std::string clipBytes_;
  std::vector<Group> groups_;
  std::size_t itemBegin_ = 0, imagesBegin_ = 0;
  DrawingRecord record_;
};

}  // namespace tavilune::ui

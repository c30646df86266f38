// A canvas that keeps what was drawn, in device coordinates, for tests that
// check the structure of a drawing rather than its pixels.
#pragma once

#include <string>
#include <vector>

#include "ui/canvas.h"

namespace tavilune::ui {

class RecordingCanvas final : public Canvas {
 public:
  enum class Op { Clip, Fill, Stroke, Text, Image, BeginLayer, BeginMask, EndLayer, BeginShadow, EndShadow };
  struct Entry {
    Op op = Op::Fill;
    Path path;        // Clip, Fill, Stroke: the outline after the transform
    Rect bounds;      // the outline's or image's bounds after the transform
    Paint paint;      // Fill
    RGBA color;       // Stroke; Text and Image: the foreground or tint
    StrokeStyle stroke;
    FillRule rule = FillRule::NonZero;
    std::string text;  // Text: the plain string
    TextLines lines;   // Text
    std::optional<double> width;  // Text: the width it is cut at
    AttributedText attributed;
    LayerStyle layer;  // BeginLayer
    ShadowStyle shadow;  // BeginShadow
    bool isTemplate = false;
  };

  void save() override;
  void restore() override;
  void concat(const Affine& transform) override;
  void clip(const Path& path, FillRule rule) override;
  void fill(const Path& path, const Paint& paint, FillRule rule) override;
  void stroke(const Path& path, const RGBA& color, const StrokeStyle& style) override;
  void text(const AttributedText& text, Point origin, std::optional<double> width,
            std::optional<int> lineLimit, const RGBA& foreground,
            const TextLines& lines) override;
  void image(const Image& image, const Rect& dest, const RGBA& tint) override;
  void beginLayer(const LayerStyle& style) override;
  void beginMask() override;
  void endLayer() override;
  void beginShadow(const ShadowStyle& style) override;
  void endShadow() override;

  const std::vector<Entry>& entries() const { return entries_; }
  std::vector<Entry> entries(Op op) const;

 private:
  Affine transform_;
  std::vector<Affine> saved_;
  std::vector<Entry> entries_;
};

}  // namespace tavilune::ui

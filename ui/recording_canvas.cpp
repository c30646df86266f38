/*
 * Turns each drawing call into an entry appended to one list, so the list's order is the drawing
 * order. Outlines, image boxes and text origins pass through the current transform as they are
 * recorded, so later transform changes leave earlier entries alone. Saving and restoring touch
 * only that transform and add no entry.
 */
#include "ui/recording_canvas.h"

#include "ui/image.h"

namespace tavilune::ui {

void RecordingCanvas::save() { saved_.push_back(transform_); }

void RecordingCanvas::restore() {
  // An unmatched restore is ignored, as `back()` on an empty vector is undefined.
  if (saved_.empty()) return;
  transform_ = saved_.back();
  saved_.pop_back();
}

// The newest transform applies first: after a translation by 20, a scale of 2 takes x = 5 to 10,
// then 30.
void RecordingCanvas::concat(const Affine& t) { transform_ = t.then(transform_); }

void RecordingCanvas::clip(const Path& path, FillRule rule) {
  Entry e;
  e.op = Op::Clip;
  e.path = path.transformed(transform_);
  e.bounds = e.path.bounds();
  e.rule = rule;
  entries_.push_back(std::move(e));
}

void RecordingCanvas::fill(const Path& path, const Paint& paint, FillRule rule) {
  Entry e;
  e.op = Op::Fill;
  e.path = path.transformed(transform_);
  e.bounds = e.path.bounds();
  e.paint = paint;
  e.rule = rule;
  entries_.push_back(std::move(e));
}

void RecordingCanvas::stroke(const Path& path, const RGBA& color, const StrokeStyle& style) {
  Entry e;
  e.op = Op::Stroke;
  e.path = path.transformed(transform_);
  // Bounds of the bare outline; the line's width is not added.
  e.bounds = e.path.bounds();
  e.color = color;
  e.stroke = style;
  entries_.push_back(std::move(e));
}

void RecordingCanvas::text(const AttributedText& text, Point origin, std::optional<double> width,
                           std::optional<int>, const RGBA& foreground, const TextLines& lines) {
  Entry e;
  e.lines = lines;
  // Kept in the caller's units: under a scale of 2, 50 stays 50.
  e.width = width;
  e.op = Op::Text;
  const Point p = transform_.apply(origin);
  e.bounds = {p.x, p.y, 0, 0};
  e.text = text.plain();
  e.attributed = text;
  e.color = foreground;
  entries_.push_back(std::move(e));
}

void RecordingCanvas::image(const Image& image, const Rect& dest, const RGBA& tint) {
  Entry e;
  e.op = Op::Image;
  e.bounds = Path::rect(dest).transformed(transform_).bounds();
  e.color = tint;
  e.isTemplate = image.isTemplate();
  entries_.push_back(std::move(e));
}

void RecordingCanvas::beginLayer(const LayerStyle& style) {
  Entry e;
  e.op = Op::BeginLayer;
  // Stored as passed, so bounds inside the style stay untransformed.
  e.layer = style;
  entries_.push_back(std::move(e));
}

void RecordingCanvas::beginMask() {
  Entry e;
  e.op = Op::BeginMask;
  entries_.push_back(std::move(e));
}

void RecordingCanvas::endLayer() {
  Entry e;
  e.op = Op::EndLayer;
  entries_.push_back(std::move(e));
}

void RecordingCanvas::beginShadow(const ShadowStyle& style) {
  Entry e;
  e.op = Op::BeginShadow;
  e.shadow = style;
  entries_.push_back(std::move(e));
}

void RecordingCanvas::endShadow() {
  Entry e;
  e.op = Op::EndShadow;
  entries_.push_back(std::move(e));
}

// Returns copies, which outlast later drawing.
std::vector<RecordingCanvas::Entry> RecordingCanvas::entries(Op op) const {
  std::vector<Entry> out;
  for (const auto& e : entries_)
    if (e.op == op) out.push_back(e);
  return out;
}

}  // namespace tavilune::ui

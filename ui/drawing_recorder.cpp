/*
 * Writes drawings down as bytes and device boxes instead of painting them. Each begins with a tag,
 * the transform and the clips in force, so a change in any of these changes its bytes. Outside a
 * layer, one begin() and end() make one item. While a layer or shadow is open, drawings inside it
 * only add bytes and widen the group's box, and closing the outermost group makes a single item of
 * it all. Clips are kept apart from the record and copied into each drawing. take() ends the
 * recording and hands it over.
 */
#include "ui/drawing_recorder.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "base/overloaded.h"
#include "ui/blur.h"
#include "ui/cairo_canvas.h"
#include "ui/key_bytes.h"

namespace tavilune::ui {

namespace {

// Room around a drawing for antialiased edges, filtering and whole-pixel
// placement, in device pixels: a box too wide costs time, never pixels.
constexpr double kEdge = 2;
// Text is measured at the picture's own scale but may be drawn under
// another, whose layout Pango makes anew.
constexpr double kTextEdge = 3;

}  // namespace

// The cheap checks come first, so most differing items never have their bytes compared. The bytes
// do not name the images, which are compared one by one, counted from each item's own start so
// that items at different places in their records can match.
bool DrawingRecord::same(const Item& mine, const DrawingRecord& other, const Item& theirs) const {
  if (mine.hash != theirs.hash || mine.whole != theirs.whole || !(mine.box == theirs.box)) return false;
  if (mine.imagesEnd - mine.imagesBegin != theirs.imagesEnd - theirs.imagesBegin) return false;
  if (bytesOf(mine) != other.bytesOf(theirs)) return false;
  for (std::size_t i = 0; i < mine.imagesEnd - mine.imagesBegin; ++i)
    if (!(images[mine.imagesBegin + i] == other.images[theirs.imagesBegin + i])) return false;
  return true;
}

// Boxes that lie apart give crossed ends, such as x from 10 to 5; callers test empty() for that.
DrawingRecorder::Box DrawingRecorder::Box::meet(const Box& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

// An empty side is passed over, or its corners would stretch the result.
DrawingRecorder::Box DrawingRecorder::Box::join(const Box& o) const {
  if (empty()) return o;
  if (o.empty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

DrawingRecorder::DrawingRecorder(const CairoCanvas& picture, DrawingRecord spare)
    : measurer_(picture),
      scale_(picture.scale()),
      bounds_{0, 0, static_cast<double>(picture.pixelWidth()), static_cast<double>(picture.pixelHeight())},
      record_(std::move(spare)) {
  // Takes over the spare record's buffers: clearing the vectors drops their contents but keeps
  // their capacity for this picture.
  record_.bytes.clear();
  record_.items.clear();
  record_.images.clear();
}

// Only the number of clips is saved, as later ones are added at the end and can be cut off again.
void DrawingRecorder::save() { saved_.push_back({transform_, clipBoxes_.size()}); }

void DrawingRecorder::restore() {
  if (saved_.empty()) return;
  transform_ = saved_.back().transform;
  const std::size_t clips = saved_.back().clips;
  saved_.pop_back();
  // clipEnds_[i] is where the bytes of clip i stop: going back to two clips cuts the bytes at
  // clipEnds_[1], going back to none empties them.
  if (clips < clipBoxes_.size()) {
    clipBoxes_.resize(clips);
    clipBytes_.resize(clips ? clipEnds_[clips - 1] : 0);
    clipEnds_.resize(clips);
  }
}

// The new transform applies to points first, then the one already in force.
void DrawingRecorder::concat(const Affine& t) { transform_ = t.then(transform_); }

DrawingRecorder::Box DrawingRecorder::onDevice(const Rect& r) const {
  if (r.isNull()) return kEmpty;
  Box out{kInfinity, kInfinity, -kInfinity, -kInfinity};
  // All four corners are mapped because a rotation can make any of them the outermost. At scale 2
  // under a shift of 10, x from 0 to 40 becomes 20 to 100.
  for (const Point corner : {r.origin(), Point{r.maxX(), r.minY()}, Point{r.minX(), r.maxY()}, Point{r.maxX(), r.maxY()}}) {
    const Point p = transform_.apply(corner);
    out = {std::min(out.x0, p.x * scale_), std::min(out.y0, p.y * scale_), std::max(out.x1, p.x * scale_),
           std::max(out.y1, p.y * scale_)};
  }
  return out;
}

double DrawingRecorder::deviceLength(double points) const {
  // A blur spreads by its radius at the picture's scale whatever the
  // transform; an outline grows with the transform.
  const double stretch = std::max({1.0, std::hypot(transform_.a, transform_.b), std::hypot(transform_.c, transform_.d)});
  // The stretch is at least 1: at scale 2, 5 points give 30 pixels under a threefold transform and
  // still 10 under a halving one.
  return points * scale_ * stretch;
}

double DrawingRecorder::blurReach(double radius) const {
  // Written as a negation so that a NaN radius also gives no reach.
  if (!(radius > 0)) return 0;
  const double sigma = blurSigma(radius);
  // A wide blur is made shrunk and grown back, a shrunk pixel or two wider.
  return deviceLength(3 * sigma + 1) + kEdge + 2.0 * blurShrinking(sigma * scale_);
}

void DrawingRecorder::write(double v) { appendBytesOf(record_.bytes, v); }

void DrawingRecorder::write(const Rect& r) {
  for (const double v : {r.x, r.y, r.width, r.height}) write(v);
}

// The length goes first, so that "ab" then "c" cannot give the same bytes as "a" then "bc".
void DrawingRecorder::write(const std::string& s) {
  appendBytesOf(record_.bytes, s.size());
  record_.bytes.append(s);
}

void DrawingRecorder::write(const RGBA& c) {
  for (const double v : {c.red, c.green, c.blue, c.alpha}) write(v);
}

void DrawingRecorder::write(const Path& path) {
  appendBytesOf(record_.bytes, path.elements().size());
  for (const auto& e : path.elements()) {
    record_.bytes.push_back(static_cast<char>(e.verb));
    for (const Point& p : e.points) write(p.x), write(p.y);
  }
}

// A letter tells the two kinds apart before their values, and the stop count marks where a
// gradient ends.
void DrawingRecorder::write(const Paint& paint) {
  std::visit(base::overloaded{[this](const RGBA& c) {
                                record_.bytes.push_back('c');
                                write(c);
                              },
                              [this](const LinearGradient& g) {
                                record_.bytes.push_back('g');
                                for (const double v : {g.start.x, g.start.y, g.end.x, g.end.y}) write(v);
                                appendBytesOf(record_.bytes, g.stops.size());
                                for (const auto& stop : g.stops) write(stop.color), write(stop.location);
                              }},
             paint);
}

void DrawingRecorder::write(const StrokeStyle& s) {
  write(s.width);
  record_.bytes.push_back(static_cast<char>(s.cap));
  record_.bytes.push_back(static_cast<char>(s.join));
  write(s.miterLimit);
  appendBytesOf(record_.bytes, s.dash.size());
  for (const double d : s.dash) write(d);
}

void DrawingRecorder::begin(char tag) {
  // Only a drawing outside all groups starts an item; one inside a layer belongs to the item the
  // outermost layer started.
  if (groups_.empty()) {
    itemBegin_ = record_.bytes.size();
    imagesBegin_ = record_.images.size();
  }
  record_.bytes.push_back(tag);
  for (const double v : {transform_.a, transform_.b, transform_.c, transform_.d, transform_.tx, transform_.ty}) write(v);
  // The clips vary in length, so their size goes ahead of them.
  appendBytesOf(record_.bytes, clipBytes_.size());
  record_.bytes.append(clipBytes_);
}

// Must come after all the drawing's bytes and images are written, since it takes their current
// ends as the item's.
void DrawingRecorder::end(Box box, bool whole) {
  if (!groups_.empty()) {
    // Inside a layer the clips may not hold: a shrunk blur does not see
    // them, and its content blurs into what they let through.
    groups_.back().box = groups_.back().box.join(box);
    groups_.back().whole = groups_.back().whole || whole;
    return;
  }
  DrawingRecord::Item item;
  item.begin = itemBegin_;
  item.end = record_.bytes.size();
  item.imagesBegin = imagesBegin_;
  item.imagesEnd = record_.images.size();
  item.hash = std::hash<std::string_view>{}(record_.bytesOf(item));
  item.whole = whole;
  // Cut by the clip and then widened to whole pixels, 10.2 to 19.5 becoming 10 to 20. A drawing
  // that shows nowhere is still listed, with an empty box.
  const Box shown = box.meet(clipBox());
  if (!shown.empty())
    item.box = {static_cast<int>(std::floor(shown.x0)), static_cast<int>(std::floor(shown.y0)),
                static_cast<int>(std::ceil(shown.x1)), static_cast<int>(std::ceil(shown.y1))};
  record_.items.push_back(item);
}

void DrawingRecorder::clip(const Path& path, FillRule rule) {
  // One pixel of room for the clip's soft edge. Meeting the current clip box means clips only
  // narrow until restore().
  Box box = onDevice(path.bounds()).grown(1).meet(clipBox());
  if (box.empty()) box = kEmpty;
  clipBoxes_.push_back(box);
  std::string& out = clipBytes_;
  const std::size_t before = record_.bytes.size();
  // The clip's bytes are written as a drawing's would be, then moved.
  for (const double v : {transform_.a, transform_.b, transform_.c, transform_.d, transform_.tx, transform_.ty}) write(v);
  write(path);
  record_.bytes.push_back(static_cast<char>(rule));
  out.append(record_.bytes, before, std::string::npos);
  // Puts the record back as it was: a clip by itself is not an item, and reaches the record only
  // through begin().
  record_.bytes.resize(before);
  clipEnds_.push_back(out.size());
}

std::optional<Rect> DrawingRecorder::visibleBounds() const {
  const Box box = clipBox();
  const double det = transform_.a * transform_.d - transform_.b * transform_.c;
  // A transform that flattens everything cannot be undone, so there is no answer. That differs
  // from the empty rectangle below, which means that nothing shows.
  if (!(std::abs(det) > 1e-12)) return std::nullopt;
  if (box.empty()) return Rect{0, 0, 0, 0};
  // Back from device pixels to the current coordinates.
  double x0 = kInfinity, y0 = kInfinity, x1 = -kInfinity, y1 = -kInfinity;
  for (const Point corner : {Point{box.x0, box.y0}, Point{box.x1, box.y0}, Point{box.x0, box.y1}, Point{box.x1, box.y1}}) {
    const double ux = corner.x / scale_ - transform_.tx, uy = corner.y / scale_ - transform_.ty;
    // The inverse of the transform's linear part, after the shift is taken off. A picture 240
    // pixels wide at scale 2 under a shift of 10 shows x from -10 to 110.
    const double x = (transform_.d * ux - transform_.c * uy) / det, y = (-transform_.b * ux + transform_.a * uy) / det;
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

void DrawingRecorder::fill(const Path& path, const Paint& paint, FillRule rule) {
  // An empty path leaves no item at all, unlike a drawing that is clipped away.
  if (path.isEmpty()) return;
  begin('f');
  write(path);
  write(paint);
  record_.bytes.push_back(static_cast<char>(rule));
  end(onDevice(path.bounds()).grown(kEdge), false);
}

void DrawingRecorder::stroke(const Path& path, const RGBA& color, const StrokeStyle& style) {
  if (path.isEmpty() || style.width <= 0) return;
  begin('s');
  write(path);
  write(color);
  write(style);
  // A miter reaches at most its limit, a square cap its half diagonal.
  const double reach =
      style.width / 2 * std::max(style.join == LineJoin::Miter ? style.miterLimit : 1.0, std::sqrt(2.0));
  // The reach is in points and is added before mapping, so it grows with the transform. Width 4
  // with a miter limit of 10 gives 20 points, which is 40 pixels at scale 2, before the fixed
  // edge.
  end(onDevice(path.bounds().inset(-reach, -reach)).grown(kEdge), false);
}

void DrawingRecorder::text(const AttributedText& text, Point origin, std::optional<double> width,
                           std::optional<int> lineLimit, const RGBA& foreground, const TextLines& lines) {
  begin('t');
  appendBytesOf(record_.bytes, text.runs.size());
  for (const auto& run : text.runs) {
    write(run.text);
    write(run.size);
    record_.bytes.push_back(static_cast<char>(run.weight));
    record_.bytes.push_back(run.tabularDigits ? 1 : 0);
    write(run.tracking);
    // A byte says whether each colour is set, so an unset one differs from any colour and the
    // fields after it stay in step.
    for (const auto& color : {run.color, run.strikethrough}) {
      record_.bytes.push_back(color ? 1 : 0);
      if (color) write(*color);
    }
  }
  write(origin.x), write(origin.y);
  // Here and below, -1 stands for a value that was not given.
  write(width.value_or(-1));
  appendBytesOf(record_.bytes, lineLimit.value_or(-1));
  write(foreground);
  write(lines.height.value_or(-1));
  write(lines.spacing);
  record_.bytes.push_back(static_cast<char>(lines.cut));
  // The box comes from the measured ink and not from `width`, so it follows what the glyphs cover.
  end(onDevice(measurer_.textInk(text, origin, width, lineLimit, foreground, lines)).grown(kTextEdge), false);
}

void DrawingRecorder::image(const Image& image, const Rect& dest, const RGBA& tint) {
  begin('i');
  write(dest);
  write(tint);
  // Has to happen between begin() and end(), which mark the item's range of images.
  record_.images.push_back(image);
  end(onDevice(dest).grown(kEdge), false);
}

// The painter is not called, so a change in what it paints is noticed only if the key or the
// bounds change too.
void DrawingRecorder::keptDrawing(const std::string& key, const Rect& bounds, const std::function<void(Canvas&)>&) {
  // It depends on nothing but its key: the key says what it paints.
  begin('k');
  write(key);
  write(bounds);
  end(onDevice(bounds).grown(kEdge), false);
}

void DrawingRecorder::blurredFill(const Path& path, FillRule rule, const RGBA& color, double radius,
                                  const Rect& bounds) {
  begin('b');
  write(path);
  record_.bytes.push_back(static_cast<char>(rule));
  write(color);
  write(radius);
  write(bounds);
  // The box grows from `bounds` as given, not from the path.
  end(onDevice(bounds).grown(blurReach(radius)), true);
}

void DrawingRecorder::blurredStroke(const Path& path, const RGBA& color, const StrokeStyle& style, double radius,
                                    const Rect& bounds) {
  begin('B');
  write(path);
  write(color);
  write(style);
  write(radius);
  write(bounds);
  // The line's width is not added here, so `bounds` has to take in the stroke itself.
  end(onDevice(bounds).grown(blurReach(radius)), true);
}

void DrawingRecorder::beginLayer(const LayerStyle& style) {
  // Comes before the group is pushed, so that an outermost layer starts the item; endLayer() makes
  // the matching end().
  begin('L');
  write(style.opacity);
  record_.bytes.push_back(static_cast<char>(style.blend));
  write(style.blurRadius);
  record_.bytes.push_back(style.bounds ? 1 : 0);
  if (style.bounds) write(*style.bounds);
  record_.bytes.push_back(style.coverageOf ? 1 : 0);
  if (style.coverageOf) write(*style.coverageOf);
  record_.bytes.push_back(style.fillsOnly ? 1 : 0);
  Group group;
  group.reach = blurReach(style.blurRadius);
  group.whole = group.reach > 0;
  // Taken now because the layer is held by the clips around it, not by those set later inside it.
  group.limit = clipBox();
  if (style.bounds && !style.bounds->isNull()) {
    const double points = style.blurRadius > 0 ? 3 * blurSigma(style.blurRadius) + 1 : 0;
    // Given bounds narrow the limit further, with room left for the blur to spread beyond them.
    group.limit = group.limit.meet(onDevice(style.bounds->inset(-points, -points)).grown(group.reach + kEdge));
  }
  groups_.push_back(group);
}

void DrawingRecorder::beginMask() {
  // Outside a layer there is no open item for the mark to belong to.
  if (!groups_.empty()) record_.bytes.push_back('M');
}

void DrawingRecorder::endLayer() {
  if (groups_.empty()) return;
  const Group group = groups_.back();
  // Popped before end() runs, so that the box goes to the enclosing group or, with none left,
  // becomes an item.
  groups_.pop_back();
  record_.bytes.push_back('E');
  Box box = group.box.empty() ? kEmpty : group.box.grown(group.reach);
  if (group.shadowOffset && !group.box.empty()) {
    // The shadow is the content moved and then blurred, while the content itself stays sharp.
    // Content from 10 to 30 with an offset of 4 and a reach of 6 casts from 8 to 40.
    const Box cast{group.box.x0 + group.shadowOffset->x, group.box.y0 + group.shadowOffset->y,
                   group.box.x1 + group.shadowOffset->x, group.box.y1 + group.shadowOffset->y};
    box = group.box.join(cast.grown(group.reach));
  }
  box = box.meet(group.limit);
  end(box.empty() ? kEmpty : box, group.whole);
}

void DrawingRecorder::beginKnockout(const std::vector<Path>& holes) {
  // What is left out lies inside the holes, whose erase is drawn later: a
  // drawing of its own over them, so a change of them is damage there.
  begin('O');
  appendBytesOf(record_.bytes, holes.size());
  Box box = kEmpty;
  for (const Path& hole : holes) {
    write(hole);
    box = box.join(onDevice(hole.bounds()).grown(kEdge));
  }
  // Ended at once: outside a layer, the drawings that follow are items of their own. One box
  // covers all the holes together.
  end(box, false);
}

void DrawingRecorder::endKnockout() {
  if (!groups_.empty()) record_.bytes.push_back('o');
}

void DrawingRecorder::beginShadow(const ShadowStyle& style) {
  begin('S');
  write(style.color);
  write(style.radius);
  write(style.offset.x), write(style.offset.y);
  record_.bytes.push_back(style.bounds ? 1 : 0);
  if (style.bounds) write(*style.bounds);
  Group group;
  group.reach = blurReach(style.radius);
  group.whole = true;
  group.limit = clipBox();
  // An offset is a direction, so the transform's shift is left out. At scale 2 with no other
  // transform, (0, 3) becomes (0, 6) pixels.
  const Point o{(transform_.a * style.offset.x + transform_.c * style.offset.y) * scale_,
                (transform_.b * style.offset.x + transform_.d * style.offset.y) * scale_};
  // Also marks the group as a shadow, which endShadow() checks so as not to close a plain layer.
  group.shadowOffset = o;
  groups_.push_back(group);
}

void DrawingRecorder::endShadow() {
  if (groups_.empty() || !groups_.back().shadowOffset) return;
  endLayer();
}

DrawingRecord DrawingRecorder::take() {
  while (!groups_.empty()) endLayer();
  // Groups still open have been closed by now, so their content is an item too.
  DrawingRecord out = std::move(record_);
  record_ = {};
  return out;
}

}  // namespace tavilune::ui

/*
 * Draws shapes, text, images, layers and shadows with Cairo onto one pooled picture, either a
 * whole picture or a band of its rows. Drawing goes to cr_, which pushGroup and a shrunk layer
 * swap for a context of their own and which is put back when that picture is composited.
 * beginLayer puts off making a group where it can, so calls that draw or change state run
 * groupDeferred first. Clips are recorded so that a new group can replay them. Layers, masks,
 * shadows and saves must close in the reverse order of opening.
 */
#include "ui/cairo_canvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "base/overloaded.h"
#include "ui/blur.h"
#include "ui/cairo_path.h"
#include "ui/device_rectangle.h"
#include "ui/drawing_warm_up.h"
#include "ui/image.h"
#include "ui/kept_gradient.h"
#include "ui/outline_coverage.h"
#include "ui/pango_text.h"
#include "ui/picture_pool.h"
#include "ui/text_warm_up.h"

namespace tavilune::ui {

namespace {

// Cairo hands the encoded PNG over in successive pieces, so each one is appended to the vector
// that pngBytesOf passes as the closure. Any status but success would make Cairo stop writing.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

cairo_operator_t cairoOperator(BlendMode mode) {
  switch (mode) {
    case BlendMode::Normal:
      return CAIRO_OPERATOR_OVER;
    case BlendMode::DestinationOut:
      return CAIRO_OPERATOR_DEST_OUT;
  }
  // Reached by a value outside the named modes, which is blended as Normal.
  return CAIRO_OPERATOR_OVER;
}

// Gives a context a line's width, caps, joins and dash.
void setLineStyle(cairo_t* cr, const StrokeStyle& style) {
  cairo_set_line_width(cr, style.width);
  cairo_set_line_cap(cr, style.cap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                         : style.cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                        : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, style.join == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                          : style.join == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                          : CAIRO_LINE_JOIN_MITER);
  cairo_set_miter_limit(cr, style.miterLimit);
  // A style without dashes passes a count of 0, which in Cairo turns dashing off, so a solid line
  // also undoes a pattern left by an earlier one.
  cairo_set_dash(cr, style.dash.data(), static_cast<int>(style.dash.size()), 0);
}

// Whether `path` is an upright rectangle whose corners fall on whole device
// pixels, so that it covers every pixel wholly or not at all.
bool onWholePixels(cairo_t* cr, const Path& path) {
  // The test is made in device space, so the same path can pass under one transform and fail under
  // another: with no offset, an edge at 10 lands on 15 at scale 1.5 and passes, while an edge at 5
  // lands on 7.5 and fails. The 1e-6 allows for rounding in the transform.
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  const auto r = deviceRectangle(path, m);
  if (!r) return false;
  for (const double edge : {r->minX(), r->minY(), r->maxX(), r->maxY()})
    if (std::abs(edge - std::round(edge)) > 1e-6) return false;
  return true;
}

// Gives the text context the drawing's scale and rotation when they changed.
// Pango marks a context changed whenever its matrix is set, even to the same
// one, which would lay every kept layout out again.
void followDrawing(cairo_t* cr, PangoContext* context) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  const PangoMatrix* now = pango_context_get_matrix(context);
  // The offsets are left at 0 and out of the comparison, so drawing the same text at another place
  // does not count as a change. A context with no matrix set is compared as the identity.
  const PangoMatrix wanted{m.xx, m.xy, m.yx, m.yy, 0, 0};
  const PangoMatrix identity = PANGO_MATRIX_INIT;
  const PangoMatrix& current = now ? *now : identity;
  if (current.xx == wanted.xx && current.xy == wanted.xy && current.yx == wanted.yx && current.yy == wanted.yy) return;
  pango_cairo_update_context(cr, context);
}

// How many `WithoutText` scopes are open on this thread.
thread_local int wordlessScopes = 0;

}  // namespace

// Rounds up so that a partly covered last pixel has room: 33.4 points at scale 1.5 are 50.1 and
// give 51 pixels. An empty size still gives 1, which keeps the clamps in the constructor valid.
int CairoCanvas::pixelsFor(double points, double scale) {
  return std::max(1, static_cast<int>(std::ceil(points * scale)));
}

// Widens a band by one row on either side, held within the whole picture. Of 100 rows, {10, 5}
// becomes {9, 7}, while {0, 5} becomes {0, 6} because there is no row above it.
CairoCanvas::Rows CairoCanvas::withSeams(Rows rows, int wholeRows) {
  const int first = std::max(0, rows.first - 1);
  return {first, std::min(wholeRows, rows.first + rows.count + 1) - first};
}

// Scopes are counted rather than flagged, so they can nest: text is drawn again on this thread
// once the outermost one closes. Measuring with textInk goes on as usual inside a scope.
CairoCanvas::WithoutText::WithoutText() { ++wordlessScopes; }

CairoCanvas::WithoutText::~WithoutText() { --wordlessScopes; }

bool CairoCanvas::drawsNoText() { return wordlessScopes > 0; }

CairoCanvas::CairoCanvas(Size size, double scale, std::shared_ptr<CanvasText> text)
    : CairoCanvas(size, scale, Rows{0, pixelsFor(size.height, scale)}, std::move(text)) {}

// Both ends of the band are clamped into the picture: of 100 rows, {90, 20} gives a surface of 10
// rows from row 90. surface_ is sized from firstRow_ and wholeRows_, and drawn_, fresh_ and cr_
// are made from surface_. Members are initialised in the order they are declared, so the
// declarations must keep that order.
CairoCanvas::CairoCanvas(Size size, double scale, Rows rows, std::shared_ptr<CanvasText> text)
    : scale_(scale),
      firstRow_(std::clamp(rows.first, 0, pixelsFor(size.height, scale) - 1)),
      wholeRows_(pixelsFor(size.height, scale)),
      surface_(PicturePool::shared().surface(CAIRO_FORMAT_ARGB32, pixelsFor(size.width, scale),
                                             std::clamp(rows.count, 1, wholeRows_ - firstRow_))),
      drawn_(cairo_image_surface_get_width(surface_), cairo_image_surface_get_height(surface_), surface_),
      fresh_(cairo_image_surface_get_data(surface_), cairo_image_surface_get_stride(surface_),
             cairo_image_surface_get_height(surface_), PicturePool::madeOnFreshPages(surface_)),
      cr_(cairo_create(surface_)),
      text_(text ? std::move(text) : std::make_shared<CanvasText>()) {
  DrawingWarmUp::adopt();
  cairo_scale(cr_, scale, scale);
  // Within a band, the rows that can still affect the result are the band's own, counted from its
  // first row. pushGroup widens them by a layer's blur and cuts its group to them.
  if (firstRow_ > 0 || pixelHeight() < wholeRows_) reaching_ = {0, static_cast<double>(pixelHeight())};
  if (firstRow_ > 0) {
    // The band's rows from the device's first: the same scale, moved up by
    // whole pixels, so every edge falls where it falls in the whole picture.
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    // With scale 2 and firstRow_ 40, a point at y = 20 is on row 40 of the whole picture and lands
    // on row 0 here.
    m.y0 = -firstRow_;
    cairo_set_matrix(cr_, &m);
  }
  // A context already drawn with keeps its options; only a changed scale
  // is given to it, so its kept layouts stay laid out.
  if (text_->followsADrawing()) {
    followDrawing(cr_, text_->context());
  } else {
    pango_cairo_update_context(cr_, text_->context());
    text_->followed();
  }
}

// Layers and groups may still be open here, so contexts are unwound from the innermost outwards,
// each giving cr_ back to its parent until the canvas's own is left to destroy. A shrunk layer's
// context has no group, since its surface belongs to the layer and is released in the second loop.
CairoCanvas::~CairoCanvas() {
  for (auto it = contexts_.rbegin(); it != contexts_.rend(); ++it) {
    cairo_destroy(cr_);
    cr_ = it->parent;
    if (it->group) cairo_surface_destroy(it->group);
  }
  for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
    if (it->content) cairo_pattern_destroy(it->content);
    if (it->shrunk) cairo_surface_destroy(it->shrunk);
  }
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
  PicturePool::shared().frameEnded();
}

void CairoCanvas::clear() {
  if (cairo_get_target(cr_) != surface_) {
    // A layer's picture, which keeps no drawn area.
    cairo_save(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr_);
    cairo_restore(cr_);
  } else {
    drawn_.reset();
  }
  // With blank_ set, beginLayer may draw a plain layer straight onto the target instead of into a
  // group.
  blank_ = true;
  PicturePool::shared().frameEnded();
}

// The box is in the picture's own pixels: a fresh context has neither the transform nor the clips
// of cr_. An empty or inverted box does nothing. blank_ is left alone, since drawing outside the
// box may remain.
void CairoCanvas::clear(const PixelBox& box) {
  if (box.x1 <= box.x0 || box.y1 <= box.y0) return;
  drawn_.forgetCopies();
  cairo_t* cr = cairo_create(surface_);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
  cairo_fill(cr);
  cairo_destroy(cr);
}

// Limits drawing to the union of the boxes, given in device pixels whatever the transform, until
// the matching restore(). One non-zero path holds them all, so overlapping boxes add up; a clip
// for each in turn would leave only what they have in common.
void CairoCanvas::clipToPixels(const std::vector<PixelBox>& boxes) {
  groupDeferred();
  cairo_save(cr_);
  saves_.push_back(clips_.size());
  Path outline;
  for (const PixelBox& b : boxes)
    outline.append(Path::rect({static_cast<double>(b.x0), static_cast<double>(b.y0), static_cast<double>(b.x1 - b.x0),
                               static_cast<double>(b.y1 - b.y0)}));
  Clip c{std::move(outline), FillRule::NonZero, {}};
  cairo_matrix_init_identity(&c.matrix);
  c.bounding = true;
  applyClip(cr_, c);
  clips_.push_back(std::move(c));
}

// The deferred layer is grouped first, so that the save is made on the same context as its
// restore. saves_ records how many clips were in force: with two now and three more added later,
// restore() cuts the list back to two.
void CairoCanvas::save() {
  groupDeferred();
  cairo_save(cr_);
  saves_.push_back(clips_.size());
}

void CairoCanvas::restore() {
  // An unmatched cairo_restore would put the context into an error state, after which it draws
  // nothing, so a restore without a save is dropped.
  if (saves_.empty()) return;
  cairo_restore(cr_);
  clips_.resize(saves_.back());
  saves_.pop_back();
}

// Points go through `t` first and then through the transform already in force. The deferred layer
// is grouped first so that the change is made on the group's context and goes away with it,
// instead of staying on the parent after endLayer.
void CairoCanvas::concat(const Affine& t) {
  groupDeferred();
  cairo_matrix_t m;
  cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
  cairo_transform(cr_, &m);
}

void CairoCanvas::addPath(const Path& path) { addPath(cr_, path); }

void CairoCanvas::addPath(cairo_t* cr, const Path& path) { setCairoPath(cr, path); }

// The clip's extents in current coordinates. Within a band they are those of the whole picture,
// not cut to the band's rows, so a caller that skips what is out of sight decides the same for
// every band.
std::optional<Rect> CairoCanvas::visibleBounds() const {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (inBandSpace()) {
    // Back through the current transform, as Cairo gives a clip's extents.
    const DeviceBox whole = clipOnWhole();
    double xs[4] = {whole.x0, whole.x1, whole.x0, whole.x1}, ys[4] = {whole.y0, whole.y0, whole.y1, whole.y1};
    // Starting from the infinities lets the first corner set all four sides. All corners are
    // needed because a turned transform can put the extremes at any of them.
    x0 = y0 = kInfinity, x1 = y1 = -kInfinity;
    for (int i = 0; i < 4; ++i) {
      cairo_device_to_user(cr_, &xs[i], &ys[i]);
      x0 = std::min(x0, xs[i]), y0 = std::min(y0, ys[i]), x1 = std::max(x1, xs[i]), y1 = std::max(y1, ys[i]);
    }
  } else {
    cairo_clip_extents(cr_, &x0, &y0, &x1, &y1);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

void CairoCanvas::clip(const Path& path, FillRule rule) {
  groupDeferred();
  Clip c{path, rule, {}};
  // The matrix is kept with the path because applyClip may replay the clip later on a group's
  // context, when the current transform has moved on.
  cairo_get_matrix(cr_, &c.matrix);
  // A rectangle on whole pixels has no edge a group could meet twice.
  c.bounding = onWholePixels(cr_, path);
  applyClip(cr_, c);
  clips_.push_back(std::move(c));
}

// Narrows the clip of `cr` by one recorded clip, placed by the matrix it was made under. Cairo
// holds a clip in device space, so putting the user's matrix back does not move it. The fill rule
// stays changed, which is why the fills here set their own before filling.
void CairoCanvas::applyClip(cairo_t* cr, const Clip& c) {
  cairo_matrix_t user;
  cairo_get_matrix(cr, &user);
  cairo_set_matrix(cr, &c.matrix);
  addPath(cr, c.path);
  cairo_set_fill_rule(cr, c.rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  cairo_clip(cr);
  cairo_set_matrix(cr, &user);
}

// Cairo gives clip extents in user coordinates, so the matrix is made the identity for the
// question and then put back.
CairoCanvas::DeviceBox CairoCanvas::clipOnDevice() const {
  cairo_matrix_t user;
  cairo_get_matrix(cr_, &user);
  cairo_identity_matrix(cr_);
  DeviceBox out{};
  cairo_clip_extents(cr_, &out.x0, &out.y0, &out.x1, &out.y1);
  cairo_set_matrix(cr_, &user);
  return out;
}

bool CairoCanvas::onBandItself() const {
  return (firstRow_ > 0 || pixelHeight() < wholeRows_) && cairo_get_target(cr_) == surface_;
}

// Groups carry on the band's device space through their device offsets, so this stays true inside
// them. A shrunk layer starts a space of its own, where the band's rows mean nothing.
bool CairoCanvas::inBandSpace() const {
  return (firstRow_ > 0 || pixelHeight() < wholeRows_) && !inShrunkLayer();
}

// How many rows beyond those already needed a layer's content must cover for its blur to come out
// as in the whole picture. An unblurred layer needs none. An infinite reach leaves only the clip
// to limit the group.
double CairoCanvas::reachOf(const LayerStyle& style) const {
  // A coverage kept for other frames and bands must be whole.
  if (coverages_.keeping()) return kInfinity;
  return style.blurRadius > 0 ? blurSpread(blurSigma(style.blurRadius) * scale_) + 1 : 0;
}

// Only the vertical part of the offset counts, since bands divide the picture by rows. At scale 2
// without turning, an offset of 3 points down gives 6 + 1 = 7 rows, plus the reach of the blur.
double CairoCanvas::shadowReach(const ShadowStyle& style) const {
  // A shrunk blur reads its content over all its bounds.
  const bool cast = style.bounds && !style.bounds->isNull();
  if (cast && blurShrinking(blurSigma(style.radius) * scale_) > 1) return kInfinity;
  double dx = style.offset.x, dy = style.offset.y;
  cairo_user_to_device_distance(cr_, &dx, &dy);
  return std::ceil(std::abs(dy)) + 1 + reachOf({1, BlendMode::Normal, style.radius, std::nullopt});
}

// The band's own context would cut the extents to the band's rows, so they are worked out on a
// recording surface as large as the whole. Clips before clipBase_ are left out because they belong
// to the space outside an open shrunk layer.
CairoCanvas::DeviceBox CairoCanvas::clipOnWhole() const {
  if (!inBandSpace()) return clipOnDevice();
  // The clips again over a picture of the whole's size that keeps nothing.
  const DeviceBox whole = wholeOnDevice();
  const cairo_rectangle_t extent{whole.x0, whole.y0, whole.x1 - whole.x0, whole.y1 - whole.y0};
  cairo_surface_t* nothing = cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, &extent);
  cairo_t* cr = cairo_create(nothing);
  for (std::size_t i = clipBase_; i < clips_.size(); ++i) applyClip(cr, clips_[i]);
  DeviceBox out{};
  cairo_clip_extents(cr, &out.x0, &out.y0, &out.x1, &out.y1);
  cairo_destroy(cr);
  cairo_surface_destroy(nothing);
  return out;
}

// Announces the part of the picture about to be painted, so it has to come before the painting.
// Drawing into a group is ignored here; it counts once the group is composited.
void CairoCanvas::touchDevice(DeviceBox box) {
  if (cairo_get_target(cr_) != surface_) return;
  const DeviceBox clip = clipOnDevice();
  // std::max and std::min return their first argument when it is not a number, so with `box` first
  // such a value stays in `touched` and fails the comparisons below.
  const DeviceBox touched{std::max(box.x0, clip.x0), std::max(box.y0, clip.y0), std::min(box.x1, clip.x1),
                          std::min(box.y1, clip.y1)};
  drawn_.add(touched.x0, touched.y0, touched.x1, touched.y1);
  // Its whole pixels within the picture; a box that is not a number is left
  // to fault its pages.
  const auto whole = [](double v, int most) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(most))); };
  if (touched.x1 > touched.x0 && touched.y1 > touched.y0)
    fresh_.ready({whole(std::floor(touched.x0), pixelWidth()), whole(std::floor(touched.y0), pixelHeight()),
                  whole(std::ceil(touched.x1), pixelWidth()), whole(std::ceil(touched.y1), pixelHeight())});
}

// `box` is in current coordinates but `pad` is in device pixels: a pad of 1 stays one pixel at any
// scale.
void CairoCanvas::touchUser(const Rect& box, double pad) {
  if (box.isNull() || cairo_get_target(cr_) != surface_) return;
  const DeviceBox out = onDevice(box);
  touchDevice({out.x0 - pad, out.y0 - pad, out.x1 + pad, out.y1 + pad});
}

// A pattern's matrix leads from user space to the picture, so it is inverted to find where the
// picture's pixels fall. Where that cannot be done, or the source is not an image, everything the
// clip lets through is counted as touched.
void CairoCanvas::touchPicture(cairo_pattern_t* pattern) {
  if (cairo_get_target(cr_) != surface_) return;
  cairo_surface_t* picture = nullptr;
  cairo_matrix_t toUser;
  cairo_pattern_get_matrix(pattern, &toUser);
  if (cairo_pattern_get_surface(pattern, &picture) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(picture) != CAIRO_SURFACE_TYPE_IMAGE || cairo_matrix_invert(&toUser) != CAIRO_STATUS_SUCCESS)
    return touchDevice({-kInfinity, -kInfinity, kInfinity, kInfinity});
  // Its pixels, with one more round them for filtering, back through the
  // pattern's space to the current coordinates.
  double dx = 0, dy = 0;
  // Pixel 0 of the picture lies at -dx: a group starting at device column 20 has an offset of -20,
  // so its box with the extra pixel starts at 19.
  cairo_surface_get_device_offset(picture, &dx, &dy);
  const double w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
  double xs[4] = {-1 - dx, w + 1 - dx, -1 - dx, w + 1 - dx}, ys[4] = {-1 - dy, -1 - dy, h + 1 - dy, h + 1 - dy};
  double x0 = kInfinity, y0 = kInfinity, x1 = -kInfinity, y1 = -kInfinity;
  for (int i = 0; i < 4; ++i) {
    cairo_matrix_transform_point(&toUser, &xs[i], &ys[i]);
    x0 = std::min(x0, xs[i]), y0 = std::min(y0, ys[i]), x1 = std::max(x1, xs[i]), y1 = std::max(y1, ys[i]);
  }
  touchUser({x0, y0, x1 - x0, y1 - y0}, 1);
}

// Redirects drawing into a new transparent picture until popGroup. Nested reaches add up: for a
// band of 100 rows, a shadow reaching 7 with a blur inside it reaching 5 needs rows -12 to 112. An
// empty clip gives a picture of no width or height rather than a negative one.
void CairoCanvas::pushGroup(cairo_content_t content, double reach) {
  // The group covers what the clip lets through, in device pixels, on the
  // rows that reach the band's, and continues the device space of what it
  // is drawn over.
  cairo_matrix_t user;
  cairo_get_matrix(cr_, &user);
  const ReachingRows parentReaching = reaching_;
  // The rows of a shrunk layer are not the band's, so they give no limit there.
  if (inShrunkLayer()) reach = kInfinity;
  reaching_ = {reaching_.top - reach, reaching_.bottom + reach};
  auto [x0, y0, x1, y1] = clipOnWhole();
  y0 = std::max(y0, reaching_.top), y1 = std::min(y1, reaching_.bottom);
  const int left = static_cast<int>(std::floor(x0)), top = static_cast<int>(std::floor(y0));
  const int width = std::max(0, static_cast<int>(std::ceil(x1)) - left);
  const int height = std::max(0, static_cast<int>(std::ceil(y1)) - top);
  cairo_surface_t* group = PicturePool::shared().surface(
      content == CAIRO_CONTENT_ALPHA ? CAIRO_FORMAT_A8 : CAIRO_FORMAT_ARGB32, width, height);
  // Places the picture on whole device pixels: a clip from 20.3 to 50.6 gives left 20 and width
  // 31, and the offset of -20 puts device column 20 on the first column.
  cairo_surface_set_device_offset(group, -left, -top);
  cairo_t* cr = cairo_create(group);
  // The same clips as the context it is drawn over.
  for (std::size_t i = clipBase_; i < clips_.size(); ++i) applyClip(cr, clips_[i]);
  cairo_set_matrix(cr, &user);
  // parentReaching was read before the reach was added, so popGroup brings back the narrower rows.
  contexts_.push_back({cr_, group, blank_, parentReaching});
  cr_ = cr;
  blank_ = true;
}

// Ends the innermost pushGroup, which must still be open, and returns its picture as a pattern for
// the caller to destroy. The pattern holds its own reference, so the surface outlives the release
// here. With the parent's matrix as its own, it falls back on the pixels it was drawn on when
// painted under that same transform.
cairo_pattern_t* CairoCanvas::popGroup() {
  const Context context = contexts_.back();
  contexts_.pop_back();
  cairo_destroy(cr_);
  cr_ = context.parent;
  blank_ = context.parentBlank;
  reaching_ = context.parentReaching;
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(context.group);
  cairo_surface_destroy(context.group);
  cairo_matrix_t user;
  cairo_get_matrix(cr_, &user);
  cairo_pattern_set_matrix(pattern, &user);
  return pattern;
}

// The first fill of a deferred layer is only held, along with its matrix. If the layer ends with
// nothing more, endLayer paints it straight at the layer's opacity and no group is needed;
// anything drawn after it makes groupDeferred draw it into a group first. An empty path is dropped
// without forcing either.
void CairoCanvas::fill(const Path& path, const Paint& paint, FillRule rule) {
  if (path.isEmpty()) return;
  if (!layers_.empty() && layers_.back().deferred && !layers_.back().grouped && !pending_) {
    PendingFill held{path, paint, rule, {}};
    cairo_get_matrix(cr_, &held.matrix);
    pending_ = std::move(held);
    return;
  }
  groupDeferred();
  fillNow(path, paint, rule);
}

// Paints at once on the current target. `opacity` is multiplied into the source, because
// cairo_fill takes no alpha of its own.
void CairoCanvas::fillNow(const Path& path, const Paint& paint, FillRule rule, double opacity) {
  blank_ = false;
  touchUser(path.bounds(), 1);
  if (const auto* solid = std::get_if<RGBA>(&paint); solid && erasesWholly(solid->alpha * opacity))
    return fillThroughCoverage(path, rule, solid->withAlpha(solid->alpha * opacity));
  addPath(path);
  cairo_set_fill_rule(cr_, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                     : CAIRO_FILL_RULE_WINDING);
  cairo_pattern_t* pattern = std::visit(
      base::overloaded{
          [opacity](const RGBA& c) {
            return cairo_pattern_create_rgba(c.red, c.green, c.blue, c.alpha * opacity);
          },
          [this, &path, opacity](const LinearGradient& g) {
            const Rect b = path.bounds();
            cairo_matrix_t user;
            cairo_get_matrix(cr_, &user);
            if (const auto box = KeptGradient::box(g, b, user, opacity))
              return KeptGradient::pattern(g, b, user, opacity, *box);
            return KeptGradient::direct(g, b, opacity);
          }},
      paint);
  cairo_set_source(cr_, pattern);
  cairo_fill(cr_);
  cairo_pattern_destroy(pattern);
}

// Destination-out keeps 1 - alpha of what lies below, so a source of alpha 1 leaves nothing where
// it covers a pixel fully, while 0.5 would leave half.
bool CairoCanvas::erasesWholly(double alpha) const {
  return alpha >= 1 && cairo_get_operator(cr_) == CAIRO_OPERATOR_DEST_OUT;
}

// Whether an outline's coverage within this device box can be kept and used again. Clips must be
// upright rectangles on the device that either hold the whole box or run along pixel edges. A clip
// edge at 10.5 through the box would cover part of a pixel, which makes the result depend on the
// clip; one at 10 just cuts columns off.
bool CairoCanvas::keepsOutlineIn(double x0, double y0, double x1, double y1) const {
  // The sum is not finite as soon as one side is infinite or not a number, so one test covers all
  // four.
  if (!std::isfinite(x0 + y0 + x1 + y1) || (x1 - x0) * (y1 - y0) > static_cast<double>(OutlineCoverage::kKeptBytes / 4))
    return false;
  for (std::size_t i = clipBase_; i < clips_.size(); ++i) {
    const auto r = deviceRectangle(clips_[i].path, clips_[i].matrix);
    if (!r) return false;
    const bool holds = r->minX() <= x0 && r->minY() <= y0 && r->maxX() >= x1 && r->maxY() >= y1;
    bool whole = true;
    for (const double edge : {r->minX(), r->minY(), r->maxX(), r->maxY()})
      whole = whole && std::abs(edge - std::round(edge)) <= 1e-9;
    if (!holds && !whole) return false;
  }
  return true;
}

// Erases through a picture of the outline's coverage: the kept one where the clips and size allow
// it, else one made here and dropped afterwards. When the kept route gives no coverage, control
// falls through to the second.
void CairoCanvas::fillThroughCoverage(const Path& path, FillRule rule, const RGBA& color) {
  cairo_matrix_t user;
  cairo_get_matrix(cr_, &user);
  const DeviceBox ink = onDevice(path.bounds());
  if (keepsOutlineIn(ink.x0 - 1, ink.y0 - 1, ink.x1 + 1, ink.y1 + 1)) {
    // The same outline erased again a whole number of pixels away (a card's
    // hole as the pile moves) is painted from the coverage kept for it.
    OutlineCoverage outline(path, user, ink.x0, ink.y0, ink.x1, ink.y1, OutlineCoverage::Painted::erasing);
    // Marks the key as a fill. strokeFromKept uses the same store and marks its own with 's', so a
    // fill and a line along one path are told apart.
    outline.dependsOn('f');
    outline.dependsOn(static_cast<int>(rule));
    const DeviceBox target = clipOnDevice();
    if (cairo_surface_t* coverage = outline.coverage(OutlineCoverage::kept(), target.y0, target.y1, [&](cairo_t* cr) {
          cairo_set_matrix(cr, &user);
          addPath(cr, path);
          cairo_set_fill_rule(cr, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
          cairo_fill(cr);
        })) {
      outline.paint(cr_, coverage, color);
      cairo_surface_destroy(coverage);
      return;
    }
  }
  // Where the outline may cover anything, in whole device pixels.
  DeviceBox box = clipOnDevice();
  // Bounds that are not numbers cannot narrow the box, so the whole clip is used for them.
  if (!std::isnan(ink.x0 + ink.y0 + ink.x1 + ink.y1))
    box = {std::max(box.x0, ink.x0), std::max(box.y0, ink.y0), std::min(box.x1, ink.x1), std::min(box.y1, ink.y1)};
  // One more pixel is taken on each side: ink from 10.2 to 20.7 gives columns 9 to 22, a picture
  // 13 wide.
  const int left = static_cast<int>(std::floor(box.x0)) - 1, top = static_cast<int>(std::floor(box.y0)) - 1;
  const int right = static_cast<int>(std::ceil(box.x1)) + 1, bottom = static_cast<int>(std::ceil(box.y1)) + 1;
  if (right <= left || bottom <= top) return;
  // The outline's coverage alone: Cairo rasterizes it into an empty picture
  // as it would along the spans of the fill itself.
  cairo_surface_t* coverage = PicturePool::shared().surface(CAIRO_FORMAT_A8, right - left, bottom - top);
  cairo_surface_set_device_offset(coverage, -left, -top);
  cairo_t* cr = cairo_create(coverage);
  cairo_set_matrix(cr, &user);
  addPath(cr, path);
  cairo_set_fill_rule(cr, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  cairo_fill(cr);
  cairo_destroy(cr);
  // Under the identity matrix the coverage's device offset alone places it, pixel on pixel, so the
  // mask is not resampled.
  cairo_save(cr_);
  cairo_identity_matrix(cr_);
  cairo_set_source_rgba(cr_, color.red, color.green, color.blue, color.alpha);
  cairo_mask_surface(cr_, coverage, 0, 0);
  cairo_restore(cr_);
  cairo_surface_destroy(coverage);
}

// Draws a line from its kept coverage where strokeFromKept can, else through Cairo. A line over a
// blank target goes straight to Cairo, which is why blank_ is read before it is cleared.
void CairoCanvas::stroke(const Path& path, const RGBA& c, const StrokeStyle& style) {
  if (path.isEmpty() || style.width <= 0) return;
  groupDeferred();
  const bool overBlank = blank_;
  blank_ = false;
  // A miter reaches at most its limit, a square cap its half diagonal.
  const double reach = style.width / 2 * std::max(style.join == LineJoin::Miter ? style.miterLimit : 1.0, std::sqrt(2.0));
  touchUser(path.bounds().inset(-reach, -reach), 1);
  if (!overBlank && strokeFromKept(path, c, style, reach)) return;
  addPath(path);
  cairo_set_source_rgba(cr_, c.red, c.green, c.blue, c.alpha);
  setLineStyle(cr_, style);
  cairo_stroke(cr_);
  cairo_set_dash(cr_, nullptr, 0, 0);
}

// Takes on only partly transparent colours blended normally onto colour pixels. When it returns
// false nothing has been painted, so stroke() can go on and draw the line itself.
bool CairoCanvas::strokeFromKept(const Path& path, const RGBA& color, const StrokeStyle& style, double reach) {
  if (color.alpha <= 0 || color.alpha >= 1 || cairo_get_operator(cr_) != CAIRO_OPERATOR_OVER ||
      cairo_image_surface_get_format(cairo_get_target(cr_)) != CAIRO_FORMAT_ARGB32)
    return false;
  const DeviceBox ink = onDevice(path.bounds().inset(-reach, -reach));
  if (!keepsOutlineIn(ink.x0 - 1, ink.y0 - 1, ink.x1 + 1, ink.y1 + 1)) return false;
  cairo_matrix_t user;
  cairo_get_matrix(cr_, &user);
  OutlineCoverage outline(path, user, ink.x0, ink.y0, ink.x1, ink.y1, OutlineCoverage::Painted::blended);
  // A line's pen follows the transform's scale and turn, not only its outline.
  outline.dependsOn('s');
  for (const double v : {user.xx, user.yx, user.xy, user.yy, style.width, style.miterLimit}) outline.dependsOn(v);
  outline.dependsOn(static_cast<int>(style.cap));
  outline.dependsOn(static_cast<int>(style.join));
  // The dashes come last, after a fixed number of other values, so lists of different lengths do
  // not shift what follows them.
  for (const double dash : style.dash) outline.dependsOn(dash);
  const DeviceBox target = clipOnDevice();
  cairo_surface_t* coverage = outline.coverage(OutlineCoverage::kept(), target.y0, target.y1, [&](cairo_t* cr) {
    cairo_set_matrix(cr, &user);
    addPath(cr, path);
    setLineStyle(cr, style);
    cairo_stroke(cr);
  });
  if (!coverage) return false;
  outline.paint(cr_, coverage, color);
  cairo_surface_destroy(coverage);
  return true;
}

// The layout stays with the kept layouts: callers here use it without releasing it.
PangoLayout* CairoCanvas::layoutOf(const AttributedText& text, std::optional<double> width,
                                   std::optional<int> lineLimit, const RGBA& foreground, const TextLines& lines) const {
  TextWarmUp::takeOver();
  return text_->layouts().layout(text_->context(), {text, foreground, width, lineLimit, lines.cut});
}

// Walks the lines from the top, giving `visit` each one with the start of its baseline and its
// ink, in points from `origin`. Pango gives a layout at least one line, even for empty text, so
// the loop can test at its end.
void CairoCanvas::forEachLine(PangoLayout* layout, Point origin, const TextLines& lines, const LineVisit& visit) {
  constexpr double unit = PANGO_SCALE;
  PangoLayoutIter* it = pango_layout_get_iter(layout);
  double top = origin.y;
  do {
    PangoRectangle ink, logical;
    pango_layout_iter_get_line_extents(it, &ink, &logical);
    const double natural = logical.height / unit;
    const double box = lines.height.value_or(natural);
    const int layoutBaseline = pango_layout_iter_get_baseline(it);
    // The spare height is shared equally above and below the line. For a natural height of 16 in a
    // box of 20 with the baseline 12 below the line's top, it lies at top + 2 + 12. A box lower
    // than the line gives a negative share and moves the line up.
    const double baselineY = top + (box - natural) / 2 + (layoutBaseline - logical.y) / unit;
    visit(pango_layout_iter_get_line_readonly(it), {origin.x + logical.x / unit, baselineY},
          {origin.x + ink.x / unit, baselineY + (ink.y - layoutBaseline) / unit, ink.width / unit, ink.height / unit});
    top += box + lines.spacing;
  } while (pango_layout_iter_next_line(it));
  pango_layout_iter_free(it);
}

namespace {

// A layout's ink drawn whole from `origin`.
Rect layoutInk(PangoLayout* layout, Point origin) {
  constexpr double unit = PANGO_SCALE;
  PangoRectangle ink;
  pango_layout_get_extents(layout, &ink, nullptr);
  return {origin.x + ink.x / unit, origin.y + ink.y / unit, ink.width / unit, ink.height / unit};
}

}  // namespace

// Measures without drawing, so a deferred layer stays ungrouped and blank_ keeps its value. The
// transform is followed before measuring, as in text(), so both see the same layout.
Rect CairoCanvas::textInk(const AttributedText& text, Point origin, std::optional<double> width,
                          std::optional<int> lineLimit, const RGBA& foreground, const TextLines& lines) const {
  PangoLayout* layout = layoutOf(text, width, lineLimit, foreground, lines);
  followDrawing(cr_, text_->context());
  if (lines.isPlain()) return layoutInk(layout, origin);
  Rect out = Rect::null();
  forEachLine(layout, origin, lines, [&out](PangoLayoutLine*, Point, const Rect& ink) { out = out.unionWith(ink); });
  return out;
}

// Under WithoutText it returns before groupDeferred, so skipped text does not force a group. Plain
// lines are shown as a whole layout; a set line height or spacing needs each line placed by
// forEachLine.
void CairoCanvas::text(const AttributedText& text, Point origin, std::optional<double> width,
                       std::optional<int> lineLimit, const RGBA& foreground,
                       const TextLines& lines) {
  if (drawsNoText()) return;
  TextWarmUp::takeOver();
  groupDeferred();
  blank_ = false;
  PangoLayout* layout = layoutOf(text, width, lineLimit, foreground, lines);
  cairo_save(cr_);
  // A kept layout is laid out again by Pango only when this changes the context.
  followDrawing(cr_, text_->context());
  // Glyphs are counted by their ink, with room for antialiasing.
  if (lines.isPlain()) {
    touchUser(layoutInk(layout, origin), 2);
    cairo_move_to(cr_, origin.x, origin.y);
    pango_cairo_show_layout(cr_, layout);
  } else {
    // Line by line: each in its box, the font's own line centred in it.
    forEachLine(layout, origin, lines, [this](PangoLayoutLine* line, Point start, const Rect& ink) {
      touchUser(ink, 2);
      cairo_move_to(cr_, start.x, start.y);
      pango_cairo_show_layout_line(cr_, line);
    });
  }
  cairo_restore(cr_);
}

void CairoCanvas::image(const Image& image, const Rect& dest, const RGBA& tint) {
  const Size size = image.size();
  if (size.width <= 0 || size.height <= 0 || dest.isEmpty()) return;
  groupDeferred();
  blank_ = false;
  cairo_save(cr_);
  cairo_translate(cr_, dest.minX(), dest.minY());
  cairo_scale(cr_, dest.width / size.width, dest.height / size.height);
  // Asks for pixels to suit the axis that is stretched more. A 10-point image drawn 20 wide at
  // scale 2 asks for 2 · 2 = 4 pixels a point.
  cairo_surface_t* pixels = image.surface(scale_ * std::max(dest.width / size.width,
                                                            dest.height / size.height));
  // Worked out from the surface actually returned, so the image fills `dest` whatever pixel size
  // it came in. With 40 pixels for those 10 points, sx is 4 and the scales multiply to 2 · 2 / 4 =
  // 1: one image pixel on one device pixel.
  const double sx = cairo_image_surface_get_width(pixels) / size.width;
  const double sy = cairo_image_surface_get_height(pixels) / size.height;
  cairo_scale(cr_, 1 / sx, 1 / sy);
  const int width = cairo_image_surface_get_width(pixels), height = cairo_image_surface_get_height(pixels);
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  // Its pixels moved by whole device pixels (a kept shadow): a copy where
  // nothing is drawn below it yet, as a kept drawing is.
  if (!image.isTemplate() && m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 && m.x0 == std::floor(m.x0) &&
      m.y0 == std::floor(m.y0) && std::abs(m.x0) <= kMostCopyOffset && std::abs(m.y0) <= kMostCopyOffset) {
    cairo_identity_matrix(cr_);
    cairo_set_source_surface(cr_, pixels, m.x0, m.y0);
    if (paintAsCopy(pixels, {static_cast<int>(m.x0), static_cast<int>(m.y0), width, height})) {
      cairo_surface_destroy(pixels);
      cairo_restore(cr_);
      return;
    }
    // The copy was not taken, so the image's transform comes back and the ordinary painting below
    // sets its own source.
    cairo_set_matrix(cr_, &m);
  }
  // Its pixels, with one more round them for filtering.
  touchUser({-1, -1, width + 2.0, height + 2.0}, 1);
  if (image.isTemplate()) {
    cairo_set_source_rgba(cr_, tint.red, tint.green, tint.blue, tint.alpha);
    cairo_mask_surface(cr_, pixels, 0, 0);
  } else {
    cairo_set_source_surface(cr_, pixels, 0, 0);
    cairo_paint(cr_);
  }
  cairo_surface_destroy(pixels);
  cairo_restore(cr_);
}

// Looks through all open layers, not just the innermost, because a group opened inside a shrunk
// layer is still in that layer's device space.
bool CairoCanvas::inShrunkLayer() const {
  return std::any_of(layers_.begin(), layers_.end(), [](const Layer& l) { return l.shrunk != nullptr; });
}

// Needs style.bounds to be set. The reach of three sigmas and one more is in user units, grown
// before the move to device space so that it follows the transform.
CairoCanvas::DeviceBox CairoCanvas::blurReachOnDevice(const LayerStyle& style) const {
  // The bounds grown by the blur's reach, as the layer takes it.
  const double reach = 3 * blurSigma(style.blurRadius) + 1;
  return onDevice(style.bounds->inset(-reach, -reach));
}

// The upright device box round a rectangle. All four corners are taken because a turn or skew can
// make any of them the outermost.
CairoCanvas::DeviceBox CairoCanvas::onDevice(const Rect& r) const {
  double xs[4] = {r.minX(), r.maxX(), r.minX(), r.maxX()}, ys[4] = {r.minY(), r.minY(), r.maxY(), r.maxY()};
  DeviceBox out{kInfinity, kInfinity, -kInfinity, -kInfinity};
  for (int i = 0; i < 4; ++i) {
    cairo_user_to_device(cr_, &xs[i], &ys[i]);
    out = {std::min(out.x0, xs[i]), std::min(out.y0, ys[i]), std::max(out.x1, xs[i]), std::max(out.y1, ys[i])};
  }
  return out;
}

// Starts a layer drawn at a fraction of its size, since a wide blur hides the loss of detail and
// costs less on fewer pixels. It returns false, with nothing changed, when the blur is not to be
// shrunk, has no bounds or falls outside the picture; beginLayer then goes on its usual way.
bool CairoCanvas::beginShrunkLayer(const LayerStyle& style) {
  const double sigma = blurSigma(style.blurRadius) * scale_;
  const int factor = blurShrinking(sigma);
  if (factor == 1 || !style.bounds || style.bounds->isNull()) return false;
  auto [x0, y0, x1, y1] = blurReachOnDevice(style);
  const DeviceBox whole = wholeOnDevice();
  x0 = std::max(whole.x0, std::floor(x0)), y0 = std::max(whole.y0, std::floor(y0));
  x1 = std::min(whole.x1, std::ceil(x1)), y1 = std::min(whole.y1, std::ceil(y1));
  if (x1 <= x0 || y1 <= y0) return false;
  Layer layer{style, nullptr, false};
  layer.factor = factor;
  layer.deviceX = x0;
  layer.deviceY = y0;
  // Three pixels are added to the divided size: a margin on each side and one for the part lost in
  // rounding down. For 100 device pixels and factor 4 that is 25 + 3 = 28.
  layer.shrunk = PicturePool::shared().surface(style.coverageOf ? CAIRO_FORMAT_A8 : CAIRO_FORMAT_ARGB32,
                                               static_cast<int>((x1 - x0) / factor) + 3,
                                               static_cast<int>((y1 - y0) / factor) + 3);
  // Its own device space: the clips drawn over do not reach into it.
  layer.clipBase = clipBase_;
  clipBase_ = clips_.size();
  // The null group marks a context whose picture belongs to the layer; endShrunkLayer therefore
  // unwinds it by hand and not through popGroup.
  contexts_.push_back({cr_, nullptr, blank_, reaching_});
  blank_ = true;
  // Its own device space, whose rows are not the band's.
  reaching_ = {-kInfinity, kInfinity};
  // cairo_matrix_multiply applies its second matrix first and its third after it, so a point goes
  // to the device, then is moved by the corner, shrunk and shifted past the margin. With a corner
  // at 10 and factor 4, device 10 lands on 1 and device 110 on 26.
  cairo_matrix_t user, toShrunk;
  cairo_get_matrix(cr_, &user);
  cairo_matrix_init_translate(&toShrunk, -x0, -y0);
  cairo_matrix_t scale;
  cairo_matrix_init_scale(&scale, 1.0 / factor, 1.0 / factor);
  cairo_matrix_multiply(&toShrunk, &toShrunk, &scale);
  cairo_matrix_t margin;
  cairo_matrix_init_translate(&margin, 1, 1);
  cairo_matrix_multiply(&toShrunk, &toShrunk, &margin);
  cairo_matrix_multiply(&user, &user, &toShrunk);
  cr_ = cairo_create(layer.shrunk);
  cairo_set_matrix(cr_, &user);
  layers_.push_back(layer);
  return true;
}

// Returns to the parent's context, blurs the small picture and paints it back at full size. The
// layer has already left layers_, so inShrunkLayer no longer counts it while compositing.
void CairoCanvas::endShrunkLayer(const Layer& layer) {
  cairo_destroy(cr_);
  cr_ = contexts_.back().parent;
  blank_ = contexts_.back().parentBlank;
  reaching_ = contexts_.back().parentReaching;
  contexts_.pop_back();
  clipBase_ = layer.clipBase;
  // Sigma is divided like the picture: 12 device pixels at factor 4 become 3 small ones.
  boxBlur(layer.shrunk, blurSigma(layer.style.blurRadius) * scale_ / layer.factor);
  cairo_save(cr_);
  cairo_identity_matrix(cr_);
  cairo_set_operator(cr_, cairoOperator(layer.style.blend));
  // Small pixel j covers device pixels from deviceX + (j - 1) · factor on
  // (the picture has a margin of one small pixel).
  const double f = layer.factor;
  cairo_matrix_t m;
  if (cairo_image_surface_get_format(layer.shrunk) == CAIRO_FORMAT_A8) {
    // A coverage is grown back to full size by hand and painted through as a
    // mask, both far cheaper than a bilinear scale of colour pixels.
    cairo_surface_t* grown = upscaledCoverage(layer.shrunk, layer.factor);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(grown);
    // A pattern's matrix goes from device to picture. With a corner at 10 and factor 4 the grown
    // picture starts at 6, one small pixel before the corner, so the shift is 4 - 10 = -6 and
    // device 6 meets its first pixel.
    cairo_matrix_init_translate(&m, f - layer.deviceX, f - layer.deviceY);
    cairo_pattern_set_matrix(pattern, &m);
    composite(pattern, layer.style);
    cairo_pattern_destroy(pattern);
    coverages_.keepCoverage(grown, layer.deviceX - f, layer.deviceY - f);
    cairo_surface_destroy(grown);
  } else {
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(layer.shrunk);
    cairo_matrix_t scale, margin;
    // The same steps as on the way in: device d is read at (d - deviceX) / f + 1, so with a corner
    // at 10 and factor 4, device 10 reads 1 and device 14 reads 2.
    cairo_matrix_init_translate(&m, -layer.deviceX, -layer.deviceY);
    cairo_matrix_init_scale(&scale, 1.0 / f, 1.0 / f);
    cairo_matrix_multiply(&m, &m, &scale);
    cairo_matrix_init_translate(&margin, 1, 1);
    cairo_matrix_multiply(&m, &m, &margin);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    composite(pattern, layer.style);
    cairo_pattern_destroy(pattern);
  }
  cairo_restore(cr_);
  cairo_surface_destroy(layer.shrunk);
}

// Paints a finished layer's picture with the operator the caller has set. An alpha-only picture
// has no colour of its own, so it masks the layer's colour instead.
void CairoCanvas::composite(cairo_pattern_t* picture, const LayerStyle& style) {
  blank_ = false;
  touchPicture(picture);
  const double opacity = std::clamp(style.opacity, 0.0, 1.0);
  cairo_surface_t* coverage = nullptr;
  if (style.coverageOf && cairo_pattern_get_surface(picture, &coverage) == CAIRO_STATUS_SUCCESS &&
      cairo_image_surface_get_format(coverage) == CAIRO_FORMAT_A8) {
    // The colour's alpha is in the coverage already.
    const RGBA& c = *style.coverageOf;
    cairo_set_source_rgba(cr_, c.red, c.green, c.blue, opacity);
    cairo_mask(cr_, picture);
    return;
  }
  cairo_set_source(cr_, picture);
  cairo_paint_with_alpha(cr_, opacity);
}

// Picks the cheapest way to the layer's picture, in this order: shrunk for a wide blur; through,
// where fills blend straight onto the target; straight, where plain drawing over nothing needs no
// group; deferred, where the group waits until it proves necessary; and otherwise a group at once.
// endLayer reads these flags to undo exactly what was set up here.
void CairoCanvas::beginLayer(const LayerStyle& style) {
  groupDeferred();
  if (beginShrunkLayer(style)) return;
  Layer layer{style, nullptr, false};
  // Under a clip a group meets its edge twice, once drawn and once
  // composited; drawn straight it would meet it once, a different picture.
  const bool unclipped = std::all_of(clips_.begin() + static_cast<std::ptrdiff_t>(clipBase_), clips_.end(),
                                     [](const Clip& c) { return c.bounding; });
  if (style.bounds && !style.bounds->isNull()) {
    const double reach = 3 * blurSigma(style.blurRadius) + 1;
    const Rect r = style.bounds->inset(-reach, -reach);
    // The clip to the grown bounds has a save of its own, which `limited` tells endLayer to
    // restore last.
    save();
    clip(Path::rect(r), FillRule::NonZero);
    clips_.back().bounding = true;  // reaches past the content: no edge of it shows
    layer.limited = true;
  }
  const bool unblurred = unclipped && style.blurRadius <= 0 && !style.coverageOf;
  if (unblurred && style.fillsOnly && style.opacity >= 1) {
    save();
    cairo_set_operator(cr_, cairoOperator(style.blend));
    layer.through = true;
    layers_.push_back(layer);
    return;
  }
  if (unblurred && blank_ && style.opacity >= 1 && style.blend == BlendMode::Normal) {
    // Over nothing, a group painted at full opacity is a copy of itself.
    save();
    // The save lets endLayer drop any transform, clip or state the layer leaves behind, as popping
    // a group would.
    layer.straight = true;
    layers_.push_back(layer);
    return;
  }
  layer.deferred = unblurred;
  layers_.push_back(layer);
  if (!layer.deferred) pushGroup(style.coverageOf ? CAIRO_CONTENT_ALPHA : CAIRO_CONTENT_COLOR_ALPHA, reachOf(style));
}

// Gives a deferred layer its group just before something that cannot be held back. Checking the
// innermost layer is enough, since beginLayer calls this before it adds another. A later call
// finds `grouped` set and does nothing.
void CairoCanvas::groupDeferred() {
  if (layers_.empty() || !layers_.back().deferred || layers_.back().grouped) return;
  layers_.back().grouped = true;
  pushGroup(CAIRO_CONTENT_COLOR_ALPHA, reachOf(layers_.back().style));
  if (!pending_) return;
  const PendingFill held = std::move(*pending_);
  pending_.reset();
  cairo_matrix_t user;
  cairo_get_matrix(cr_, &user);
  // The held fill is drawn under the transform it was given with, then the current one comes back
  // for whatever follows.
  cairo_set_matrix(cr_, &held.matrix);
  fillNow(held.path, held.paint, held.rule);
  cairo_set_matrix(cr_, &user);
}

// Turns a layer drawn straight onto its target into a grouped one, which beginMask needs in order
// to hold the content apart. The innermost layer must be a straight one: that guarantees the
// target was blank when it began, so all that is there can be moved.
void CairoCanvas::groupStraight() {
  Layer& layer = layers_.back();
  layer.straight = false;
  layer.deferred = layer.grouped = true;
  restore();  // the save made when it began
  pushGroup(CAIRO_CONTENT_COLOR_ALPHA, reachOf(layer.style));
  // Everything in the picture below was drawn by this layer: it moves into
  // the group, and the picture below is transparent again.
  Context& below = contexts_.back();
  if (cairo_get_target(below.parent) == surface_) {
    // The picture's pixels are about to be read as a source, so drawn_ is settled first, as it is
    // before pixel() and writePng() read them.
    drawn_.settle();
    drawn_.forgetCopies();
  }
  cairo_save(cr_);
  // The move is made without clip or transform, so that pixels go across one to one. Both pictures
  // share a device space, so the source at 0, 0 lines up through their offsets.
  cairo_reset_clip(cr_);
  cairo_identity_matrix(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr_, cairo_get_target(below.parent), 0, 0);
  cairo_paint(cr_);
  cairo_restore(cr_);
  blank_ = false;
  cairo_save(below.parent);
  cairo_reset_clip(below.parent);
  cairo_set_operator(below.parent, CAIRO_OPERATOR_CLEAR);
  cairo_paint(below.parent);
  cairo_restore(below.parent);
  // popGroup will hand this back as blank_, true again since the target has just been emptied.
  below.parentBlank = true;
}

// Ends a layer's content and starts its mask: what is drawn from here on counts by its alpha in
// endLayer. It does nothing without a layer, after an earlier call for the same one, or in a
// shrunk or through layer, which has no group to set aside.
void CairoCanvas::beginMask() {
  if (layers_.empty() || layers_.back().content || layers_.back().shrunk || layers_.back().through) return;
  if (layers_.back().straight)
    groupStraight();
  else
    groupDeferred();
  layers_.back().content = popGroup();
  pushGroup(CAIRO_CONTENT_COLOR_ALPHA, reachOf(layers_.back().style));
}

void CairoCanvas::endLayer() {
  if (layers_.empty()) return;
  Layer layer = layers_.back();
  // The layer is taken off before compositing, so that what follows works in the state of the
  // layer or picture below.
  layers_.pop_back();
  if (layer.shrunk) return endShrunkLayer(layer);
  if (layer.through) {
    // Two saves may be open: the one holding the blend, then the one holding the clip to the
    // bounds. They come off in the reverse order.
    restore();
    if (layer.limited) restore();
    return;
  }
  if (layer.straight || (layer.deferred && !layer.grouped)) {
    if (layer.straight) restore();
    // A straight layer is already on its target and has no held fill; a deferred one without a
    // fill drew nothing, so nothing is painted for it.
    if (pending_) {
      // A single fill: painted through the blend at the layer's opacity.
      cairo_save(cr_);
      cairo_set_operator(cr_, cairoOperator(layer.style.blend));
      cairo_set_matrix(cr_, &pending_->matrix);
      fillNow(pending_->path, pending_->paint, pending_->rule, std::clamp(layer.style.opacity, 0.0, 1.0));
      cairo_restore(cr_);
      pending_.reset();
    }
    if (layer.limited) restore();
    return;
  }
  cairo_pattern_t* result = nullptr;
  if (layer.content) {
    // The mask's group is the later one and is popped first; the content was popped in beginMask.
    // The content is painted through the mask into a third group, so blur, blend and opacity then
    // act on the masked result as on any other layer.
    cairo_pattern_t* mask = popGroup();
    pushGroup(CAIRO_CONTENT_COLOR_ALPHA, reachOf(layer.style));
    cairo_set_source(cr_, layer.content);
    cairo_mask(cr_, mask);
    result = popGroup();
    cairo_pattern_destroy(mask);
    cairo_pattern_destroy(layer.content);
  } else {
    result = popGroup();
  }
  if (layer.style.blurRadius > 0) {
    cairo_surface_t* group = nullptr;
    if (cairo_pattern_get_surface(result, &group) == CAIRO_STATUS_SUCCESS &&
        cairo_surface_get_type(group) == CAIRO_SURFACE_TYPE_IMAGE)
      boxBlur(group, blurSigma(layer.style.blurRadius) * scale_);
  }
  cairo_save(cr_);
  cairo_set_operator(cr_, cairoOperator(layer.style.blend));
  composite(result, layer.style);
  cairo_restore(cr_);
  cairo_surface_t* picture = nullptr;
  if (coverages_.keeping() && cairo_pattern_get_surface(result, &picture) == CAIRO_STATUS_SUCCESS &&
      cairo_image_surface_get_format(picture) == CAIRO_FORMAT_A8) {
    double dx = 0, dy = 0;
    cairo_surface_get_device_offset(picture, &dx, &dy);
    // A group's device offset is minus the place of its first pixel, so negating it gives device
    // coordinates: an offset of -20 means column 20.
    coverages_.keepCoverage(picture, -dx, -dy);
  }
  cairo_pattern_destroy(result);
  if (layer.limited) restore();
}

void CairoCanvas::blurredFill(const Path& path, FillRule rule, const RGBA& color, double radius, const Rect& bounds) {
  coverages_.blurredFill(path, rule, color, radius, bounds);
}

void CairoCanvas::blurredStroke(const Path& path, const RGBA& color, const StrokeStyle& style, double radius,
                                const Rect& bounds) {
  coverages_.blurredStroke(path, color, style, radius, bounds);
}

// Collects the content in a group, which endShadow paints twice: as the shadow, then as itself on
// top.
void CairoCanvas::beginShadow(const ShadowStyle& style) {
  groupDeferred();
  shadows_.push_back(style);
  save();
  if (style.bounds && !style.bounds->isNull()) {
    clip(Path::rect(style.bounds->inset(-1, -1)), FillRule::NonZero);  // room for antialiased edges
    clips_.back().bounding = true;
  }
  // The group takes in enough rows past the band for content outside it to cast its moved, blurred
  // shadow into it.
  pushGroup(CAIRO_CONTENT_COLOR_ALPHA, shadowReach(style));
}

// Lays the shadow down first and the content over it. Without an open beginShadow it does nothing.
void CairoCanvas::endShadow() {
  if (shadows_.empty()) return;
  const ShadowStyle style = shadows_.back();
  shadows_.pop_back();
  cairo_pattern_t* content = popGroup();
  // Lifts the clip to the content's bounds, so the shadow can fall outside them.
  restore();
  // The shadow: the tint kept where the content has alpha, moved, blurred.
  std::optional<Rect> cast;
  if (style.bounds && !style.bounds->isNull()) cast = style.bounds->offset(style.offset.x, style.offset.y);
  beginLayer({1, BlendMode::Normal, style.radius, cast});
  // With no blur, the layer may be deferred; the mask below draws on cr_ directly, without a call
  // that would make the group, so it is made here.
  groupDeferred();
  blank_ = false;
  cairo_save(cr_);
  // The content's pattern was placed for the transform before this move, so moving the coordinates
  // now carries the whole picture along by the offset. This holds in a shrunk layer too, whose
  // context starts from the same user coordinates.
  cairo_translate(cr_, style.offset.x, style.offset.y);
  touchPicture(content);  // the layer may be drawn straight onto the picture
  cairo_set_source_rgba(cr_, style.color.red, style.color.green, style.color.blue, style.color.alpha);
  cairo_mask(cr_, content);
  cairo_restore(cr_);
  endLayer();
  blank_ = false;
  touchPicture(content);
  cairo_set_source(cr_, content);
  cairo_paint(cr_);
  cairo_pattern_destroy(content);
}

int CairoCanvas::pixelWidth() const { return cairo_image_surface_get_width(surface_); }
int CairoCanvas::pixelHeight() const { return cairo_image_surface_get_height(surface_); }

// Reads one pixel of this picture, with y counted from the band's own first row. A place outside
// it gives the clear colour.
RGBA CairoCanvas::pixel(int x, int y) const {
  drawn_.settle();
  cairo_surface_flush(surface_);
  if (x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight()) return RGBA::clear();
  const unsigned char* row =
      cairo_image_surface_get_data(surface_) + static_cast<size_t>(y) * cairo_image_surface_get_stride(surface_);
  // The stride is in bytes, so the row is found on a byte pointer before x steps by whole 32-bit
  // pixels.
  const auto* p = reinterpret_cast<const std::uint32_t*>(row) + x;
  const double a = ((*p >> 24) & 0xFF) / 255.0;
  // Cairo stores colours multiplied by alpha, so they are divided by it below, and an alpha of 0
  // has to leave first. 0x80400000 has alpha 128/255 and red 64/255, which gives red 0.5.
  if (a == 0) return RGBA::clear();
  return RGBA::unit(((*p >> 16) & 0xFF) / 255.0 / a, ((*p >> 8) & 0xFF) / 255.0 / a,
                    (*p & 0xFF) / 255.0 / a, a);
}

bool CairoCanvas::writePng(const std::string& path) const {
  // Settled and flushed before the pixels are read, so that the file holds everything drawn so
  // far.
  drawn_.settle();
  cairo_surface_flush(surface_);
  return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

std::vector<std::uint8_t> pngBytesOf(cairo_surface_t* surface) {
  std::vector<std::uint8_t> out;
  // Drawing still waiting in Cairo is finished first, so the encoder reads complete pixels. The
  // surface stays the caller's.
  cairo_surface_flush(surface);
  cairo_surface_write_to_png_stream(surface, appendBytes, &out);
  return out;
}

std::vector<std::uint8_t> CairoCanvas::pngBytes() const { return pngBytesOf(surface()); }

}  // namespace tavilune::ui

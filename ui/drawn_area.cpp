/*
 * Tracks which device pixels a frame touches, so that clearing them for the next one is put off
 * until drawing or reading needs it. One region holds what this frame drew, another what earlier
 * frames left uncleared. Drawing announces itself through `add`, which wipes leftovers under its
 * box, or `replace`, which only strikes them off; `reset` turns drawn pixels into leftovers and
 * `settle` wipes the remainder. Whole copies are remembered beside this and dropped once their
 * pixels may change, so `copied` has to follow the `replace` for the same box.
 */
#include "ui/drawn_area.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ui/geometry.h"

namespace tavilune::ui {

DrawnArea::DrawnArea(int width, int height, cairo_surface_t* picture)
    : width_(width), height_(height), picture_(picture), drawn_(cairo_region_create()), left_(cairo_region_create()) {}

DrawnArea::~DrawnArea() {
  forgetCopies();
  cairo_region_destroy(drawn_);
  cairo_region_destroy(left_);
}

void DrawnArea::add(double x0, double y0, double x1, double y1) {
  // A box that is not a number may be anywhere.
  if (std::isnan(x0) || std::isnan(y0) || std::isnan(x1) || std::isnan(y1)) x0 = y0 = -kInfinity, x1 = y1 = kInfinity;
  // Clamped before the cast, since turning an infinite or huge double into an int is undefined. On
  // a picture 100 wide, 99.2 to 250 becomes column 99 with width 1.
  const auto column = [this](double v) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(width_))); };
  const auto row = [this](double v) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(height_))); };
  const int left = column(std::floor(x0)), top = row(std::floor(y0));
  const cairo_rectangle_int_t b{left, top, column(std::ceil(x1)) - left, row(std::ceil(y1)) - top};
  if (b.width <= 0 || b.height <= 0) return;
  // Must come before the early return below: a copy's box may already lie in `drawn_`, and drawing
  // over it would otherwise leave the copy believed intact.
  forgetCopiesMeeting(b);
  if (cairo_region_contains_rectangle(drawn_, &b) == CAIRO_REGION_OVERLAP_IN) return;
  cairo_region_union_rectangle(drawn_, &b);
  if (cairo_region_num_rectangles(drawn_) > kMostBoxes) {
    // The box round the region takes in pixels no drawing has covered, and they now count as
    // drawn, so leftovers among them have to be wiped at once.
    bound(drawn_);
    return wipeLeftInDrawn();
  }
  // Only the new box can meet what the last frame left.
  if (cairo_region_contains_rectangle(left_, &b) != CAIRO_REGION_OVERLAP_OUT)
    wipeLeftWithin(cairo_region_create_rectangle(&b));
}

void DrawnArea::replace(const cairo_region_t* boxes) {
  if (cairo_region_is_empty(boxes)) return;
  forgetCopiesMeeting(boxes);
  // Struck off without wiping, as the drawing overwrites these pixels whole.
  cairo_region_subtract(left_, boxes);
  cairo_region_union(drawn_, boxes);
  if (cairo_region_num_rectangles(drawn_) <= kMostBoxes) return;
  // Grown to its box round it: what was left inside that box goes too.
  bound(drawn_);
  wipeLeftInDrawn();
}

std::optional<PixelBox> DrawnArea::box() const {
  if (cairo_region_is_empty(drawn_)) return std::nullopt;
  cairo_rectangle_int_t all;
  cairo_region_get_extents(drawn_, &all);
  return PixelBox{all.x, all.y, all.x + all.width, all.y + all.height};
}

void DrawnArea::copied(cairo_surface_t* picture, const cairo_rectangle_int_t& at) {
  // Marked as this frame's, so it can live through the next `reset` and goes at the one after.
  copies_.push_back({cairo_surface_reference(picture), at, true});
}

bool DrawnArea::holds(cairo_surface_t* picture, const cairo_rectangle_int_t& at) const {
  return std::any_of(copies_.begin(), copies_.end(), [picture, &at](const Copy& c) {
    return c.picture == picture && c.at.x == at.x && c.at.y == at.y && c.at.width == at.width &&
           c.at.height == at.height;
  });
}

void DrawnArea::forgetCopies() {
  for (const Copy& c : copies_) cairo_surface_destroy(c.picture);
  copies_.clear();
}

void DrawnArea::forgetCopiesMeeting(const cairo_rectangle_int_t& box) {
  std::erase_if(copies_, [&box](const Copy& c) {
    // Max edges are exclusive: a copy ending at column 10 does not meet a box starting there.
    const bool meets = c.at.x < box.x + box.width && box.x < c.at.x + c.at.width && c.at.y < box.y + box.height &&
                       box.y < c.at.y + c.at.height;
    if (meets) cairo_surface_destroy(c.picture);
    return meets;
  });
}

void DrawnArea::forgetCopiesMeeting(const cairo_region_t* boxes) {
  std::erase_if(copies_, [boxes](const Copy& c) {
    const bool meets = cairo_region_contains_rectangle(boxes, &c.at) != CAIRO_REGION_OVERLAP_OUT;
    if (meets) cairo_surface_destroy(c.picture);
    return meets;
  });
}

void DrawnArea::reset() {
  // The last frame's copies go; this one's stay known while nothing reaches them.
  std::erase_if(copies_, [](const Copy& c) {
    if (!c.thisFrame) cairo_surface_destroy(c.picture);
    return !c.thisFrame;
  });
  for (Copy& c : copies_) c.thisFrame = false;
  // Joined to what is there already, because leftovers may remain when `settle` has not run.
  cairo_region_union(left_, drawn_);
  bound(left_);
  cairo_region_destroy(drawn_);
  drawn_ = cairo_region_create();
}

void DrawnArea::settle() {
  if (cairo_region_is_empty(left_)) return;
  wipe(left_);
  cairo_region_destroy(left_);
  left_ = cairo_region_create();
}

void DrawnArea::bound(cairo_region_t*& region) {
  if (cairo_region_num_rectangles(region) <= kMostBoxes) return;
  cairo_rectangle_int_t all;
  cairo_region_get_extents(region, &all);
  cairo_region_destroy(region);
  region = cairo_region_create_rectangle(&all);
}

void DrawnArea::wipeLeftInDrawn() {
  if (!cairo_region_is_empty(left_)) wipeLeftWithin(cairo_region_copy(drawn_));
}

void DrawnArea::wipeLeftWithin(cairo_region_t* within) {
  // Narrowed in place to the leftovers, so pixels drawn this frame are not wiped.
  cairo_region_intersect(within, left_);
  wipe(within);
  cairo_region_subtract(left_, within);
  cairo_region_destroy(within);
}

void DrawnArea::wipe(const cairo_region_t* boxes) {
  if (cairo_region_is_empty(boxes)) return;
  forgetCopiesMeeting(boxes);
  if (!picture_) return;
  // Cairo must finish pending drawing before the bytes are written directly, and be told
  // afterwards which box changed.
  cairo_surface_flush(picture_);
  unsigned char* data = cairo_image_surface_get_data(picture_);
  const int stride = cairo_image_surface_get_stride(picture_);
  for (int i = 0, n = cairo_region_num_rectangles(boxes); i < n; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(boxes, i, &r);
    for (int y = r.y; y < r.y + r.height; ++y)
      std::memset(data + static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(r.x) * 4, 0,
                  static_cast<std::size_t>(r.width) * 4);
    cairo_surface_mark_dirty_rectangle(picture_, r.x, r.y, r.width, r.height);
  }
}

}  // namespace tavilune::ui

// The part of a picture drawn into since it was last made transparent, in
// whole device pixels: clearing a large window for the next frame then costs
// what the last frame covered, not the window's size. The clearing waits
// until drawing reaches those pixels, so a picture copied over them whole
// (a kept card) is never cleared first.
#pragma once

#include <cairo.h>

#include <optional>
#include <vector>

namespace tavilune::ui {

// A box of device pixels, max edges exclusive.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

class DrawnArea {
 public:
  // Within a picture of `width` × `height` pixels; `picture`, an ARGB
  // image of that size, is the one cleared.
  DrawnArea(int width, int height, cairo_surface_t* picture = nullptr);
  ~DrawnArea();
  DrawnArea(const DrawnArea&) = delete;
  DrawnArea& operator=(const DrawnArea&) = delete;

  // A box drawing may touch, its edges unrounded: every pixel it meets
  // counts, so a box that is too wide costs time, never pixels. What the
  // last frame left there is cleared now, before the drawing.
  void add(double x0, double y0, double x1, double y1);
  // Boxes the drawing sets to the last bit whatever was there (a copy),
  // within the picture: nothing is cleared under them.
  void replace(const cairo_region_t* boxes);
  // A picture copied whole onto `at` this frame, over nothing drawn yet:
  // until drawing reaches those pixels again they are that picture's.
  void copied(cairo_surface_t* picture, const cairo_rectangle_int_t& at);
  // Whether the pixels at `at` are still those of `picture` copied there
  // whole, in this frame or the last, with nothing drawn or cleared there
  // since: a card that did not move need not be copied again.
  bool holds(cairo_surface_t* picture, const cairo_rectangle_int_t& at) const;
  // The picture was written round the drawn area (a box cleared by hand, a
  // layer taken out of it): no copy is known to be anywhere.
  void forgetCopies();
  // The box round all that was drawn since the last frame began; none when
  // nothing was.
  std::optional<PixelBox> box() const;
  // What was drawn since the frame began, as boxes that do not overlap (a
  // card and the bar beside it leave the corner between them out); past
  // `kMostBoxes` it is the box round them, so keeping it costs little.
  // Outside it, the picture is transparent once `settle` has run.
  const cairo_region_t* drawn() const { return drawn_; }
  // The next frame begins: what this one drew is to be cleared.
  void reset();
  // Clears all the last frame left that this one did not draw over, so the
  // picture can be read.
  void settle();

  static constexpr int kMostBoxes = 64;

 private:
  void wipe(const cairo_region_t* boxes);
  // Everything inside what was drawn this frame is as drawn: what the last
  // frame left there goes before the drawing.
  void wipeLeftInDrawn();
  // Clears what the last frame left within `within`, which it takes.
  void wipeLeftWithin(cairo_region_t* within);
  // Keeps a region within `kMostBoxes`: past it, its box round it.
  static void bound(cairo_region_t*& region);

  // Copies whose pixels something may now reach are forgotten.
  void forgetCopiesMeeting(const cairo_region_t* boxes);
  void forgetCopiesMeeting(const cairo_rectangle_int_t& box);

  struct Copy {
    cairo_surface_t* picture;  // a reference, so no other picture takes its address
    cairo_rectangle_int_t at;
    bool thisFrame;
  };
  std::vector<Copy> copies_;
  int width_, height_;
  cairo_surface_t* picture_;
  cairo_region_t* drawn_;
  // Pixels the last frames drew that this one has not reached yet: they
  // may hold anything and are cleared before they are drawn or read.
  cairo_region_t* left_;
};

}  // namespace tavilune::ui

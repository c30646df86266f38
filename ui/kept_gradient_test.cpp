#include "ui/kept_gradient.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <string>

#include "ui/cairo_canvas.h"
#include "ui/testing/picture_difference.h"

namespace tavilune::ui {
namespace kept_gradient_test {
namespace {

using testing::largestDifference;

// A rounded card filled with a gradient, as the canvas fills it (from a kept
// picture when it has one) or (`fresh`) straight from Cairo's gradient.
struct Card {
  Rect frame{20, 10, 120, 36};
  LinearGradient gradient{{{RGBA(255, 255, 255, 1), 0}, {RGBA(243, 243, 245, 1), 1}}, {0.5, 0}, {0.5, 1}};
  void on(CairoCanvas& c, bool fresh) const {
    const Path path = Path::continuousRoundedRect(frame, 10);
    if (!fresh) return c.fill(path, gradient, FillRule::NonZero);
    cairo_t* cr = cairo_create(c.surface());
    cairo_scale(cr, c.scale(), c.scale());
    cairo_new_path(cr);
    for (const auto& e : path.elements()) {
      if (e.verb == Path::Verb::Move) cairo_move_to(cr, e.points[0].x, e.points[0].y);
      if (e.verb == Path::Verb::Line) cairo_line_to(cr, e.points[0].x, e.points[0].y);
      if (e.verb == Path::Verb::Cubic)
        cairo_curve_to(cr, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y, e.points[2].x, e.points[2].y);
      if (e.verb == Path::Verb::Close) cairo_close_path(cr);
    }
    cairo_pattern_t* p = KeptGradient::direct(gradient, path.bounds(), 1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_destroy(cr);
  }
};

struct Change {
  std::string name;
  Card card;
  bool kept;  // filled from the first card's picture
};

// The first card's gradient is painted and kept; each change is filled after
// it: the same box moved by whole pixels fills from the kept picture,
// anything the gradient's pixels depend on paints it anew; either way the
// picture is the one Cairo's own gradient gives.
TEST(KeptGradient, KeptByItsBoxEndsAndStops) {
  const Card first;
  auto changed = [&first](auto&& change) {
    Card c = first;
    change(c);
    return c;
  };
  const Change changes[] = {
      {"the same", first, true},
      {"moved by whole pixels", changed([](Card& c) { c.frame = c.frame.offset(7, -4.5); }), true},
      {"moved by a quarter pixel", changed([](Card& c) { c.frame = c.frame.offset(0, 0.125); }), false},
      {"taller", changed([](Card& c) { c.frame.height += 1; }), false},
      {"another colour", changed([](Card& c) { c.gradient.stops[1].color = RGBA(30, 31, 34, 1); }), false},
      {"translucent", changed([](Card& c) { c.gradient.stops[0].color = RGBA(255, 255, 255, 0.5); }), false},
      {"a stop moved", changed([](Card& c) { c.gradient.stops[0].location = 0.25; }), false},
      {"across", changed([](Card& c) { c.gradient.start = {0, 0.5}, c.gradient.end = {1, 0.5}; }), false},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    KeptCoverage& kept = KeptGradient::shared();
    kept.clear();
    CairoCanvas warm({200, 80}, 2), drawn({200, 80}, 2), fresh({200, 80}, 2);
    first.on(warm, false);
    const auto hits = kept.hits();
    change.card.on(drawn, false);
    EXPECT_EQ(kept.hits() - hits, change.kept ? 1 : 0);
    change.card.on(fresh, true);
    EXPECT_GT(fresh.pixel(160, 56).alpha, 0);
    EXPECT_LE(largestDifference(drawn, fresh), 1);
  }
}

// A slanted transform would sample the picture between its pixels: such a
// fill is drawn from the gradient itself and keeps nothing.
TEST(KeptGradient, ASlantedFillKeepsNothing) {
  KeptCoverage& kept = KeptGradient::shared();
  kept.clear();
  CairoCanvas c({200, 80}, 2);
  c.concat(Affine{1, 0.2, 0, 1, 0, 0});
  Card().on(c, false);
  EXPECT_EQ(kept.keptBytes(), 0u);
  EXPECT_GT(c.pixel(160, 80).alpha, 0);
}

}  // namespace
}  // namespace kept_gradient_test
}  // namespace tavilune::ui

#include "ui/kept_gradient.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "ui/cairo_canvas.h"
#include "ui/kept_drawing.h"
#include "ui/testing/picture_difference.h"

namespace tavilune::ui {
namespace kept_gradient_test {
namespace {

using testing::largestDifference;

// `path` filled with `gradient` straight from Cairo's gradient, bypassing
// what the canvas keeps.
void fillStraight(CairoCanvas& c, const Path& path, const LinearGradient& gradient) {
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

// A rounded card filled with a gradient, as the canvas fills it (from a kept
// picture when it has one) or (`fresh`) straight from Cairo's gradient.
struct Card {
  Rect frame{20, 10, 120, 36};
  LinearGradient gradient{{{RGBA(255, 255, 255, 1), 0}, {RGBA(243, 243, 245, 1), 1}}, {0.5, 0}, {0.5, 1}};
  void on(CairoCanvas& c, bool fresh) const {
    const Path path = Path::continuousRoundedRect(frame, 10);
    if (!fresh) return c.fill(path, gradient, FillRule::NonZero);
    fillStraight(c, path, gradient);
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
      // Changing only down, the colour is the same all along a row.
      {"wider", changed([](Card& c) { c.frame.width += 9; }), true},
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

// What a kept picture holds of its box: the colour of a gradient that
// changes only down is the same all along a row, one that changes only
// across the same all down a column.
enum class Held { columns, row, wholeBox };

std::size_t bytesHeld(Held held, int width, int height) {
  switch (held) {
    case Held::columns:
      return 4 * static_cast<std::size_t>(std::min(width, KeptGradient::kColumnsKept)) * static_cast<std::size_t>(height);
    case Held::row: return 4 * static_cast<std::size_t>(width);
    case Held::wholeBox: break;
  }
  return 4 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

struct GradientFill {
  std::string name;
  LinearGradient gradient;
  double scale = 2;
  Rect frame{20, 10, 120, 36};
  bool rounded = false;  // else a rectangle on whole device pixels
  Held held;
  Path path() const { return rounded ? Path::continuousRoundedRect(frame, 10) : Path::rect(frame); }
};

const RGBA kTop(255, 255, 255, 1), kBottom(30, 31, 34, 1), kHalf(40, 120, 220, 0.5);
const GradientFill kFills[] = {
    {"down", {{{kTop, 0}, {kBottom, 1}}, {0.5, 0}, {0.5, 1}}, 2, {20, 10, 120, 36}, false, Held::columns},
    {"down, rounded", {{{kTop, 0}, {kBottom, 1}}, {0.5, 0}, {0.5, 1}}, 2, {20, 10, 120, 36}, true, Held::columns},
    {"down, translucent, at 1.5", {{{kHalf, 0}, {kBottom, 0.7}}, {0.5, 0}, {0.5, 1}}, 1.5, {20, 10, 120, 36}, true,
     Held::columns},
    {"up, at 3", {{{kTop, 0}, {kHalf, 0.4}, {kBottom, 1}}, {0.2, 1}, {0.2, 0.1}}, 3, {7, 3, 100, 20}, true,
     Held::columns},
    {"down, narrower than a strip", {{{kTop, 0}, {kBottom, 1}}, {0.5, 0}, {0.5, 1}}, 2, {20, 10, 9.5, 36}, true,
     Held::columns},
    {"across", {{{kTop, 0}, {kBottom, 1}}, {0, 0.5}, {1, 0.5}}, 2, {20, 10, 120, 36}, false, Held::row},
    {"back across, translucent", {{{kHalf, 0.1}, {kTop, 0.9}}, {0.9, 0.3}, {0.05, 0.3}}, 1.5, {20, 10, 120, 36}, false,
     Held::row},
    {"both ways", {{{kTop, 0}, {kHalf, 0.5}, {kBottom, 1}}, {0, 0}, {1, 1}}, 2, {20, 10, 120, 36}, false,
     Held::wholeBox},
};

// A fill from the kept picture gives Cairo's own gradient's pixels,
// whichever part of its box the picture holds.
TEST(KeptGradient, KeepsColumnsOrARowWhereTheColourChangesOneWay) {
  for (const GradientFill& f : kFills) {
    SCOPED_TRACE(f.name);
    KeptCoverage& kept = KeptGradient::shared();
    kept.clear();
    CairoCanvas drawn({200, 80}, f.scale), fresh({200, 80}, f.scale);
    drawn.fill(f.path(), f.gradient, FillRule::NonZero);
    fillStraight(fresh, f.path(), f.gradient);
    const int width = static_cast<int>(f.frame.width * f.scale), height = static_cast<int>(f.frame.height * f.scale);
    EXPECT_EQ(kept.keptBytes(), bytesHeld(f.held, width, height));
    EXPECT_GT(fresh.pixel(width / 2 + static_cast<int>(f.frame.minX() * f.scale),
                          height / 2 + static_cast<int>(f.frame.minY() * f.scale))
                  .alpha,
              0);
    EXPECT_EQ(largestDifference(drawn, fresh), 0);
  }
}

// A kept drawing keeps its own pixels: a picture of a gradient's whole box
// made while it is drawn would never be filled from again, and is let go.
// A column or row stays for the next kept drawing that fills alike (the
// pile's cards, drawn anew as they come into view, share their faces').
TEST(KeptGradient, AKeptDrawingLeavesOnlyColumnsAndRowsKept) {
  for (const GradientFill& f : kFills) {
    SCOPED_TRACE(f.name);
    KeptCoverage& kept = KeptGradient::shared();
    kept.clear();
    keptDrawings().clear();
    const auto fill = [&f](Canvas& k) { k.fill(f.path(), f.gradient, FillRule::NonZero); };
    CairoCanvas inside({200, 80}, f.scale), again({200, 80}, f.scale), straight({200, 80}, f.scale);
    inside.keptDrawing("gradient-card", {0, 0, 200, 80}, fill);
    const int width = static_cast<int>(f.frame.width * f.scale), height = static_cast<int>(f.frame.height * f.scale);
    EXPECT_EQ(kept.keptBytes(), f.held == Held::wholeBox ? 0 : bytesHeld(f.held, width, height));
    const auto hits = kept.hits();
    again.keptDrawing("another-gradient-card", {0, 0, 200, 80}, fill);
    EXPECT_EQ(kept.hits() - hits, f.held == Held::wholeBox ? 0 : 1);
    fill(straight);
    EXPECT_EQ(largestDifference(inside, straight), 0);
    EXPECT_EQ(largestDifference(again, straight), 0);
  }
  keptDrawings().clear();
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

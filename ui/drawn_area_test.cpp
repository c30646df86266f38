/*
 * Checks that putting off the clearing of a canvas does not show in its pixels. Small functions
 * build frames as closures, some wrapping others, and each sequence of frames is played on one
 * reused canvas while a fresh canvas draws just the last frame; the two must match exactly. A
 * second test compares an opaque erase with the same path filled through plain Cairo, and a third
 * checks the rounding and clamping of `DrawnArea` without a picture.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/cairo_canvas.h"
#include "ui/drawn_area.h"
#include "ui/testing/picture_difference.h"

namespace tavilune::ui {
namespace drawn_area_test {
namespace {

using Frame = std::function<void(Canvas&)>;

const RGBA kRed = RGBA::unit(0.9, 0.1, 0.1, 1);
// Translucent, so pixels wrongly left underneath would show through it, where the opaque red would
// hide them.
const RGBA kGlass = RGBA::unit(0.2, 0.4, 0.9, 0.6);

Frame card(Rect r, RGBA color = kRed) {
  return [r, color](Canvas& c) { c.fill(Path::continuousRoundedRect(r, 8), color, FillRule::NonZero); };
}

Frame label(Point at, const std::string& text) {
  return [at, text](Canvas& c) {
    c.text(AttributedText(TextRun(text, 13)), at, std::nullopt, std::nullopt, RGBA::black(1), {});
  };
}

Frame shadowed(Rect r) {
  return [r](Canvas& c) {
    c.beginShadow({RGBA::black(0.4), 8, {0, 4}, r});
    card(r, kGlass)(c);
    c.endShadow();
  };
}

Frame layered(Rect r, double opacity, double blur) {
  return [r, opacity, blur](Canvas& c) {
    c.beginLayer({opacity, BlendMode::Normal, blur, r});
    card(r)(c);
    label({r.minX() + 4, r.minY() + 4}, "Copy")(c);
    c.endLayer();
  };
}

Frame clipped(Rect clip, Frame inside) {
  return [clip, inside](Canvas& c) {
    // Saved and restored round the clip, so that it does not cut whatever `both` or a later frame
    // draws next.
    c.save();
    c.clip(Path::roundedRect(clip, 6), FillRule::NonZero);
    inside(c);
    c.restore();
  };
}

Frame erased(Rect under, Rect hole) {
  return [under, hole](Canvas& c) {
    card(under, kGlass)(c);
    // Destination-out takes away what is already drawn according to the alpha of the fill; its
    // colour does not matter, and the opaque ellipse clears its inside fully.
    c.beginLayer({1, BlendMode::DestinationOut, 0, hole, std::nullopt, true});
    c.fill(Path::ellipse(hole), RGBA::black(1), FillRule::NonZero);
    c.endLayer();
  };
}

Frame turned(Rect r, double radians) {
  return [r, radians](Canvas& c) {
    c.save();
    // Moved to the middle first, then turned, so the card, drawn centred on the origin, turns
    // about its own centre. A 90 by 50 card turned by 0.6 radians needs a box of about 102 by 92,
    // far more than its unturned height.
    c.concat(Affine::translation(r.midX(), r.midY()));
    c.concat(Affine::rotation(radians));
    card({-r.width / 2, -r.height / 2, r.width, r.height})(c);
    c.restore();
  };
}

// A sharp corner's miter reaches far past the points of its path.
Frame spike(Point tip) {
  return [tip](Canvas& c) {
    Path p;
    p.moveTo({tip.x - 30, tip.y + 4});
    p.lineTo(tip);
    p.lineTo({tip.x - 30, tip.y + 8});
    StrokeStyle style = StrokeStyle::ofWidth(3);
    // The two lines meet at about 7.3 degrees, which makes the miter some 15.6 times the stroke's
    // width. That is under the limit of 20, so the point is kept and reaches about 23 points past
    // `tip`; with the tip at x 150 it runs off the 160 wide canvas.
    style.miterLimit = 20;
    c.stroke(p, RGBA::black(1), style);
  };
}

Frame blurred(Rect r) {
  return [r](Canvas& c) { c.blurredFill(Path::ellipse(r), FillRule::NonZero, RGBA::black(0.5), 12, r); };
}

// A card kept as a picture, copied where nothing was drawn yet.
Frame kept(Point at) {
  return [at](Canvas& c) {
    c.save();
    c.concat(Affine::translation(at.x, at.y));
    // The same key, box and drawing are used on every call, and the place comes from the transform
    // alone, so one kept picture can serve at different positions.
    c.keptDrawing("drawn area card", {0, 0, 50, 30}, card({0, 0, 50, 30}, kGlass));
    c.restore();
  };
}

Frame both(Frame first, Frame second) {
  return [first, second](Canvas& c) {
    first(c);
    second(c);
  };
}

struct Sequence {
  std::string name;
  std::vector<Frame> frames;
};

// A canvas cleared between frames ends as a fresh one that drew only the
// last: nothing an earlier frame drew is left behind.
TEST(CairoCanvasClear, ACanvasClearedBetweenFramesEndsAsAFreshOne) {
  const Size size{160, 120};
  const std::vector<Sequence> sequences = {
      {"a card pulled out then pushed back", {card({10, 10, 140, 100}), card({60, 80, 40, 20})}},
      {"content moving", {card({4, 4, 40, 30}), label({60, 50}, "Moving"), card({110, 80, 40, 30})}},
      {"a shadow moving", {shadowed({20, 20, 50, 40}), shadowed({90, 60, 50, 40})}},
      {"a translucent, blurred layer", {layered({10, 10, 80, 50}, 0.5, 6), layered({70, 60, 60, 40}, 1, 0)}},
      {"a clip", {clipped({0, 0, 160, 120}, card({0, 0, 160, 120})), clipped({40, 30, 50, 40}, card({0, 0, 160, 120}))}},
      {"an erase", {erased({10, 10, 140, 100}, {40, 30, 60, 50}), card({120, 90, 20, 20})}},
      {"a turned card", {turned({60, 40, 90, 50}, 0.6), card({10, 10, 20, 20})}},
      {"a miter's tip", {spike({150, 20}), card({10, 80, 20, 20})}},
      {"a kept blur", {blurred({20, 20, 60, 40}), blurred({20, 20, 60, 40}), card({120, 90, 20, 20})}},
      {"nothing after something", {card({10, 10, 100, 80}), [](Canvas&) {}}},
      {"a kept card moving over what the last frame left",
       {card({10, 10, 140, 100}), kept({20, 20}), both(kept({30, 26}), label({40, 30}, "Over"))}},
      {"a kept card over a card drawn before it", {kept({60, 60}), both(card({40, 40, 60, 40}), kept({50, 50}))}},
      {"a kept card that stays", {kept({20, 20}), kept({20, 20}), kept({20, 20})}},
      {"a kept card that stays, drawn over last frame", {both(kept({20, 20}), label({30, 30}, "Over")), kept({20, 20})}},
      {"a kept card that stays over a card drawn before it", {kept({20, 20}), both(card({10, 10, 30, 30}), kept({20, 20}))}},
      {"a kept card that stays, the picture read before it",
       {kept({20, 20}),
        [](Canvas& c) {
          // The picture is asked for while the last frame's card has not been drawn again.
          // Leftovers must be cleared for reading, so the card that follows cannot count on its
          // earlier copy still being there.
          static_cast<void>(dynamic_cast<CairoCanvas&>(c).surface());
          kept({20, 20})(c);
        }}},
      {"a kept card under a rounded clip", {card({0, 0, 160, 120}), clipped({30, 30, 60, 40}, kept({20, 20}))}},
      {"a kept card in a box of whole pixels",
       {card({0, 0, 160, 120}),
        [](Canvas& c) {
          c.save();
          // At scale 2 this clip is device pixels 60 to 180 across and 60 to 140 down. The card
          // covers 40 to 140 and 40 to 100, so just its lower right part, from 60 on both axes,
          // may be painted.
          c.clip(Path::rect({30, 30, 60, 40}), FillRule::NonZero);
          kept({20, 20})(c);
          c.restore();
        }}},
  };
  for (const auto& sequence : sequences) {
    SCOPED_TRACE(sequence.name);
    CairoCanvas reused(size, 2), fresh(size, 2);
    for (const auto& frame : sequence.frames) {
      // Cleared before the first frame too, so clearing an untouched canvas is covered as well.
      reused.clear();
      frame(reused);
    }
    sequence.frames.back()(fresh);
    EXPECT_EQ(testing::largestDifference(reused, fresh), 0);
  }
}

// Erasing with an opaque colour is made in two passes of its own; the
// pixels are those of Cairo's own destination-out fill.
TEST(CairoCanvasErase, AnOpaqueEraseGivesCairosOwnPixels) {
  Path star;
  // The lines wind twice round the middle of the star: non-zero fills it, even-odd leaves it a
  // hole, so the two rules give different pictures.
  star.moveTo({50, 5});
  star.lineTo({80, 95});
  star.lineTo({5, 35});
  star.lineTo({95, 35});
  star.lineTo({20, 95});
  star.close();
  // Fractional edges stay off the grid at scale 2, as 10.3 becomes 20.6, so partly covered pixels
  // are compared too.
  const std::vector<std::pair<std::string, Path>> outlines = {
      {"a rounded card off the pixel grid", Path::continuousRoundedRect({10.3, 12.7, 61.1, 40.4}, 9)},
      {"an ellipse", Path::ellipse({20.5, 8.25, 50, 70})},
      {"a star crossing itself", star},
  };
  // Gives the erase both translucent and opaque pixels to work on, and the soft edge between them.
  const auto background = [](Canvas& c) {
    c.fill(Path::rect({0, 0, 100, 100}), kGlass, FillRule::NonZero);
    c.fill(Path::ellipse({30, 30, 60, 60}), kRed, FillRule::NonZero);
  };
  for (const auto& [name, path] : outlines) {
    for (const FillRule rule : {FillRule::NonZero, FillRule::EvenOdd}) {
      SCOPED_TRACE(name + (rule == FillRule::EvenOdd ? ", even-odd" : ", non-zero"));
      CairoCanvas erasing({100, 100}, 2), erasedByCairo({100, 100}, 2);
      background(erasing);
      erasing.beginLayer({1, BlendMode::DestinationOut, 0, std::nullopt, std::nullopt, true});
      erasing.fill(path, RGBA::black(1), rule);
      erasing.endLayer();
      background(erasedByCairo);
      cairo_t* cr = cairo_create(erasedByCairo.surface());
      // A new context does not take over the canvas's transform, so the scale of 2 is set again
      // before the path is laid down in points.
      cairo_scale(cr, 2, 2);
      for (const auto& e : path.elements()) {
        if (e.verb == Path::Verb::Move) cairo_move_to(cr, e.points[0].x, e.points[0].y);
        if (e.verb == Path::Verb::Line) cairo_line_to(cr, e.points[0].x, e.points[0].y);
        if (e.verb == Path::Verb::Cubic)
          cairo_curve_to(cr, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y, e.points[2].x,
                         e.points[2].y);
        if (e.verb == Path::Verb::Close) cairo_close_path(cr);
      }
      cairo_set_fill_rule(cr, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
      // The source is left at Cairo's default, opaque black, which matches the colour of the erase
      // above.
      cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
      cairo_fill(cr);
      cairo_destroy(cr);
      EXPECT_EQ(testing::largestDifference(erasing, erasedByCairo), 0);
    }
  }
}

TEST(DrawnArea, RoundsOutwardAndStaysInsideThePicture) {
  DrawnArea area(100, 50);
  EXPECT_EQ(area.box(), std::nullopt);
  area.add(10.5, 20, 30.1, 20);  // no height on a pixel edge: touches nothing
  EXPECT_EQ(area.box(), std::nullopt);
  area.add(10.5, 20.2, 30.1, 25.9);
  EXPECT_EQ(area.box(), (PixelBox{10, 20, 31, 26}));
  // Clamped to 0 to 100 across and 40 to 50 down, then joined with the earlier box, whose top edge
  // at 20 stays.
  area.add(-5, 40, 200, 80);
  EXPECT_EQ(area.box(), (PixelBox{0, 20, 100, 50}));
  area.reset();
  // A single NaN widens the whole box; the three ordinary numbers beside it are not used.
  area.add(std::nan(""), 0, 1, 1);  // unknown: anywhere
  EXPECT_EQ(area.box(), (PixelBox{0, 0, 100, 50}));
}

}  // namespace
}  // namespace drawn_area_test
}  // namespace tavilune::ui

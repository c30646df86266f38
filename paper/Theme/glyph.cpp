/*
 * Turns coordinate lists into paths and draws them through canvas callbacks, wrapped in fixed
 * square frames that accessibility skips. WarnSign goes through GlyphView and sets its colour,
 * while Spinner and StatusKeyGlyph draw shapes of their own. The bodies copy what a callback needs
 * from the view; the foreground colour, the timeline and the Reduce Motion setting come from the
 * environment handed over at drawing time.
 */
#include "paper/Theme/glyph.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "paper/Theme/paper.h"
#include "ui/timeline_clock.h"

namespace tavilune::paper {

namespace {

// The list does not own its points, so a Piece is built inside the call that consumes it and must
// not be kept beyond that expression.
struct Piece {
  std::initializer_list<ui::Point> points;
  bool closed = false;
};

void add(ui::Path& path, const Piece& piece, double s) {
  bool first = true;
  for (const auto& p : piece.points) {
    const ui::Point at{p.x * s, p.y * s};
    if (first) path.moveTo(at); else path.lineTo(at);
    first = false;
  }
  // A piece without points has begun no outline, so a close here would fall on whatever the path
  // held before.
  if (piece.closed && !first) path.close();
}

void add(ui::Path& path, std::initializer_list<Piece> pieces, double s) {
  for (const auto& piece : pieces) add(path, piece, s);
}

// The ink the warning sign and the spinner share.
RGBA signInk(const Paper& paper) { return paper.dark ? RGBA::white(0.86) : RGBA::black(0.85); }

ui::Node square(ui::Node drawing, double size) {
  return drawing.frame(size, size).accessibilityHidden();
}

}  // namespace

ui::Path glyphPath(Glyph glyph, double side) {
  const double s = side / 16;
  ui::Path p;
  switch (glyph) {
    case Glyph::check: add(p, {{{{3.2, 8.5}, {6.2, 11.6}, {12.8, 4.4}}}}, s); break;
    case Glyph::chevronRight: add(p, {{{{6, 3}, {11, 8}, {6, 13}}}}, s); break;
    case Glyph::chevronLeft: add(p, {{{{10, 3}, {5, 8}, {10, 13}}}}, s); break;
    case Glyph::upDown:
      add(p, {{{{4.9, 6.1}, {8, 3}, {11.1, 6.1}}}, {{{4.9, 9.9}, {8, 13}, {11.1, 9.9}}}}, s);
      break;
    case Glyph::warn:
      // The last piece is a line only 0.01 units long: the round caps that WarnSign asks for turn
      // it into the dot of the sign.
      add(p, {{{{8, 2.3}, {14.2, 13}, {1.8, 13}}, true}, {{{8, 6.4}, {8, 9.6}}}, {{{8, 11.3}, {8.01, 11.3}}}}, s);
      break;
    case Glyph::xmark: add(p, {{{{3.5, 3.5}, {12.5, 12.5}}}, {{{12.5, 3.5}, {3.5, 12.5}}}}, s); break;
    case Glyph::plus: add(p, {{{{8, 2.8}, {8, 13.2}}}, {{{2.8, 8}, {13.2, 8}}}}, s); break;
    case Glyph::minus: add(p, {{{{2.8, 8}, {13.2, 8}}}}, s); break;
    case Glyph::play: add(p, {{{{5.2, 3.2}, {5.2, 12.8}, {12.8, 8}}, true}}, s); break;
    case Glyph::email:
      p.append(ui::Path::continuousRoundedRect({1.8 * s, 3.3 * s, 12.4 * s, 9.4 * s}, 2.2 * s));
      add(p, {{{{2.5, 5.2}, {8, 9.4}, {13.5, 5.2}}}}, s);
      break;
    case Glyph::textTool:
      add(p, {{{{2.9, 6.1}, {2.9, 3.5}, {13.1, 3.5}, {13.1, 6.1}}}, {{{8, 3.5}, {8, 12.7}}}, {{{5.6, 12.7}, {10.4, 12.7}}}},
          s);
      break;
  }
  return p;
}

ui::Node GlyphView::body(const ui::Environment&) const {
  const GlyphView me = *this;
  return square(ui::CanvasNode([me](ui::Canvas& c, ui::Size box, const ui::Environment& env) {
                  // Centred in whatever frame it is given.
                  c.save();
                  // A glyph of 16 in a box of 20 moves 2 right and 2 down. The save and restore
                  // around it keep the shift away from later drawing.
                  c.concat(ui::Affine::translation((box.width - me.size) / 2, (box.height - me.size) / 2));
                  const ui::Path path = glyphPath(me.glyph, me.size);
                  // The filled glyph takes no notice of weight, cap or join.
                  if (me.glyph == Glyph::play) {
                    c.fill(path, env.foreground, ui::FillRule::NonZero);
                  } else {
                    ui::StrokeStyle style;
                    style.width = me.size * me.weight / 16;
                    style.cap = me.cap;
                    style.join = me.join;
                    style.miterLimit = 6;
                    c.stroke(path, env.foreground, style);
                  }
                  c.restore();
                }),
                size);
}

// The ink is resolved from the paper here and reaches GlyphView's callback as the foreground of
// its environment.
ui::Node WarnSign::body(const ui::Environment& env) const {
  return ui::view(GlyphView{Glyph::warn, size, 1.4, ui::LineCap::Round, ui::LineJoin::Round})
      .foregroundColor(signInk(paperOf(env)));
}

// In doubles 0.3 / 0.1 comes out just under 3, which floor alone would turn into 2; with the small
// addition it gives 3.
int Spinner::step(double sinceReference, bool reduceMotion) {
  if (reduceMotion) return 0;
  // A hair (a tenth of a microsecond) over the tick, so a time written as
  // whole tenths lands on its own tenth even through a wall clock's rounding.
  const auto tenths = static_cast<long long>(std::floor(sinceReference / kTick + 1e-6));
  // A C++ remainder takes the sign of the dividend, so times before the reference date need the
  // shift: -1 tenth leaves -1, then 7, and the step stays within 0–7.
  return static_cast<int>(((tenths % 8) + 8) % 8);
}

int Spinner::step(const ui::Timeline* timeline, bool reduceMotion) {
  if (!timeline) return 0;
  return step(timeline->wallSeconds() - kReferenceDate, reduceMotion);
}

void Spinner::wheel(ui::Canvas& c, double side, int step, const RGBA& ink) {
  const double u = side / 16;
  for (int i = 0; i < 8; ++i) {
    c.save();
    // Each step is 45° clockwise. At step 0 the faintest bar, 0, points up and the brightest, 7,
    // stands one place behind it, with the fading tail behind that.
    const double angle = (i + step) * std::numbers::pi / 4;
    // Brings the centre (8, 8) to the origin, turns, and moves it back; a bare rotation would
    // swing the bars around the top left corner.
    c.concat(ui::Affine::translation(-8 * u, -8 * u)
                 .then(ui::Affine::rotation(angle))
                 .then(ui::Affine::translation(8 * u, 8 * u)));
    c.fill(ui::Path::continuousRoundedRect({7.25 * u, 1 * u, 1.5 * u, 4 * u}, 0.75 * u),
           ink.withAlpha(ink.alpha * (0.18 + 0.82 * i / 7.0)), ui::FillRule::NonZero);
    c.restore();
  }
}

ui::Node Spinner::body(const ui::Environment& env) const {
  // Unlike the step, the ink is fixed when the body is built, so a change of paper needs a new
  // body.
  const RGBA ink = signInk(paperOf(env));
  // The step is read when the wheel is drawn, not when the tree is built.
  return square(ui::CanvasNode([ink](ui::Canvas& c, ui::Size box, const ui::Environment& drawn) {
                  wheel(c, box.width, step(drawn.get<ui::TimelineClockKey>(), drawn.reduceMotion), ink);
                }),
                size);
}

ui::Node StatusKeyGlyph::body(const ui::Environment&) const {
  const bool solid = filled;
  return square(ui::CanvasNode([solid](ui::Canvas& c, ui::Size box, const ui::Environment& env) {
                  const double u = box.width / 16;
                  ui::Path letter;
                  if (solid)
                    add(letter, {{{{4, 4}, {6.15, 4}, {8, 8.37}, {9.85, 4}, {12, 4}, {9.04, 11}, {6.96, 11}}, true}}, u);
                  else
                    add(letter, {{{{4, 4}, {5.75, 4}, {8, 9.18}, {10.25, 4}, {12, 4}, {8.96, 11}, {7.04, 11}}, true}}, u);
                  if (solid) {
                    ui::Path key = ui::Path::continuousRoundedRect({u, u, 14 * u, 14 * u}, 3.75 * u);
                    // The letter lies wholly inside the key, so under the even-odd rule its area
                    // is crossed twice and stays open. A non-zero fill could cover it, depending
                    // on the direction of the outlines.
                    key.append(letter);
                    c.fill(key, env.foreground, ui::FillRule::EvenOdd);
                  } else {
                    ui::StrokeStyle style;
                    style.width = 1.5 * u;
                    // The stroke straddles its path by 0.75 units, so an inset of 1.75 puts the
                    // outer edge at 1 and 15 units, the same extent as the solid key.
                    c.stroke(ui::Path::continuousRoundedRect({1.75 * u, 1.75 * u, 12.5 * u, 12.5 * u}, 3 * u),
                             env.foreground, style);
                    c.fill(letter, env.foreground, ui::FillRule::NonZero);
                  }
                }),
                size);
}

}  // namespace tavilune::paper

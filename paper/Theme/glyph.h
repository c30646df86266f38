// The screens' line symbols, drawn from coordinates on a 16-unit square, and
// the views that draw them: GlyphView, WarnSign, Spinner, StatusKeyGlyph.
// Not the bar's icon catalogue: these are the screens' own.
#pragma once

#include "ui/canvas.h"
#include "ui/node.h"
#include "ui/path.h"
#include "ui/timeline_clock.h"

namespace tavilune::paper {

enum class Glyph { check, chevronRight, chevronLeft, upDown, warn, xmark, plus, minus, play, email, textTool };

// The glyph scaled to a square of `side` points, origin at the top left.
ui::Path glyphPath(Glyph glyph, double side);

// Strokes the glyph (fills `play`) in the foreground colour, line width
// size × weight ÷ 16, miter limit 6, in a size × size frame.
struct GlyphView {
  Glyph glyph = Glyph::check;
  double size = 16;
  double weight = 1.5;
  ui::LineCap cap = ui::LineCap::Round;
  ui::LineJoin join = ui::LineJoin::Round;

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const GlyphView&, const GlyphView&) = default;
};

// The warning triangle in the label ink.
struct WarnSign {
  double size = 14;
  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const WarnSign&, const WarnSign&) = default;
};

// Eight bars turning one place every 0.1 s, all spinners in one phase,
// standing still under Reduce Motion. Each drawing shows the tick of the
// environment's timeline clock (its host's), so the wheel turns with no new
// tree; without a clock it stands still.
struct Spinner {
  double size = 16;

  static constexpr double kTick = 0.1;
  // Seconds from 1970 to 2001.
  static constexpr double kReferenceDate = 978307200;

  // The step at `sinceReference` seconds since 1 January 2001 UTC.
  static int step(double sinceReference, bool reduceMotion);
  // The step shown now by `timeline`'s wall time.
  static int step(const ui::Timeline* timeline, bool reduceMotion);
  // Draws the wheel at `step` (0–7) over a canvas `side` points wide.
  static void wheel(ui::Canvas& canvas, double side, int step, const ui::RGBA& ink);
  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const Spinner&, const Spinner&) = default;
};

// The menu-bar symbol: a rounded key with the letter V, solid with the letter
// cut out, or outlined with a solid letter; in the foreground colour.
struct StatusKeyGlyph {
  bool filled = true;
  double size = 16;
  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const StatusKeyGlyph&, const StatusKeyGlyph&) = default;
};

}  // namespace tavilune::paper

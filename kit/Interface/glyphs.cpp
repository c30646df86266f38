/*
 * Builds a set of icons from SVG path data and simple shapes, all in a 16-unit design box. The
 * first call of an accessor parses and assembles its glyph, and later calls return that same
 * constant object. Glyphs::kind chooses among these accessors for an item's kind and hands the
 * caller a copy, so the shared glyphs stay as they were built.
 */
#include "kit/Interface/glyphs.h"

#include "kit/Interface/svg_path.h"

namespace tavilune::kit {

namespace {

using ui::Path;

// Takes the top-left corner and the size. The email frame (1.8, 3.3, 12.4, 9.4) ends at x 14.2 and
// y 12.7, which leaves equal margins on opposite sides of the box.
Path rounded(double x, double y, double w, double h, double r) {
  return Path::roundedRect({x, y, w, h}, r);
}
// Takes the bounding box, not a centre and radii. In notKept, (1.8, 1.8, 12.4, 12.4) is a ring
// around (8, 8) with radius 6.2, so its slash starts at 8 - 6.2 × 0.7071 ≈ 3.62, right on the
// ring.
Path ellipse(double x, double y, double w, double h) { return Path::ellipse({x, y, w, h}); }

// Shapes in `extra` are stroked with the lines, while those in `solid` are filled together
// even-odd, so one shape inside another becomes a hole. That is how menuBarFilled cuts its V out
// of the key.
Glyph plain(std::vector<std::string_view> lines, std::vector<Path> extra = {}, std::vector<Path> solid = {}) {
  return Glyph(16, lines, extra, solid);
}
Glyph roundGlyph(std::vector<std::string_view> lines, std::vector<Path> extra = {}, std::vector<Path> solid = {}) {
  return Glyph::symbol(lines, extra, solid);
}

}  // namespace

// The static is local to the function, so it is initialised once even when several threads make
// the first call, and the returned reference stays valid until the program's statics are
// destroyed.
#define TAVILUNE_GLYPH(name, ...)            \
  const Glyph& Glyphs::name() {              \
    static const Glyph glyph = __VA_ARGS__;  \
    return glyph;                            \
  }

// Capitals are absolute and small letters relative: the bar starts at (2.9, 6.1), rises to y 3.5,
// runs 10.2 right to x 13.1 and drops back to 6.1.
TAVILUNE_GLYPH(text, plain({"M2.9 6.1V3.5h10.2v2.6M8 3.5v9.2M5.6 12.7h4.8"}))
TAVILUNE_GLYPH(email, plain({"M2.5 5.2 8 9.4l5.5-4.2"}, {rounded(1.8, 3.3, 12.4, 9.4, 2.2)}))
TAVILUNE_GLYPH(link, plain({"M6.7 8.7a3.3 3.3 0 0 0 5 .3l2-2A3.3 3.3 0 0 0 9 2.3L7.7 3.6M9.3 7.3a3.3 3.3 0 0 0-5-.3l-2 "
                            "2A3.3 3.3 0 0 0 7 13.7l1.3-1.3"}))
TAVILUNE_GLYPH(phone, plain({"M5.5 2.1 3.6 2.6a1.4 1.4 0 0 0-1 1.6c.7 4.9 4.3 8.5 9.2 9.2a1.4 1.4 0 0 0 1.6-1l.5-1.9-3.1-"
                             "1.4-1.3 1.3A6.3 6.3 0 0 1 6.2 7.1l1.3-1.3z"}))
TAVILUNE_GLYPH(address, plain({"M8 14.5 4.2 8.6a4.6 4.6 0 1 1 7.6 0z"}, {}, {ellipse(6.7, 4.9, 2.6, 2.6)}))
TAVILUNE_GLYPH(picture, plain({"M2.4 11.2l3.3-3.3 2.6 2.6 1.9-1.9 3.4 3.4"}, {rounded(2, 3, 12, 10, 2.2)},
                              {ellipse(9.4, 5.2, 2.2, 2.2)}))
TAVILUNE_GLYPH(page, plain({"M4.4 1.8h4.7l3.3 3.3V13a1.2 1.2 0 0 1-1.2 1.2H4.4A1.2 1.2 0 0 1 3.2 13V3a1.2 1.2 0 0 1 "
                            "1.2-1.2zM9 2v3.2h3.2"}))
TAVILUNE_GLYPH(table, plain({"M2 6.5h12M2 9.9h12M6.3 6.5v6.5"}, {rounded(1.8, 2.8, 12.4, 10.4, 2.2)}))
TAVILUNE_GLYPH(redo, roundGlyph({"M13.2 8a5.2 5.2 0 1 1-1.6-3.75M13.4 2v3.2h-3.2"}))
TAVILUNE_GLYPH(notKept, plain({"M3.62 3.62l8.76 8.76"}, {ellipse(1.8, 1.8, 12.4, 12.4)}))
TAVILUNE_GLYPH(keyboard, plain({"M3.6 6.5h1.5M6.1 6.5h1.5M8.6 6.5h1.5M11.1 6.5h1.3M4.9 9.6h6.2"},
                               {rounded(1, 3.3, 14, 9.4, 2.3)}))
TAVILUNE_GLYPH(search, roundGlyph({"M10.3 10.3l3.4 3.4"}, {ellipse(2.6, 2.6, 8.8, 8.8)}))
TAVILUNE_GLYPH(ellipsis, roundGlyph({}, {}, {ellipse(2.15, 6.85, 2.3, 2.3), ellipse(6.85, 6.85, 2.3, 2.3),
                                             ellipse(11.55, 6.85, 2.3, 2.3)}))
TAVILUNE_GLYPH(chevronRight, roundGlyph({"M6 3l5 5-5 5"}))
TAVILUNE_GLYPH(chevronUp, roundGlyph({"M3.5 10.5 8 6l4.5 4.5"}))
TAVILUNE_GLYPH(check, roundGlyph({"M3.2 8.5l3 3.1 6.6-7.2"}))
TAVILUNE_GLYPH(xmark, roundGlyph({"M4.5 4.5l7 7M11.5 4.5l-7 7"}))
TAVILUNE_GLYPH(autoSign, plain({"M2.6 3.2 7.4 8l-4.8 4.8M8.6 3.2 13.4 8l-4.8 4.8"}))
TAVILUNE_GLYPH(menuBarHollow, plain({}, {rounded(1.75, 1.75, 12.5, 12.5, 3)},
                                    {SVGPath::path("M4 4 5.75 4 8 9.18 10.25 4 12 4 8.96 11 7.04 11z")}))
TAVILUNE_GLYPH(menuBarFilled, plain({}, {}, {rounded(1, 1, 14, 14, 3.75),
                                             SVGPath::path("M4 4 6.15 4 8 8.37 9.85 4 12 4 9.04 11 6.96 11z")}))
TAVILUNE_GLYPH(form, plain({"M8 1.4v2.7M8 11.9v2.7M1.4 8h2.7M11.9 8h2.7"}, {ellipse(4.1, 4.1, 7.8, 7.8)}))
TAVILUNE_GLYPH(records, plain({"M2 6.6h12M2 9.8h12M6.4 6.6v6.4"}, {rounded(2, 3, 12, 10, 2.2)}))
TAVILUNE_GLYPH(capture, plain({"M2.4 5.6V4.2a1.8 1.8 0 0 1 1.8-1.8h1.4", "M10.4 2.4h1.4a1.8 1.8 0 0 1 1.8 1.8v1.4",
                               "M13.6 10.4v1.4a1.8 1.8 0 0 1-1.8 1.8h-1.4", "M5.6 13.6H4.2a1.8 1.8 0 0 1-1.8-1.8v-1.4"}))
TAVILUNE_GLYPH(tab, roundGlyph({"M2.5 8h8M7.5 4.8 10.7 8l-3.2 3.2M13.5 4.2v7.6"}))

#undef TAVILUNE_GLYPH

Glyph Glyphs::kind(ItemKind kind) {
  switch (kind) {
    case ItemKind::text: return text();
    case ItemKind::email: return email();
    case ItemKind::link: return link();
    case ItemKind::file: return page();
    case ItemKind::image: return picture();
    case ItemKind::phone: return phone();
    case ItemKind::address: return address();
    case ItemKind::table: return table();
    // Built from finished, empty paths, so there is no path data to parse and nothing to share.
    case ItemKind::blank: return Glyph(16, ui::Path{}, std::nullopt);
  }
  // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
  // about a kind that was left out.
  return text();
}

}  // namespace tavilune::kit

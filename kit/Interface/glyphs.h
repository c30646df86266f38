// The shared icons, each built once on first use.
#pragma once

#include "kit/Interface/glyph.h"
#include "kit/Interface/item_kind.h"

namespace tavilune::kit {

struct Glyphs {
  static const Glyph& text();
  static const Glyph& email();
  static const Glyph& link();
  static const Glyph& phone();
  static const Glyph& address();
  static const Glyph& picture();
  static const Glyph& page();
  static const Glyph& table();
  static const Glyph& redo();
  static const Glyph& notKept();
  static const Glyph& keyboard();
  static const Glyph& search();
  static const Glyph& ellipsis();
  static const Glyph& chevronRight();
  static const Glyph& chevronUp();
  static const Glyph& check();
  static const Glyph& xmark();
  static const Glyph& autoSign();  // the double chevron ("auto")
  static const Glyph& menuBarHollow();
  static const Glyph& menuBarFilled();
  static const Glyph& form();     // four ticks pointing at a ring: filling a form
  static const Glyph& records();  // a table's rules and divider in a frame
  static const Glyph& capture();  // the four curved corners of a frame
  static const Glyph& tab();      // a shaft and arrowhead against a bar: the tab key

  // The kind's icon; `blank` gets a new glyph that draws nothing.
  static Glyph kind(ItemKind kind);
};

}  // namespace tavilune::kit

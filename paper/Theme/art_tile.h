// A feature picture in a square tile: the theme's art ground, the picture
// covering a centred square `zoom` times the tile, cut to the tile's rounded
// corners, and a thin rim inside the edge. Hidden from screen readers.
#pragma once

#include "paper/Theme/paper_art.h"
#include "ui/node.h"

namespace tavilune::paper {

struct ArtTile {
  PaperArt art = PaperArt::severalItems;
  double side = 0;
  double zoom = 1;
  double radius = 0;

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const ArtTile&, const ArtTile&) = default;
};

}  // namespace tavilune::paper

// Pango layouts a canvas keeps between frames, so text drawn again with the
// same runs, colour, width and cut is not shaped again. Layouts follow their
// context, so a changed drawing scale lays them out afresh on their own.
#pragma once

#include <pango/pango.h>

#include <cstddef>
#include <memory>
#include <optional>

#include "ui/canvas.h"
#include "ui/lru_cache.h"
#include "ui/text.h"

namespace tavilune::ui {

// Everything a layout's lines and colours depend on.
struct TextLayoutKey {
  AttributedText text;
  RGBA foreground;
  std::optional<double> width;
  std::optional<int> lineLimit;
  TextLines::Cut cut = TextLines::Cut::Tail;
  friend bool operator==(const TextLayoutKey&, const TextLayoutKey&) = default;
};

class KeptTextLayouts {
 public:
  // The most layouts kept: a screenful of labels with room to scroll.
  static constexpr std::size_t capacity = 512;

  // The layout for `key` on `context`, made now when none is kept.
  PangoLayout* layout(PangoContext* context, const TextLayoutKey& key);
  std::size_t size() const { return kept_.size(); }

 private:
  struct Unref {
    void operator()(PangoLayout* l) const;
  };
  struct KeyHash {
    std::size_t operator()(const TextLayoutKey& k) const;
  };
  LruCache<TextLayoutKey, std::unique_ptr<PangoLayout, Unref>, KeyHash> kept_{capacity};
};

}  // namespace tavilune::ui

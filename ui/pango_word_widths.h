// Widths of a line of printable ASCII from the widths of its words, each
// shaped once and kept: most lines share most of their words with lines
// measured before. A word's width is used only where HarfBuzz says the
// shaping of the whole line cannot differ there (no kerning pair or
// contextual rule reaches across the join); anywhere else the line is
// shaped whole by its caller.
#pragma once

#include <hb.h>
#include <pango/pango.h>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/lru_cache.h"

namespace tavilune::ui {

class PangoWordWidths {
 public:
  explicit PangoWordWidths(std::size_t capacity);
  ~PangoWordWidths();
  PangoWordWidths(const PangoWordWidths&) = delete;
  PangoWordWidths& operator=(const PangoWordWidths&) = delete;

  // The width in Pango units of `text` shaped as the one item `item` (kept
  // by the caller for as long as this lives), as Pango shapes it; none when
  // the text is one word or a join between its words is not safe.
  std::optional<int> lineWidth(std::string_view text, const PangoItem& item);

  // How many words are kept now.
  std::size_t wordsKept() const { return words_.size(); }

 private:
  // A word with its trailing spaces and the next word's first character,
  // which tells whether the join after it is safe.
  struct Key {
    std::string text;
    const PangoItem* item;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Word {
    int width;         // without the next word's character
    bool clearBefore;  // nothing before it can change its shaping
    bool clearAfter;   // nothing after it can change its shaping
  };

  // How an item's words are shaped: Pango's font, buffer setup and
  // features for it; no font where Pango would shape the item another way.
  struct Setup {
    hb_font_t* font = nullptr;
    hb_segment_properties_t properties{};
    std::vector<hb_feature_t> features;
  };

  const Setup& setupFor(const PangoItem& item);
  Word shape(const std::string& text, std::size_t length, const Setup& setup);

  hb_buffer_t* buffer_;
  std::unordered_map<const PangoItem*, Setup> setups_;
  LruCache<Key, Word, KeyHash> words_;
};

}  // namespace tavilune::ui

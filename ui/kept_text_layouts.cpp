/*
 * Makes Pango layouts for text keys and hands a kept one back when an equal key comes again. A
 * lookup hashes the key and compares it in full; on a miss the layout is shaped, stored in the
 * cache and owned there, and callers only borrow the pointer.
 */
#include "ui/kept_text_layouts.h"

#include <functional>

#include "ui/pango_text.h"
#include "ui/text_within_lines.h"

namespace tavilune::ui {

namespace {

void mixInto(std::size_t& h, std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); }

PangoLayout* newLayoutFor(PangoContext* context, const TextLayoutKey& key) {
  // Cut at the end, what lies past the last line never shows.
  const bool cutAtEnd = key.width && key.lineLimit && key.cut == TextLines::Cut::Tail;
  // Only a tail cut may shorten the text first: a middle or head cut shows the text's end, so
  // Pango needs the whole of it.
  PangoLayout* layout = newTextLayout(
      context, cutAtEnd ? withinLines(key.text, *key.width, *key.lineLimit) : key.text, key.foreground);
  if (key.width) {
    pango_layout_set_width(layout, static_cast<int>(*key.width * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  if (key.lineLimit) {
    const PangoEllipsizeMode cut = key.cut == TextLines::Cut::Middle ? PANGO_ELLIPSIZE_MIDDLE
                                   : key.cut == TextLines::Cut::Head ? PANGO_ELLIPSIZE_START
                                                                     : PANGO_ELLIPSIZE_END;
    // Pango cuts against a width, so without one no ellipsis is set.
    pango_layout_set_ellipsize(layout, key.width ? cut : PANGO_ELLIPSIZE_NONE);
    limitLines(layout, *key.lineLimit);
  }
  return layout;
}

}  // namespace

void KeptTextLayouts::Unref::operator()(PangoLayout* l) const { g_object_unref(l); }

std::size_t KeptTextLayouts::KeyHash::operator()(const TextLayoutKey& k) const {
  std::size_t h = std::hash<double>{}(k.width.value_or(-1));
  mixInto(h, std::hash<int>{}(k.lineLimit.value_or(-1)));
  // Runs that differ only in colour or tracking hash alike, which leaves them to the key's own
  // comparison.
  mixInto(h, static_cast<std::size_t>(k.cut));
  for (const double channel : {k.foreground.red, k.foreground.green, k.foreground.blue, k.foreground.alpha})
    mixInto(h, std::hash<double>{}(channel));
  for (const auto& run : k.text.runs) {
    mixInto(h, std::hash<std::string>{}(run.text));
    mixInto(h, std::hash<double>{}(run.size));
    mixInto(h, static_cast<std::size_t>(run.weight));
  }
  return h;
}

// The context is not part of the key, so one instance serves one context. The pointer stays the
// cache's: a caller that needs it beyond a later call must take its own reference.
PangoLayout* KeptTextLayouts::layout(PangoContext* context, const TextLayoutKey& key) {
  if (const auto* kept = kept_.find(key)) return kept->get();
  return kept_.put(key, std::unique_ptr<PangoLayout, Unref>(newLayoutFor(context, key))).get();
}

}  // namespace tavilune::ui

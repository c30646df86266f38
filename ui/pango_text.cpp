/*
 * Builds the Pango objects text is measured and drawn with. The context settles resolution,
 * hinting and rounding, a font description settles face, weight and size, and the layout carries
 * each run's attributes over the runs' joined text. A caller sets the layout's width and
 * ellipsizing before limitLines, which works from the lines as they stand at that call. The
 * contexts, descriptions and layouts returned are the caller's to release, while the font map
 * stays for the life of the process.
 */
#include "ui/pango_text.h"

#include <algorithm>
#include <cmath>

namespace tavilune::ui {

namespace {

// Heavy takes Pango's ultrabold (800), one step below the weight Pango itself calls heavy (900).
PangoWeight pangoWeight(FontWeight w) {
  switch (w) {
    case FontWeight::Regular:
      return PANGO_WEIGHT_NORMAL;
    case FontWeight::Medium:
      return PANGO_WEIGHT_MEDIUM;
    case FontWeight::Semibold:
      return PANGO_WEIGHT_SEMIBOLD;
    case FontWeight::Bold:
      return PANGO_WEIGHT_BOLD;
    case FontWeight::Heavy:
      return PANGO_WEIGHT_ULTRABOLD;
  }
  return PANGO_WEIGHT_NORMAL;
}

// Clamping comes before scaling, so 1.2 gives 65535 instead of wrapping in 16 bits; 0.5 gives
// 32767.5, rounded to 32768.
guint16 channel(double v) {
  return static_cast<guint16>(std::lround(std::clamp(v, 0.0, 1.0) * 65535));
}

}  // namespace

PangoContext* newTextContext() {
  // One font map for the process: loading fonts is the costly part, and
  // every context made from it shares its font caches. Views are drawn on
  // the main thread only.
  static PangoFontMap* const map = [] {
    PangoFontMap* m = pango_cairo_font_map_new();
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(m), 72);
    return m;
  }();
  PangoContext* context = pango_font_map_create_context(map);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  // Rounded positions would snap advances to whole units, and widths would no longer grow evenly
  // with the font size.
  pango_context_set_round_glyph_positions(context, FALSE);
  return context;
}

PangoFontDescription* newFontDescription(double size, FontWeight weight) {
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, "Inter,DejaVu Sans");
  pango_font_description_set_weight(desc, pangoWeight(weight));
  pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
  return desc;
}

PangoLayout* newTextLayout(PangoContext* context, const AttributedText& text,
                           const RGBA& foreground) {
  PangoLayout* layout = pango_layout_new(context);
  std::string all;
  PangoAttrList* attrs = pango_attr_list_new();
  for (const auto& run : text.runs) {
    // Pango's attribute ranges count UTF-8 bytes, not characters: runs "ab" and "⌘" cover 0 to 2
    // and 2 to 5.
    const auto start = static_cast<guint>(all.size());
    all += run.text;
    const auto end = static_cast<guint>(all.size());
    auto add = [&](PangoAttribute* a) {
      a->start_index = start;
      a->end_index = end;
      // The list takes ownership of the attribute, so it is not freed here; the range is set first
      // because the list is ordered by start index.
      pango_attr_list_insert(attrs, a);
    };
    PangoFontDescription* desc = newFontDescription(run.size, run.weight);
    add(pango_attr_font_desc_new(desc));
    // The attribute holds its own copy of the description.
    pango_font_description_free(desc);
    if (run.tabularDigits) add(pango_attr_font_features_new("tnum=1"));
    if (run.tracking != 0)
      add(pango_attr_letter_spacing_new(static_cast<int>(std::lround(run.tracking * PANGO_SCALE))));
    const RGBA c = run.color.value_or(foreground);
    add(pango_attr_foreground_new(channel(c.red), channel(c.green), channel(c.blue)));
    // Pango's foreground colour has no alpha, so opacity needs an attribute of its own.
    add(pango_attr_foreground_alpha_new(channel(c.alpha)));
    if (run.strikethrough) {
      const RGBA& line = *run.strikethrough;
      add(pango_attr_strikethrough_new(TRUE));
      add(pango_attr_strikethrough_color_new(channel(line.red), channel(line.green), channel(line.blue)));
    }
  }
  pango_layout_set_text(layout, all.c_str(), static_cast<int>(all.size()));
  pango_layout_set_attributes(layout, attrs);
  pango_attr_list_unref(attrs);
  return layout;
}

void limitLines(PangoLayout* layout, int lines) {
  pango_layout_set_height(layout, -lines);
  // A negative height limits each paragraph, so three paragraphs of two lines still count six
  // lines under a limit of two, and only then is the cut below needed.
  if (lines < 1 || pango_layout_get_line_count(layout) <= lines) return;
  PangoLayoutIter* it = pango_layout_get_iter(layout);
  // The iterator starts on the first line, so a limit of three takes two steps.
  for (int i = 1; i < lines; ++i) pango_layout_iter_next_line(it);
  PangoRectangle logical;
  pango_layout_iter_get_line_extents(it, nullptr, &logical);
  pango_layout_iter_free(it);
  // Pango cuts at a height only while it ellipsizes, which needs a width:
  // a text laid out at its natural width keeps every line where it was.
  if (pango_layout_get_width(layout) < 0) {
    PangoRectangle whole;
    pango_layout_get_extents(layout, nullptr, &whole);
    pango_layout_set_width(layout, whole.width + 1);
  }
  if (pango_layout_get_ellipsize(layout) == PANGO_ELLIPSIZE_NONE) pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  // The bottom of the last allowed line, from the layout's top. It was read before the setters
  // above, which make Pango lay the text out again.
  pango_layout_set_height(layout, logical.y + logical.height);
}

}  // namespace tavilune::ui

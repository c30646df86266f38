#include "ui/pango_text_measurer.h"

#include <algorithm>
#include <functional>

#include "ui/pango_text.h"
#include "ui/text_warm_up.h"
#include "ui/text_within_lines.h"

namespace tavilune::ui {

namespace {

void mix(std::size_t& seed, std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); }

std::size_t runHash(const std::string& text, double size, FontWeight weight, bool tabular) {
  std::size_t h = std::hash<std::string>{}(text);
  mix(h, std::hash<double>{}(size));
  mix(h, static_cast<std::size_t>(weight) * 2 + (tabular ? 1 : 0));
  return h;
}

// Whether a wrap at no width breaks lines around the character as it
// breaks them in any text of such characters: printable ASCII, quotes and
// dashes, and the keys' symbols.
bool breaksAlike(gunichar c) {
  if (c >= 0x20 && c <= 0x7e) return true;
  switch (c) {
    case 0x2013: case 0x2014:                               // – —
    case 0x2018: case 0x2019: case 0x201c: case 0x201d:     // ‘ ’ “ ”
    case 0x2026:                                            // …
    case 0x21a9: case 0x21e7:                               // ↩ ⇧
    case 0x2303: case 0x2318: case 0x2325: case 0x232b:     // ⌃ ⌘ ⌥ ⌫
      return true;
    default:
      return false;
  }
}

bool asciiAlphanumeric(gunichar c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The pieces a wrap at no width is made of; none when the text is one or
// must be wrapped whole.
std::vector<AttributedText> piecesAtNoWidth(const AttributedText& text) {
  // One run without tracking: where the font or the spacing changes, a line
  // may take another break than the piece alone would.
  if (text.runs.size() != 1 || text.runs.front().tracking != 0) return {};
  const std::string& all = text.runs.front().text;
  // With no width, a line ends at a line feed, and on both sides of a lone
  // space between letters or digits (or a key's symbol after it), and no
  // line's breaking or shaping reaches past either. So each paragraph, cut
  // into its words with the space before each, wraps alone as it wraps in
  // the whole. A space that ends a wrapped line has no width, so it goes
  // with the word after it. Other marks around a space may kern with it
  // and keep it on their line.
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  std::size_t paragraphStart = 0, pieceStart = 0;
  gunichar before = 0;
  const char* const end = all.c_str() + all.size();
  for (const char* p = all.c_str(); p < end; p = g_utf8_next_char(p)) {
    const gunichar c = g_utf8_get_char_validated(p, end - p);
    const auto at = static_cast<std::size_t>(p - all.c_str());
    if (c == '\n') {
      // An empty paragraph makes a line of its own, and the spaces ending one fall on lines of their own.
      if (at == paragraphStart || before == ' ') return {};
      ranges.emplace_back(pieceStart, at);
      paragraphStart = pieceStart = at + 1;
    } else if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2) || !breaksAlike(c)) {
      return {};
    } else if (c == ' ' && asciiAlphanumeric(before) && p + 1 < end) {
      const gunichar next = static_cast<unsigned char>(p[1]) < 0x80 ? static_cast<gunichar>(p[1])
                                                                    : g_utf8_get_char_validated(p + 1, end - p - 1);
      if (asciiAlphanumeric(next) || next == 0x2318 || next == 0x2325) {  // ⌘ ⌥
        ranges.emplace_back(pieceStart, at);
        pieceStart = at;
      }
    }
    before = c;
  }
  // A line feed at the end leaves an empty paragraph.
  if (pieceStart == all.size() || ranges.empty()) return {};
  ranges.emplace_back(pieceStart, all.size());
  std::vector<AttributedText> pieces;
  pieces.reserve(ranges.size());
  for (const auto& [from, to] : ranges) {
    TextRun piece = text.runs.front();
    piece.text = all.substr(from, to - from);
    pieces.emplace_back(std::move(piece));
  }
  return pieces;
}

}  // namespace

std::vector<AttributedText> PangoTextMeasurer::wrapPieces(const AttributedText& text, double width,
                                                          std::optional<int> lineLimit) const {
  if (lineLimit || static_cast<int>(width * PANGO_SCALE) != 0) return {};
  return piecesAtNoWidth(text);
}

std::size_t PangoTextMeasurer::AdvanceHash::operator()(const AdvanceKey& k) const {
  return runHash(k.text, k.size, k.weight, k.tabularDigits);
}

std::size_t PangoTextMeasurer::WrapHash::operator()(const WrapKey& k) const {
  std::size_t h = std::hash<double>{}(k.width);
  mix(h, static_cast<std::size_t>(k.lineLimit.value_or(-1)));
  for (const auto& run : k.text.runs) {
    mix(h, runHash(run.text, run.size, run.weight, run.tabularDigits));
    mix(h, std::hash<double>{}(run.tracking));
  }
  return h;
}

PangoTextMeasurer::PangoTextMeasurer(std::size_t capacity)
    : advances_(capacity), wraps_(capacity), clusterWidths_(64), words_(capacity) {}

PangoTextMeasurer::~PangoTextMeasurer() {
  // What it measured holds fonts of the map: they are let go with the map taken.
  if (context_) TextWarmUp::takeOver();
  for (auto& [font, layout] : layouts_) g_object_unref(layout);
  for (auto& [font, attrs] : fonts_) pango_attr_list_unref(attrs);
  for (auto& [font, item] : asciiItems_)
    if (item) pango_item_free(item);
  if (context_) g_object_unref(context_);
}

PangoContext* PangoTextMeasurer::context() const {
  if (!context_) {
    TextWarmUp::takeOver();
    context_ = newTextContext();
  }
  return context_;
}

PangoLayout* PangoTextMeasurer::layoutFor(double size, FontWeight weight, bool tabularDigits) const {
  const auto font = std::make_tuple(size, weight, tabularDigits);
  if (const auto known = layouts_.find(font); known != layouts_.end()) return known->second;
  PangoLayout* layout = pango_layout_new(context());
  PangoFontDescription* desc = newFontDescription(size, weight);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  if (tabularDigits) {
    PangoAttrList* attrs = pango_attr_list_new();
    pango_attr_list_insert(attrs, pango_attr_font_features_new("tnum=1"));  // the whole text
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
  }
  layouts_.emplace(font, layout);
  return layout;
}

PangoAttrList* PangoTextMeasurer::fontAttributes(double size, FontWeight weight, bool tabularDigits) const {
  const auto font = std::make_tuple(size, weight, tabularDigits);
  auto known = fonts_.find(font);
  if (known == fonts_.end()) {
    // The font as a layout of it is given it: the description and the digit style over the whole text.
    PangoAttrList* attrs = pango_attr_list_new();
    PangoFontDescription* desc = newFontDescription(size, weight);
    pango_attr_list_insert(attrs, pango_attr_font_desc_new(desc));
    pango_font_description_free(desc);
    if (tabularDigits) pango_attr_list_insert(attrs, pango_attr_font_features_new("tnum=1"));
    known = fonts_.emplace(font, attrs).first;
  }
  return known->second;
}

const PangoItem* PangoTextMeasurer::asciiItem(double size, FontWeight weight, bool tabularDigits,
                                              bool letters) const {
  const auto key = std::make_tuple(size, weight, tabularDigits, letters);
  if (const auto known = asciiItems_.find(key); known != asciiItems_.end()) return known->second;
  // Letters and digits, space and punctuation: all of printable ASCII in one item, or none is kept.
  const std::string sample = letters ? "Az09 !~" : "09 !~";
  GList* items = pango_itemize(context(), sample.data(), 0, static_cast<int>(sample.size()),
                               fontAttributes(size, weight, tabularDigits), nullptr);
  PangoItem* item = nullptr;
  if (items && !items->next) item = static_cast<PangoItem*>(items->data);
  for (GList* l = items; l; l = l->next)
    if (l->data != item) pango_item_free(static_cast<PangoItem*>(l->data));
  g_list_free(items);
  asciiItems_.emplace(key, item);
  return item;
}

const PangoItem* PangoTextMeasurer::printableAsciiItem(const TextRun& run) const {
  bool letters = false;
  for (const unsigned char c : run.text) {
    if (c < 0x20 || c >= 0x7f) return nullptr;
    letters = letters || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  }
  return asciiItem(run.size, run.weight, run.tabularDigits, letters);
}

bool PangoTextMeasurer::shapeLine(const TextRun& run,
                                  const std::function<void(PangoItem*, PangoGlyphString*)>& each) const {
  const std::string& text = run.text;
  const auto length = static_cast<int>(text.size());
  GList* items = nullptr;
  if (const PangoItem* one = printableAsciiItem(run)) {
    PangoItem* item = pango_item_copy(const_cast<PangoItem*>(one));
    item->offset = 0;
    item->length = length;
    item->num_chars = length;
    items = g_list_prepend(nullptr, item);
  } else {
    for (const unsigned char c : text)
      if (c < 0x20 || c == 0x7f) return false;
    for (const char* breaking : {"\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"})
      if (text.find(breaking) != std::string::npos) return false;
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return false;
    items = pango_itemize(context(), text.data(), 0, length, fontAttributes(run.size, run.weight, run.tabularDigits),
                          nullptr);
  }
  PangoGlyphString* glyphs = pango_glyph_string_new();
  for (GList* l = items; l; l = l->next) {
    auto* item = static_cast<PangoItem*>(l->data);
    pango_shape_with_flags(text.data() + item->offset, item->length, text.data(), length, &item->analysis, glyphs,
                           PANGO_SHAPE_NONE);
    each(item, glyphs);
    pango_item_free(item);
  }
  g_list_free(items);
  pango_glyph_string_free(glyphs);
  return true;
}

std::optional<double> PangoTextMeasurer::shapedWidth(const TextRun& run) const {
  if (const PangoItem* one = printableAsciiItem(run))
    if (const std::optional<int> width = words_.lineWidth(run.text, *one)) return static_cast<double>(*width) / PANGO_SCALE;
  int width = 0;
  if (!shapeLine(run, [&](PangoItem*, PangoGlyphString* glyphs) { width += pango_glyph_string_get_width(glyphs); }))
    return std::nullopt;
  return static_cast<double>(width) / PANGO_SCALE;
}

double PangoTextMeasurer::advance(const TextRun& run) const {
  if (run.text.empty()) return 0;
  AdvanceKey key{run.text, run.size, run.weight, run.tabularDigits};
  const Advance* known = advances_.find(key);
  if (!known) {
    TextWarmUp::takeOver();
    // Pango spreads letter spacing around clusters and trims it at the ends,
    // so the tracking is left out of the shaping and added here.
    std::optional<double> width = shapedWidth(run);
    if (!width) {
      PangoLayout* layout = layoutFor(run.size, run.weight, run.tabularDigits);
      pango_layout_set_text(layout, run.text.data(), static_cast<int>(run.text.size()));
      PangoRectangle logical;
      pango_layout_get_extents(layout, nullptr, &logical);
      width = static_cast<double>(logical.width) / PANGO_SCALE;
    }
    known = &advances_.put(std::move(key), {*width, std::nullopt});
  }
  if (run.tracking == 0) return known->width;
  if (!known->clusters) known->clusters = graphemeCount(run.text);
  return known->width + run.tracking * static_cast<double>(*known->clusters);
}

std::vector<double> PangoTextMeasurer::clusterAdvances(const TextRun& run) const {
  if (run.text.empty()) return {};
  AdvanceKey key{run.text, run.size, run.weight, run.tabularDigits};
  const std::vector<double>* known = clusterWidths_.find(key);
  if (!known) {
    TextWarmUp::takeOver();
    // Each character's share of its shaped cluster, in the order of the text.
    const char* text = run.text.c_str();
    std::vector<int> characters(static_cast<size_t>(g_utf8_strlen(text, static_cast<gssize>(run.text.size()))), 0);
    int whole = 0;
    const bool shaped = shapeLine(run, [&](PangoItem* item, PangoGlyphString* glyphs) {
      whole += pango_glyph_string_get_width(glyphs);
      const auto first = static_cast<size_t>(g_utf8_pointer_to_offset(text, text + item->offset));
      if (first + static_cast<size_t>(item->num_chars) > characters.size()) return;
      PangoGlyphItem piece{};
      piece.item = item;
      piece.glyphs = glyphs;
      pango_glyph_item_get_logical_widths(&piece, text, characters.data() + first);
    });
    // Text a layout treats by its own rules is measured cluster by cluster.
    if (!shaped) return TextMeasurer::clusterAdvances(run);
    const std::vector<std::size_t> bounds = graphemeBounds(run.text);
    std::vector<double> widths;
    widths.reserve(bounds.size() - 1);
    auto character = characters.begin();
    for (size_t i = 0; i + 1 < bounds.size(); ++i) {
      int units = 0;
      for (const char* p = text + bounds[i]; p < text + bounds[i + 1] && character != characters.end();
           p = g_utf8_next_char(p))
        units += *character++;
      widths.push_back(static_cast<double>(units) / PANGO_SCALE);
    }
    // The whole run's advance comes with it.
    if (!advances_.find(key)) advances_.put(key, {static_cast<double>(whole) / PANGO_SCALE, widths.size()});
    known = &clusterWidths_.put(std::move(key), std::move(widths));
  }
  std::vector<double> out = *known;
  if (run.tracking != 0)
    for (double& w : out) w += run.tracking;
  return out;
}

LineMetrics PangoTextMeasurer::lineMetrics(double size, FontWeight weight) const {
  const auto known = lineMetrics_.find({size, weight});
  if (known != lineMetrics_.end()) return known->second;
  TextWarmUp::takeOver();
  PangoFontDescription* desc = newFontDescription(size, weight);
  PangoFontMetrics* metrics = pango_context_get_metrics(context(), desc, nullptr);
  LineMetrics out{static_cast<double>(pango_font_metrics_get_ascent(metrics)) / PANGO_SCALE,
                  static_cast<double>(pango_font_metrics_get_descent(metrics)) / PANGO_SCALE,
                  static_cast<double>(pango_font_metrics_get_height(metrics)) / PANGO_SCALE};
  pango_font_metrics_unref(metrics);
  pango_font_description_free(desc);
  lineMetrics_[{size, weight}] = out;
  return out;
}

WrappedText PangoTextMeasurer::wrap(const AttributedText& text, double width,
                                    std::optional<int> lineLimit) const {
  WrapKey key{text, width, lineLimit};
  if (const WrappedText* known = wraps_.find(key)) return *known;
  if (const std::vector<AttributedText> pieces = wrapPieces(text, width, lineLimit); !pieces.empty()) {
    WrappedText out;
    for (const AttributedText& piece : pieces) {
      WrappedText part = wrap(piece, width, std::nullopt);
      out.lines.insert(out.lines.end(), std::make_move_iterator(part.lines.begin()),
                       std::make_move_iterator(part.lines.end()));
      out.height += part.height;
    }
    return wraps_.put(std::move(key), std::move(out));
  }
  TextWarmUp::takeOver();
  PangoLayout* layout =
      newTextLayout(context(), lineLimit ? withinLines(text, width, *lineLimit) : text, RGBA::black(1));
  pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  if (lineLimit) {
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    limitLines(layout, *lineLimit);
  }
  WrappedText out;
  const char* all = pango_layout_get_text(layout);
  PangoLayoutIter* it = pango_layout_get_iter(layout);
  do {
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
    PangoRectangle logical;
    pango_layout_line_get_extents(line, nullptr, &logical);
    out.lines.push_back({std::string(all + line->start_index, static_cast<size_t>(line->length)),
                         static_cast<double>(logical.width) / PANGO_SCALE});
  } while (pango_layout_iter_next_line(it));
  pango_layout_iter_free(it);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  out.height = static_cast<double>(logical.height) / PANGO_SCALE;
  g_object_unref(layout);
  return wraps_.put(std::move(key), std::move(out));
}

}  // namespace tavilune::ui

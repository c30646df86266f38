#include "ui/pango_word_widths.h"

#include <gtest/gtest.h>

#include "ui/pango_text.h"
#include "ui/pango_text_measurer.h"

namespace tavilune::ui {
namespace pango_word_widths_test {
namespace {

// The width of the layout the canvas draws for the run, in points, with the
// measurer's convention for tracking: Pango spaces the clusters apart and
// leaves the space after the last one out, the measurer counts it.
double drawnWidth(const TextRun& run) {
  PangoContext* context = newTextContext();
  PangoLayout* layout = newTextLayout(context, AttributedText(run), RGBA::black(1));
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  g_object_unref(context);
  return static_cast<double>(logical.width) / PANGO_SCALE + run.tracking;
}

// Kerning pairs inside words and across spaces, ligature candidates,
// contextual forms that reach across a space ("1 x 2" sets a multiplication
// sign), lone and doubled spaces, digits alone (another script's item),
// text outside ASCII and a symbol from the fallback font.
const char* const kTexts[] = {
    "Copy number 12 from Notes",
    "AV Ta To. Yo, We WAVE",
    "office affine fly fjord",
    "1 x 2 and 3x4",
    "  leading and trailing  ",
    "end. Then 'quoted' \"text\" (paren) [bracket]",
    "12 34 56",
    "to - is ( x",
    "https://example.com/a b",
    "na\xC3\xAFve caf\xC3\xA9 \xE2\x80\x93 d\xC3\xA9j\xC3\xA0 vu",
    "\xE2\x8C\x98V pastes it",
};

TEST(PangoWordWidths, MeasuresAsTheDrawnLayoutWhateverTheWordsShare) {
  const TextRun fonts[] = {
      {"", 13},
      {"", 13, FontWeight::Semibold, true},
      {"", 11, FontWeight::Medium, false, 0.5},
      {"", 17, FontWeight::Bold, true, -0.25},
  };
  const PangoTextMeasurer measurer;  // one for all: words measured before are reused
  for (int pass = 0; pass < 2; ++pass)
    for (const TextRun& font : fonts)
      for (const char* text : kTexts) {
        TextRun run = font;
        run.text = text;
        EXPECT_EQ(measurer.advance(run), drawnWidth(run)) << text << " at " << font.size << " pass " << pass;
      }
}

// The item Pango makes of the whole text in the measuring font.
struct Itemized {
  explicit Itemized(const std::string& text, bool tabular = false) : context(newTextContext()) {
    PangoAttrList* attrs = pango_attr_list_new();
    PangoFontDescription* desc = newFontDescription(13, FontWeight::Regular);
    pango_attr_list_insert(attrs, pango_attr_font_desc_new(desc));
    pango_font_description_free(desc);
    if (tabular) pango_attr_list_insert(attrs, pango_attr_font_features_new("tnum=1"));
    GList* items = pango_itemize(context, text.data(), 0, static_cast<int>(text.size()), attrs, nullptr);
    pango_attr_list_unref(attrs);
    EXPECT_EQ(g_list_length(items), 1u) << text;
    item = static_cast<PangoItem*>(items->data);
    for (GList* l = items->next; l; l = l->next) pango_item_free(static_cast<PangoItem*>(l->data));
    g_list_free(items);
  }
  ~Itemized() {
    pango_item_free(item);
    g_object_unref(context);
  }
  Itemized(const Itemized&) = delete;
  Itemized& operator=(const Itemized&) = delete;

  // Pango's own shaping of the text as one piece.
  int shapedWidth(const std::string& text) const {
    PangoGlyphString* glyphs = pango_glyph_string_new();
    pango_shape_with_flags(text.data(), static_cast<int>(text.size()), text.data(), static_cast<int>(text.size()),
                           &item->analysis, glyphs, PANGO_SHAPE_NONE);
    const int width = pango_glyph_string_get_width(glyphs);
    pango_glyph_string_free(glyphs);
    return width;
  }

  PangoContext* context;
  PangoItem* item = nullptr;
};

TEST(PangoWordWidths, JoinsWordsOnlyWhereTheWholeLineShapesAlike) {
  PangoWordWidths words(64);
  struct Case {
    std::string text;
    bool tabular;
    bool joined;  // whether the words may be joined
  };
  const Case cases[] = {
      {"Copy number 12 from Notes", false, true},
      {"Copy number 13 from Notes", false, true},
      {"AV Ta To. Yo, We", false, true},
      {"Total 1 240 of 3 118", true, true},
      // Shaped word by word this is narrower than whole: the x between
      // digits becomes a multiplication sign only in context.
      {"1 x 2", false, false},
      {"single", false, false},  // one word: nothing to join
  };
  // One item per font for every text, as the measurer keeps them.
  const Itemized plain("Az09 !~"), tabular("Az09 !~", true);
  for (const Case& c : cases) {
    const Itemized& font = c.tabular ? tabular : plain;
    const std::optional<int> width = words.lineWidth(c.text, *font.item);
    EXPECT_EQ(width.has_value(), c.joined) << c.text;
    if (width) {
      EXPECT_EQ(*width, font.shapedWidth(c.text)) << c.text;
    }
  }
  // The fixture has teeth: "1 x 2" shaped as separate words differs from the whole.
  EXPECT_NE(plain.shapedWidth("1 ") + plain.shapedWidth("x ") + plain.shapedWidth("2"), plain.shapedWidth("1 x 2"));
  // Within a bound smaller than a line's words, lines are measured alike again and again.
  PangoWordWidths few(3);
  const std::string row = "Copy number 12 from Notes";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(few.lineWidth(row, *plain.item), plain.shapedWidth(row)) << i;
  EXPECT_EQ(few.wordsKept(), 3u);
}

}  // namespace
}  // namespace pango_word_widths_test
}  // namespace tavilune::ui

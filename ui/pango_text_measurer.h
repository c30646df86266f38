// Text measured with Pango over the bundled fonts (Inter, DejaVu Sans), with
// a bounded cache of what was measured: the bar and the pile measure the same
// few texts on every refresh.
#pragma once

#include <pango/pango.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ui/lru_cache.h"
#include "ui/pango_word_widths.h"
#include "ui/text.h"

namespace tavilune::ui {

class PangoTextMeasurer final : public TextMeasurer {
 public:
  // `capacity` bounds the advances and the wraps kept, each.
  explicit PangoTextMeasurer(std::size_t capacity = 4096);
  ~PangoTextMeasurer() override;
  PangoTextMeasurer(const PangoTextMeasurer&) = delete;
  PangoTextMeasurer& operator=(const PangoTextMeasurer&) = delete;

  // The font's own advances, plus the run's tracking after every grapheme
  // cluster, the last included.
  double advance(const TextRun& run) const override;
  // Shaped once for the whole run, then split by cluster.
  std::vector<double> clusterAdvances(const TextRun& run) const override;
  LineMetrics lineMetrics(double size, FontWeight weight) const override;
  WrappedText wrap(const AttributedText& text, double width,
                   std::optional<int> lineLimit) const override;
  // At no width (a stack's least size) and without a limit, a text of one
  // plain run cut into its paragraphs' words, each with the space before
  // it: that wrap is their wraps one after the other, as Pango breaks the
  // whole. None for text whose breaks may reach across a space.
  std::vector<AttributedText> wrapPieces(const AttributedText& text, double width,
                                         std::optional<int> lineLimit) const override;

  // How many advances and wraps are kept now.
  std::size_t advancesKept() const { return advances_.size(); }
  std::size_t wrapsKept() const { return wraps_.size(); }

 private:
  // A run as its advance depends on it: tracking is added outside Pango.
  struct AdvanceKey {
    std::string text;
    double size;
    FontWeight weight;
    bool tabularDigits;
    friend bool operator==(const AdvanceKey&, const AdvanceKey&) = default;
  };
  struct AdvanceHash {
    std::size_t operator()(const AdvanceKey& k) const;
  };
  struct Advance {
    double width;  // without tracking
    // Counted when a tracked run first asks: most runs have no tracking.
    mutable std::optional<std::size_t> clusters;
  };
  struct WrapKey {
    AttributedText text;
    double width;
    std::optional<int> lineLimit;
    friend bool operator==(const WrapKey&, const WrapKey&) = default;
  };
  struct WrapHash {
    std::size_t operator()(const WrapKey& k) const;
  };

  // One layout per font, reused for text with tabs or line breaks.
  PangoLayout* layoutFor(double size, FontWeight weight, bool tabularDigits) const;
  // The width of one line of text shaped directly, item by item, without a
  // layout's line breaking; none for text a layout treats by its own rules
  // (tabs, line breaks, ill-formed UTF-8).
  std::optional<double> shapedWidth(const TextRun& run) const;
  // Itemizes and shapes such a line, handing over each item with its
  // glyphs; false (nothing handed over) for text a layout must treat.
  bool shapeLine(const TextRun& run, const std::function<void(PangoItem*, PangoGlyphString*)>& each) const;
  // The font's attributes as a layout of it is given them.
  PangoAttrList* fontAttributes(double size, FontWeight weight, bool tabularDigits) const;
  // The one item printable ASCII text makes in the font, with letters or
  // without (whose script is then common): itemizing is a tenth of a short
  // text's measure, and such text always makes this item. Null when the
  // font makes more than one.
  const PangoItem* asciiItem(double size, FontWeight weight, bool tabularDigits, bool letters) const;
  // That item for a run of printable ASCII; null for other text.
  const PangoItem* printableAsciiItem(const TextRun& run) const;

  // Made at the first measuring, once the font map was taken over from the
  // launch's warm-up, which may be using it on its own thread till then.
  PangoContext* context() const;

  mutable PangoContext* context_ = nullptr;
  mutable std::map<std::pair<double, FontWeight>, LineMetrics> lineMetrics_;
  mutable std::map<std::tuple<double, FontWeight, bool>, PangoLayout*> layouts_;
  mutable std::map<std::tuple<double, FontWeight, bool>, PangoAttrList*> fonts_;
  mutable std::map<std::tuple<double, FontWeight, bool, bool>, PangoItem*> asciiItems_;
  mutable LruCache<AdvanceKey, Advance, AdvanceHash> advances_;
  mutable LruCache<WrapKey, WrappedText, WrapHash> wraps_;
  // Without tracking, like the advances; few texts are cut at a time.
  mutable LruCache<AdvanceKey, std::vector<double>, AdvanceHash> clusterWidths_;
  // Words of lines not measured before, shaped once each.
  mutable PangoWordWidths words_;
};

}  // namespace tavilune::ui

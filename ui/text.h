// Styled text: runs of one font size, weight, digit style, tracking and
// colour; an attributed text is a list of runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/color.h"

namespace tavilune::ui {

enum class FontWeight { Regular, Medium, Semibold, Bold, Heavy };

struct TextRun {
  TextRun() = default;
  TextRun(std::string t, double s, FontWeight w = FontWeight::Regular, bool tabular = false,
          double track = 0, std::optional<RGBA> c = std::nullopt)
      : text(std::move(t)), size(s), weight(w), tabularDigits(tabular), tracking(track), color(c) {}

  std::string text;  // UTF-8
  double size = 13;
  FontWeight weight = FontWeight::Regular;
  bool tabularDigits = false;
  double tracking = 0;  // points added after every grapheme cluster
  std::optional<RGBA> color;  // none: the foreground colour
  // A line through the text in this colour; none draws no line.
  std::optional<RGBA> strikethrough;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

struct AttributedText {
  std::vector<TextRun> runs;

  AttributedText() = default;
  AttributedText(TextRun run) : runs{std::move(run)} {}
  AttributedText(std::vector<TextRun> rs) : runs(std::move(rs)) {}
  std::string plain() const;
  // Every run's size and tracking times `factor`.
  AttributedText scaled(double factor) const;
  friend bool operator==(const AttributedText&, const AttributedText&) = default;
};

struct LineMetrics {
  double ascent = 0;
  double descent = 0;
  double lineHeight = 0;
  friend bool operator==(const LineMetrics&, const LineMetrics&) = default;
};

struct WrappedLine {
  std::string text;
  double width = 0;
};

struct WrappedText {
  std::vector<WrappedLine> lines;
  double height = 0;
};

// How text is measured; the rules measure with it, views lay out with it.
class TextMeasurer {
 public:
  TextMeasurer();
  // A copy or an assigned measurer is a new one: what was drawn with the
  // other is not found again by it.
  TextMeasurer(const TextMeasurer&);
  TextMeasurer& operator=(const TextMeasurer&);
  virtual ~TextMeasurer() = default;
  // A number no other measurer of this process has had, so what a measurer
  // drew is found again by it, never by an address a later one reuses.
  std::uint64_t serial() const { return serial_; }
  // The advance of a run, tracking included, before any rounding.
  virtual double advance(const TextRun& run) const = 0;
  double advance(const AttributedText& text) const;
  // The advance of each grapheme cluster of a run, tracking included, in
  // the order of the text: sums of them estimate any part of the run
  // (shaping across a cut may differ slightly). By default each cluster is
  // measured alone.
  virtual std::vector<double> clusterAdvances(const TextRun& run) const;
  virtual LineMetrics lineMetrics(double size, FontWeight weight) const = 0;
  // Lines broken to fit `width`; at most `lineLimit` lines when given.
  virtual WrappedText wrap(const AttributedText& text, double width,
                           std::optional<int> lineLimit) const = 0;
  // Texts the wrap of `text` is made of, each wrapped alone at `width`
  // without a limit: wrapped first, a slice at a time, they leave that wrap
  // little to do. None by default: the wrap is made whole.
  virtual std::vector<AttributedText> wrapPieces(const AttributedText& text, double width,
                                                 std::optional<int> lineLimit) const;

 private:
  std::uint64_t serial_;
};

// Number of extended grapheme clusters of a UTF-8 text.
std::size_t graphemeCount(const std::string& text);
// The text split into its extended grapheme clusters.
std::vector<std::string> graphemes(const std::string& text);
// Where each extended grapheme cluster of the text starts, in bytes, and
// last the text's size: cluster i is [bounds[i], bounds[i + 1]).
std::vector<std::size_t> graphemeBounds(const std::string& text);
// The same bounds for the ends of a long text only: where each of its first
// `first` clusters ends and where each of its last `last` clusters starts (in
// the text's order), read from the two ends without going through the middle.
// Each list is shorter when the text has fewer clusters.
struct GraphemeEnds {
  std::vector<std::size_t> headEnds;
  std::vector<std::size_t> tailStarts;
};
GraphemeEnds graphemeEnds(const std::string& text, std::size_t first, std::size_t last);

}  // namespace tavilune::ui

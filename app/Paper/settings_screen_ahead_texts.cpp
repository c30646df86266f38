/*
 * Answers layout's text questions while noting them in one list, which measureSome later replays
 * through another measurer. The const answering methods append to that list, and a cursor marks
 * how far the replay has got. Each replayed wrap is remembered, so a later gathering gets its real
 * answer instead of an estimate.
 */
#include "app/Paper/settings_screen_ahead_texts.h"

#include <algorithm>
#include <cmath>

#include "base/overloaded.h"

namespace tavilune::app {

double AheadTexts::advance(const ui::TextRun& run) const {
  asked_.emplace_back(run);
  return answers_.advance(run);
}

ui::LineMetrics AheadTexts::lineMetrics(double size, ui::FontWeight weight) const {
  asked_.emplace_back(Metrics{size, weight});
  return answers_.lineMetrics(size, weight);
}

bool AheadTexts::measuredBefore(const ui::AttributedText& text, double width, std::optional<int> lineLimit) const {
  // Widths match only when exactly equal, so a wrap asked at a new width counts as new.
  return std::any_of(wrapsMeasured_.begin(), wrapsMeasured_.end(), [&](const Wrap& w) {
    return w.width == width && w.lineLimit == lineLimit && w.text == text;
  });
}

ui::WrappedText AheadTexts::wrap(const ui::AttributedText& text, double width, std::optional<int> lineLimit) const {
  if (wraps_) {
    if (measuredBefore(text, width, lineLimit)) return answers_.wrap(text, width, lineLimit);
    // Pieces go in ahead of the whole because the replay keeps list order; newWraps_ counts only
    // the whole.
    for (ui::AttributedText& piece : answers_.wrapPieces(text, width, lineLimit))
      asked_.emplace_back(Wrap{std::move(piece), width, std::nullopt});
    asked_.emplace_back(Wrap{text, width, lineLimit});
    ++newWraps_;
  }
  // As many full lines as the one line's width fills, the last one what is left.
  const double whole = answers_.advance(text);
  // A text 60 wide at width 25 gives ceil(2.4) = 3 lines: 25, 25 and 10. A zero width or an empty
  // text still gives one line.
  double lines = width > 0 ? std::max(1.0, std::ceil(whole / width)) : 1;
  if (lineLimit && *lineLimit > 0) lines = std::min(lines, static_cast<double>(*lineLimit));
  double lineHeight = 0;
  for (const auto& run : text.runs) lineHeight = std::max(lineHeight, answers_.lineMetrics(run.size, run.weight).lineHeight);
  ui::WrappedText out;
  for (double i = 0; i < lines; ++i)
    out.lines.push_back({"", i + 1 < lines ? width : std::min(width, whole - i * width)});
  out.height = lineHeight * lines;
  return out;
}

void AheadTexts::askAgain() {
  asked_.clear();
  // Left past the cleared list, the cursor would skip the next asks.
  measured_ = 0;
  newWraps_ = 0;
}

bool AheadTexts::measureSome(const ui::TextMeasurer& measurer, const platform::Clock& clock,
                             std::chrono::nanoseconds budget) {
  const platform::Nanoseconds start = clock.uptime();
  while (measured_ < asked_.size()) {
    std::visit(base::overloaded{
                   [&](const ui::TextRun& run) { (void)measurer.advance(run); },
                   [&](const Metrics& m) { (void)measurer.lineMetrics(m.size, m.weight); },
                   [&](const Wrap& w) {
                     (void)measurer.wrap(w.text, w.width, w.lineLimit);
                     wrapsMeasured_.push_back(w);
                   },
               },
               asked_[measured_++]);
    // Checked after each item, so a call can overrun the budget by its last one.
    if (clock.uptime() - start >= budget) break;
  }
  return measured_ < asked_.size();
}

}  // namespace tavilune::app

// What a layout of the settings screen asks its text measurer, gathered by
// laying the screen out over this stand-in, so the window's own measurer
// can measure it a slice at a time, in short turns, before the layout that
// needs it finds it kept. Advances and line metrics are answered by the
// measurer given; a wrap not measured before is estimated from the text's
// one-line advance, since only its size steers the rest of the layout, and
// a wrap measured before is answered as measured, so a layout gathered
// again asks the wraps at the widths those answers lead to.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <variant>
#include <vector>

#include "platform/clock.h"
#include "ui/text.h"

namespace tavilune::app {

class AheadTexts final : public ui::TextMeasurer {
 public:
  // `wraps`: whether the wraps asked are gathered too (their widths are
  // right only when the advances answered are).
  AheadTexts(const ui::TextMeasurer& answers, bool wraps) : answers_(answers), wraps_(wraps) {}

  double advance(const ui::TextRun& run) const override;
  // Not gathered: the layout asks for none.
  std::vector<double> clusterAdvances(const ui::TextRun& run) const override { return answers_.clusterAdvances(run); }
  ui::LineMetrics lineMetrics(double size, ui::FontWeight weight) const override;
  ui::WrappedText wrap(const ui::AttributedText& text, double width, std::optional<int> lineLimit) const override;

  // Measures what was gathered with `measurer`, from where the last call
  // stopped, until `budget` has passed by `clock` (at least one each call);
  // false once everything was measured. A wrap the measurer makes of
  // pieces has its pieces measured first, each on its own.
  bool measureSome(const ui::TextMeasurer& measurer, const platform::Clock& clock,
                   std::chrono::nanoseconds budget);
  // How many asks were gathered since the last `askAgain`, and how many of
  // them were wraps not measured before.
  std::size_t size() const { return asked_.size(); }
  std::size_t newWraps() const { return newWraps_; }
  // Forgets what was asked, but not which wraps were measured.
  void askAgain();

 private:
  struct Metrics {
    double size;
    ui::FontWeight weight;
  };
  struct Wrap {
    ui::AttributedText text;
    double width;
    std::optional<int> lineLimit;
  };
  using Asked = std::variant<ui::TextRun, Metrics, Wrap>;

  bool measuredBefore(const ui::AttributedText& text, double width, std::optional<int> lineLimit) const;

  const ui::TextMeasurer& answers_;
  bool wraps_;
  mutable std::vector<Asked> asked_;
  std::size_t measured_ = 0;
  mutable std::size_t newWraps_ = 0;
  std::vector<Wrap> wrapsMeasured_;
};

}  // namespace tavilune::app

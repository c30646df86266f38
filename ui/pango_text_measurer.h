// Text measured with Pango over the bundled fonts (Inter, DejaVu Sans).
#pragma once

#include <pango/pango.h>

#include <map>
#include <utility>

#include "ui/text.h"

namespace tavilune::ui {

class PangoTextMeasurer final : public TextMeasurer {
 public:
  PangoTextMeasurer();
  ~PangoTextMeasurer() override;
  PangoTextMeasurer(const PangoTextMeasurer&) = delete;
  PangoTextMeasurer& operator=(const PangoTextMeasurer&) = delete;

  // The font's own advances, plus the run's tracking after every grapheme
  // cluster, the last included.
  double advance(const TextRun& run) const override;
  LineMetrics lineMetrics(double size, FontWeight weight) const override;
  WrappedText wrap(const AttributedText& text, double width,
                   std::optional<int> lineLimit) const override;

 private:
  PangoContext* context_;
  mutable std::map<std::pair<double, FontWeight>, LineMetrics> lineMetrics_;
};

}  // namespace tavilune::ui

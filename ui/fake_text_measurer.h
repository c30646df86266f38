// A measurer with a fixed advance per grapheme cluster, for exact layout tests.
#pragma once

#include "ui/text.h"

namespace tavilune::ui {

class FakeTextMeasurer final : public TextMeasurer {
 public:
  // Every cluster is `perCluster` × the font size wide (plus tracking); a
  // line is 1.25 × the font size high.
  explicit FakeTextMeasurer(double perCluster = 0.5) : perCluster_(perCluster) {}
  double advance(const TextRun& run) const override;
  LineMetrics lineMetrics(double size, FontWeight weight) const override;
  WrappedText wrap(const AttributedText& text, double width,
                   std::optional<int> lineLimit) const override;

 private:
  double perCluster_;
};

}  // namespace tavilune::ui

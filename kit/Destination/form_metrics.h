// Every size of the marks drawn over another application's form (caps, tags,
// planned writing, the lasso, the reading corners), also read by the lasso
// input and the capture marks, which share the overlay's look.
#pragma once

#include <vector>

namespace tavilune::kit {

struct FormMetrics {
  // The field cap, on the field's top edge.
  double cap = 22;
  double capTrailing = 9;
  double capAbove = 1;
  double capRadiusRatio = 0.27;
  double capLipRatio = 0.1;
  double capNumber = 12;
  double capSign = 13;
  double capSignLine = 1.45;
  double downRatio = 0.9;
  double dimmed = 0.45;
  double hollowLine = 1.25;
  double sheetWidthRatio = 0.5;
  double sheetHeightRatio = 0.64;
  double sheetOpacity = 0.8;
  // The tag standing on the field's top edge; its height is also how far
  // above and below a field the pointer still points at it.
  double tagHeight = 26;
  double tagTrailing = 7;
  double tagBelow = 1;
  double tagRadius = 8;
  double tagLeading = 9;
  double tagEnd = 2;
  double tagGap = 7;
  double tagWhyGap = 5;
  double tagType = 11.5;
  double tagTracking = 0.005;  // of `tagType`
  // Planned writing and its dotted underline.
  double underline = 1.5;
  std::vector<double> underlineDash = {1.5, 2.5};
  double underlineBelow = 2;
  double writingSmall = 11;
  double writingSmallUnder = 21;
  double writing = 13;
  double writingFrom = 28;
  double writingGrowth = 0.25;
  double writingMax = 16;
  double insetRatio = 0.32;
  double insetMin = 6;
  double insetMax = 14;
  double wasGap = 8;
  // The lasso and the reading corners.
  double lassoRadius = 10;
  double lassoLine = 1;
  double crosshair = 22;
  double areaRadius = 12;
  double corner = 36;
  double cornerOut = 7;
  double cornerLine = 2;
  double cornerRadius = 33;
  // The share of a field's area a drawn rectangle must cover to pick it.
  double pickShare = 0.5;
  // How far a press may move and still be a click.
  double clickSlop = 4;

  static const FormMetrics& spec();

  // The type size of writing in a field this high: the small size under
  // `writingSmallUnder`, then growing from `writingFrom`, at most `writingMax`.
  double writingSize(double forHeight) const;
  // The leading inset of writing in a field this high.
  double inset(double forHeight) const;

  friend bool operator==(const FormMetrics&, const FormMetrics&) = default;
};

}  // namespace tavilune::kit

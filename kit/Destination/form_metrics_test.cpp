// The marks' sizes that follow a field's height, and the colour sets.
#include "kit/Destination/form_metrics.h"

#include <gtest/gtest.h>

#include "kit/Destination/form_tokens.h"

namespace tavilune::kit {
namespace {

TEST(FormMetrics, TheWritingSizeFollowsTheFieldHeight) {
  // The size jumps from 11 to 13 at height 21, with no step between. Growth starts at 28 and
  // reaches the limit of 16 at height 40.
  const struct {
    double height, size;
  } rows[] = {{10, 11}, {20.99, 11}, {21, 13}, {28, 13}, {32, 14}, {36, 15}, {40, 16}, {100, 16}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.height);
    EXPECT_DOUBLE_EQ(FormMetrics::spec().writingSize(row.height), row.size);
  }
}

TEST(FormMetrics, TheInsetIsAShareOfTheHeightRoundedAndBounded) {
  // Height 20.3 gives 6.496, rounded to 6, and 42.1875 gives 13.5, which rounds away from zero to
  // 14. Heights 10 and 60 round to 3 and 19 and are then held to the bounds.
  const struct {
    double height, inset;
  } rows[] = {{10, 6}, {20.3, 6}, {25, 8}, {30, 10}, {42.1875, 14}, {60, 14}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.height);
    EXPECT_DOUBLE_EQ(FormMetrics::spec().inset(row.height), row.inset);
  }
}

TEST(FormMetrics, TheDashPatternTakesPartInEquality) {
  // A copy, so the change below leaves the shared set as it was for other tests.
  FormMetrics other = FormMetrics::spec();
  EXPECT_EQ(other, FormMetrics::spec());
  ASSERT_EQ(other.underlineDash.size(), 2u);
  other.underlineDash = {1.5, 3};
  EXPECT_NE(other, FormMetrics::spec());
}

TEST(FormTokens, TheSchemeChoosesTheSet) {
  const struct {
    ui::ColorScheme scheme;
    RGBA tagGround, dim, corner;
  } rows[] = {
      {ui::ColorScheme::Light, RGBA(252, 252, 253, 0.94), RGBA(8, 12, 24, 0.16), RGBA(28, 27, 25, 0.8)},
      {ui::ColorScheme::Dark, RGBA(50, 52, 56, 0.94), RGBA(0, 0, 0, 0.36), RGBA(244, 241, 232, 0.84)},
  };
  // Both sets are checked in full colour and opacity, so a swapped scheme would show in each row.
  for (const auto& row : rows) {
    const FormTokens& tokens = FormTokens::resolve(row.scheme);
    EXPECT_EQ(tokens.tagGround, row.tagGround);
    EXPECT_EQ(tokens.dim, row.dim);
    EXPECT_EQ(tokens.corner, row.corner);
  }
  EXPECT_NE(FormTokens::light().tagShadow, FormTokens::dark().tagShadow);
  EXPECT_EQ(FormTokens::dark().tagShadow[1].blur, 14);
}

}  // namespace
}  // namespace tavilune::kit

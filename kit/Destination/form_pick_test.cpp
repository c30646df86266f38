#include "kit/Destination/form_pick.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavilune::kit {
namespace form_pick_test {
namespace {

using Nature = FormField::Nature;

FormField field(std::string id, ui::Rect frame, bool isInPage = true, Nature nature = Nature::Text) {
  return {.id = std::move(id), .frame = frame, .nature = nature, .isInPage = isInPage};
}

std::vector<std::string> ids(const std::vector<FormField>& fields) {
  std::vector<std::string> out;
  for (const FormField& f : fields) out.push_back(f.id);
  return out;
}

// A column of `count` fields, 30 points apart, listed bottom first.
std::vector<FormField> column(int count) {
  std::vector<FormField> fields;
  for (int i = count - 1; i >= 0; --i) {
    fields.push_back(field("f" + std::to_string(i + 1), {10, 30.0 * i, 100, 20}));
  }
  return fields;
}

TEST(FormPickTest, CoveredIsTheShareOfTheFrameInside) {
  struct Case {
    const char* name;
    ui::Rect frame;
    ui::Rect rectangle;
    double share;
  };
  const Case cases[] = {
      {"wholly inside", {10, 10, 20, 10}, {0, 0, 100, 100}, 1.0},
      {"exactly half", {0, 0, 100, 20}, {50, -10, 100, 100}, 0.5},
      {"a quarter", {0, 0, 10, 10}, {5, 5, 10, 10}, 0.25},
      {"apart", {0, 0, 10, 10}, {50, 50, 10, 10}, 0.0},
      {"touching along an edge", {0, 0, 10, 10}, {10, 0, 10, 10}, 0.0},
      {"zero width", {5, 5, 0, 10}, {0, 0, 100, 100}, 0.0},
      {"zero height", {5, 5, 10, 0}, {0, 0, 100, 100}, 0.0},
      {"a negative width is standardised", {20, 0, -10, 10}, {0, 0, 15, 10}, 0.5},
      {"a rectangle drawn up and left", {0, 0, 10, 10}, {10, 10, -5, -10}, 0.5},
      {"a width that is not a number", {0, 0, std::numeric_limits<double>::quiet_NaN(), 10},
       {0, 0, 100, 100}, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(FormPick::covered(c.frame, c.rectangle), c.share);
  }
}

TEST(FormPickTest, RectanglePicksWhatItHalfCoversInReadingOrder) {
  const std::vector<FormField> form = {
      field("right", {200, 2, 100, 20}),
      field("left", {0, 0, 100, 20}),
      field("notInPage", {150, 40, 40, 20}, false),
      field("half", {0, 40, 100, 20}),
      field("password", {220, 40, 40, 20}, true, Nature::Secure),
      field("lower", {0, 70, 100, 20}),
      field("flat", {20, 30, 50, 0}),
      field("outside", {500, 500, 10, 10}),
  };
  // The bottom edge at 50 halves the second row; at 80 it halves "lower".
  const FormPick::Picked picked = FormPick::fields(form, {0, 0, 300, 50}, 20, 0.5, false);
  EXPECT_EQ(ids(picked.picked),
            (std::vector<std::string>{"left", "right", "half", "notInPage", "password"}));
  EXPECT_EQ(picked.dropped, 0);

  EXPECT_EQ(ids(FormPick::fields(form, {0, 0, 300, 80}, 20, 0.5, false).picked).back(), "lower");
  EXPECT_EQ(ids(FormPick::fields(form, {0, 0, 300, 80 - 1e-6}, 20, 0.5, false).picked).back(),
            "password");
}

TEST(FormPickTest, EveryTakesPageFieldsWithAnArea) {
  const std::vector<FormField> form = {
      field("toolbar", {0, 0, 200, 20}, false),
      field("b", {120, 40, 100, 20}),
      field("a", {0, 42, 100, 20}),
      field("zeroWidth", {0, 80, 0, 20}),
      field("null", ui::Rect::null()),
      field("menu", {0, 100, 100, 20}, true, Nature::NotText),
  };
  const FormPick::Picked picked = FormPick::every(form, 20, false);
  EXPECT_EQ(ids(picked.picked), (std::vector<std::string>{"a", "b", "menu"}));
  EXPECT_EQ(FormPick::every(form, 20, true).picked.front().id, "b");
}

TEST(FormPickTest, CeilingKeepsTheFirstInReadingOrderAndCountsTheRest) {
  struct Case {
    const char* name;
    int count;
    int ceiling;
    std::size_t picked;
    int dropped;
  };
  const Case cases[] = {
      {"twenty-five with ceiling 20", 25, 20, 20, 5},
      {"ceiling 0", 25, 0, 0, 25},
      {"ceiling below 0", 25, -3, 0, 25},
      {"under the ceiling", 3, 20, 3, 0},
      {"no fields", 0, 20, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<FormField> form = column(c.count);
    for (const FormPick::Picked& pick :
         {FormPick::fields(form, {0, 0, 1000, 1000}, c.ceiling, 0.5, false),
          FormPick::every(form, c.ceiling, false)}) {
      ASSERT_EQ(pick.picked.size(), c.picked);
      EXPECT_EQ(pick.dropped, c.dropped);
      for (std::size_t i = 0; i < pick.picked.size(); ++i) {
        EXPECT_EQ(pick.picked[i].id, "f" + std::to_string(i + 1));
      }
    }
  }
}

TEST(FormPickTest, ReadingOrderOfClickedFields) {
  const std::vector<FormField> picked = {field("second", {0, 40, 100, 20}),
                                         field("firstRight", {120, 3, 100, 20}),
                                         field("firstLeft", {0, 0, 100, 20})};
  EXPECT_EQ(ids(FormPick::readingOrder(picked, false)),
            (std::vector<std::string>{"firstLeft", "firstRight", "second"}));
}

TEST(FormPickTest, OrdinalWords) {
  const std::pair<int, const char*> cases[] = {
      {0, "0th"},     {1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},
      {11, "11th"},   {12, "12th"},   {13, "13th"},   {21, "21st"},   {22, "22nd"},
      {23, "23rd"},   {101, "101st"}, {111, "111th"}, {112, "112th"}, {1001, "1001st"},
  };
  for (const auto& [n, word] : cases) {
    EXPECT_EQ(FormPick::ordinal(n), word) << n;
  }
}

}  // namespace
}  // namespace form_pick_test
}  // namespace tavilune::kit

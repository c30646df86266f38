// The bar's look and the menu-bar item's visibility: stored raw values, titles
// and the look's sentences.
#include "paper/Model/bar_look.h"

#include <gtest/gtest.h>

#include "paper/Model/menu_bar_item_visibility.h"

namespace tavilune::paper {
namespace bar_look_test {
namespace {

// Each row takes one look through every conversion and back again.
TEST(BarLookTest, EachLookHasItsStoredRawValueTitleAndKind) {
  struct Case {
    BarLook look;
    std::string_view raw;
    std::string_view title;
    bool isGlass;
    bool isDark;
  };
  const Case cases[] = {
      {BarLook::dark, "dark", "Dark", false, true},
      {BarLook::light, "light", "Light", false, false},
      {BarLook::darkGlass, "darkGlass", "Dark Glass", true, true},
      {BarLook::lightGlass, "lightGlass", "Light Glass", true, false},
  };
  // A look added without a row here fails at once. It must stop the test, since the loop uses the
  // same index for both arrays.
  ASSERT_EQ(std::size(cases), BarLook::allCases.size());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.raw);
    EXPECT_EQ(BarLook::allCases[i], c.look) << "the order the pane offers them";
    EXPECT_EQ(c.look.rawValue(), c.raw);
    EXPECT_EQ(c.look.title(), c.title);
    EXPECT_EQ(c.look.isGlass(), c.isGlass);
    EXPECT_EQ(c.look.isDark(), c.isDark);
    // An empty optional equals no look, so this also proves that the raw value was recognised.
    EXPECT_EQ(BarLook::fromRawValue(c.raw), c.look);
    // Titles are for display only. "Dark Glass" differs from the stored "darkGlass" by a space and
    // a capital, and the match is exact.
    EXPECT_EQ(BarLook::fromRawValue(c.title), std::nullopt);
  }
  EXPECT_EQ(BarLook::fromRawValue("Dark"), std::nullopt);
  // One letter in the wrong case is enough to give no look.
  EXPECT_EQ(BarLook::fromRawValue("darkglass"), std::nullopt);
  // Following the appearance picks between the opaque looks and never gives glass.
  EXPECT_EQ(BarLook::following(true), BarLook::dark);
  EXPECT_EQ(BarLook::following(false), BarLook::light);
  EXPECT_EQ(BarLook::setAtLaunchSentence, "Set by a launch argument for this run.");
}

// Four looks with the setting off and on make eight rows. The setting changes the sentence in just
// two of them, the glass looks with it on.
TEST(BarLookTest, SentenceSaysGlassIsSolidOnlyUnderReduceTransparency) {
  struct Case {
    BarLook look;
    bool reduceTransparency;
    std::string_view sentence;
  };
  constexpr std::string_view solid = "Reduce Transparency is on: glass is drawn solid.";
  const Case cases[] = {
      {BarLook::dark, false, "Dark and opaque: nothing behind the bar shows through."},
      {BarLook::dark, true, "Dark and opaque: nothing behind the bar shows through."},
      {BarLook::light, false, "Light and opaque: nothing behind the bar shows through."},
      {BarLook::light, true, "Light and opaque: nothing behind the bar shows through."},
      {BarLook::darkGlass, false, "Dark, and what is behind the bar shows through it, blurred."},
      {BarLook::darkGlass, true, solid},
      {BarLook::lightGlass, false, "Light, and what is behind the bar shows through it, blurred."},
      {BarLook::lightGlass, true, solid},
  };
  for (const Case& c : cases) {
    // Adds the setting to the trace, so a failure reads "darkGlass reduced" and not just the look,
    // which appears twice.
    SCOPED_TRACE(std::string(c.look.rawValue()) + (c.reduceTransparency ? " reduced" : ""));
    EXPECT_EQ(c.look.sentence(c.reduceTransparency), c.sentence);
  }
}

TEST(MenuBarItemVisibilityTest, EachChoiceHasItsStoredRawValueAndTitle) {
  struct Case {
    MenuBarItemVisibility visibility;
    std::string_view raw;
    std::string_view title;
  };
  const Case cases[] = {
      {MenuBarItemVisibility::always, "always", "Always"},
      {MenuBarItemVisibility::whileFlowIsOn, "whileFlowIsOn", "Only while Flow is on"},
      {MenuBarItemVisibility::never, "never", "Never"},
  };
  // As with the looks, the sizes must agree before one index may serve both arrays.
  ASSERT_EQ(std::size(cases), MenuBarItemVisibility::allCases.size());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.raw);
    // Fixes the order of allCases too, so moving a case there fails even if its texts are
    // unchanged.
    EXPECT_EQ(MenuBarItemVisibility::allCases[i], c.visibility);
    EXPECT_EQ(c.visibility.rawValue(), c.raw);
    EXPECT_EQ(c.visibility.title(), c.title);
    EXPECT_EQ(MenuBarItemVisibility::fromRawValue(c.raw), c.visibility);
  }
  // Here the title differs from the stored "never" only by its capital, so this shows that case
  // counts.
  EXPECT_EQ(MenuBarItemVisibility::fromRawValue("Never"), std::nullopt);
  EXPECT_EQ(MenuBarItemVisibility::fromRawValue(""), std::nullopt);
}

}  // namespace
}  // namespace bar_look_test
}  // namespace tavilune::paper

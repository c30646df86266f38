#include "platform/sim/appearance.h"

#include <gtest/gtest.h>

#include "platform/sim/desktop.h"

namespace tavilune::platform::sim {
namespace appearance_test {
namespace {

TEST(Appearance, BestMatch) {
  const struct {
    const char* name;
    std::optional<std::string_view> match;
  } cases[] = {
      {"Aqua", appearanceName::aqua},
      {"DarkAqua", appearanceName::darkAqua},
      {"AccessibilityHighContrastDarkAqua", appearanceName::darkAqua},
      {"AccessibilityHighContrastAqua", appearanceName::aqua},
      {"VibrantDark", std::nullopt},
      {"", std::nullopt},
      {"darkaqua", std::nullopt},
  };
  for (const auto& c : cases) {
    Appearance a;
    a.name = c.name;
    EXPECT_EQ(a.bestMatch({appearanceName::aqua, appearanceName::darkAqua}), c.match) << c.name;
  }
}

TEST(Appearance, ObserversHearEachChangeOnTheMainQueueWhileSubscribed) {
  Desktop desktop;
  auto& source = desktop.appearance();
  EXPECT_EQ(source.current(), AppearanceSource::standard());

  std::vector<Appearance> heard;
  auto subscription = source.observe([&](const Appearance& a) { heard.push_back(a); });
  source.setName("DarkAqua");
  source.setReduceMotion(true);
  source.setReduceMotion(true);  // no change, no notice
  EXPECT_TRUE(heard.empty());    // never inline
  desktop.runUntilIdle();
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].name, "DarkAqua");
  EXPECT_FALSE(heard[0].reduceMotion);
  EXPECT_TRUE(heard[1].reduceMotion);

  // Accent, link and focus colours change like the rest.
  Appearance graphite = source.current();
  graphite.accent = {0.5, 0.5, 0.5, 1};
  source.set(graphite);
  source.setReduceTransparency(true);
  subscription.cancel();  // a change already in flight is not delivered
  desktop.runUntilIdle();
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_EQ(source.current().accent, (SystemColor{0.5, 0.5, 0.5, 1}));
  EXPECT_TRUE(source.current().reduceTransparency);
}

}  // namespace
}  // namespace appearance_test
}  // namespace tavilune::platform::sim

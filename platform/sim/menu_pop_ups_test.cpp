/*
 * Takes one menu through opening, choosing and dismissing, with a counter shared by both items'
 * actions to show which choices ran.
 */
#include "platform/sim/menu_pop_ups.h"

#include <gtest/gtest.h>

namespace tavilune::platform::sim {
namespace {

TEST(MenuPopUps, AMenuStaysOpenWhereItPoppedUpUntilAnItemIsChosen) {
  MenuPopUps menus;
  int chosen = 0;
  const Menu menu{.items = {MenuItem{.title = "Settings…", .action = [&](const MenuItem&) { ++chosen; }},
                            MenuItem{.title = "Quit", .isEnabled = false, .action = [&](const MenuItem&) { ++chosen; }}}};
  EXPECT_FALSE(menus.choose("Settings…")) << "nothing is open";
  menus.popUp(menu, {300, 40});
  ASSERT_TRUE(menus.shown().has_value());
  EXPECT_EQ(menus.shown()->at, (Point{300, 40}));
  EXPECT_FALSE(menus.choose("Quit")) << "disabled";
  EXPECT_FALSE(menus.shown().has_value()) << "choosing closes the menu";
  // The refused choice closed the menu too, so it has to be popped up again.
  menus.popUp(menu, {10, 20});
  EXPECT_TRUE(menus.choose("Settings…"));
  // "Quit" would have raised the same counter, so 1 also shows that its action never ran.
  EXPECT_EQ(chosen, 1);
  menus.popUp(menu, {10, 20});
  menus.dismiss();
  EXPECT_FALSE(menus.choose("Settings…"));
  // Counts the popUp calls; choosing and dismissing leave it alone.
  EXPECT_EQ(menus.opened(), 3);
}

}  // namespace
}  // namespace tavilune::platform::sim

// The bar's look follows the stored choice without a restart and tells only
// real changes.
#include "app/Interface/notif_look_watch.h"

#include <gtest/gtest.h>

#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace notif_look_watch_test {
namespace {

struct Fixture {
  platform::sim::Desktop desktop;
  PaperPreferences preferences{desktop.defaults()};
};

TEST(NotifLookWatch, FollowsTheStoredLookAndPublishesOnlyChanges) {
  Fixture f;
  NotifLookWatch watch(f.preferences, std::nullopt);
  EXPECT_EQ(watch.shown().value(), (kit::NotifLookShown{kit::GlassLook::solid(), std::nullopt}));
  int told = 0;
  auto seen = watch.shown().stream().dropFirst().connect([&](const kit::NotifLookShown&) { ++told; });

  f.desktop.defaults().setString("tavilune.settings.look.v1", "darkGlass");
  f.desktop.runUntilIdle();
  EXPECT_EQ(told, 1);
  EXPECT_EQ(watch.shown().value(), (kit::NotifLookShown{kit::GlassLook::held(0.85), kit::ColorScheme::Dark}));

  // Another preference changes: the look did not.
  f.desktop.defaults().setString("tavilune.settings.speak.v1", "yes");
  f.desktop.runUntilIdle();
  EXPECT_EQ(told, 1);

  // A value that differs only in case is no choice.
  f.desktop.defaults().setString("tavilune.settings.look.v1", "Dark");
  f.desktop.runUntilIdle();
  EXPECT_EQ(told, 2);
  EXPECT_EQ(watch.shown().value().tone, std::nullopt);
}

TEST(NotifLookWatch, AnAskedLookWinsOverTheStoredOne) {
  Fixture f;
  f.desktop.defaults().setString("tavilune.settings.look.v1", "light");
  NotifLookWatch watch(f.preferences, kit::GlassLook::blur(0.5));
  EXPECT_EQ(watch.shown().value(), (kit::NotifLookShown{kit::GlassLook::blur(0.5), std::nullopt}));
}

}  // namespace
}  // namespace notif_look_watch_test
}  // namespace tavilune::app

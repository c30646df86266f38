// The guide's opener over the whole application on the stepped desktop: the
// guide at launch only while it was never seen, one window per opening, the
// "Never" alert as a sheet or modal, and a lesson ended by quitting.
#include "app/Paper/first_launch_opener.h"

#include <gtest/gtest.h>

#include <variant>

#include "app/testing/test_application.h"
#include "app/Paper/paper_wiring.h"

namespace tavilune::app {
namespace first_launch_opener_test {
namespace {

namespace I = paper::FirstLaunchIntents;

struct GuideShell : testing::TestApplication {
  std::unique_ptr<testing::AppUnderTest> app;

  explicit GuideShell(bool seen) {
    desktop.system().setAccessibility(true);
    desktop.system().setInputMonitoring(true);
    if (seen) desktop.defaults().setBool(PaperPreferences::keys.name(PaperPreferences::Key::firstLaunchSeen), true);
    app = launch();
    app->startServices();
    desktop.runUntilIdle();
  }
  FirstLaunchOpener& opener() {
    app->paper();
    return *app->firstLaunch();
  }
};

TEST(FirstLaunchOpener, TheGuideOpensAtLaunchOnlyUntilItWasSeen) {
  for (const bool seen : {false, true}) {
    GuideShell w(seen);
    w.app->paper().showFirstLaunchIfNeeded();
    EXPECT_EQ(w.opener().adapter(), nullptr);  // on a later turn
    w.desktop.runUntilIdle();
    EXPECT_EQ(w.opener().adapter() != nullptr, !seen);
    if (seen) continue;
    EXPECT_EQ(w.events("firstLaunch.open").at(0).fields.at("opening"), "firstRun");
    // Open again while it shows: the same guide comes forward.
    FirstLaunchAdapter* first = w.opener().adapter();
    w.app->paper().openFirstLaunch("reopened", "permissions");
    EXPECT_EQ(w.opener().adapter(), first);
    EXPECT_EQ(w.events("firstLaunch.open").size(), 1u);
    w.opener().window()->prepare().close();
    w.desktop.runUntilIdle();
    EXPECT_EQ(w.opener().adapter(), nullptr);
    EXPECT_EQ(w.events("firstLaunch.close").at(0).fields.at("seen"), "true");
  }
}

TEST(FirstLaunchOpener, NeverIsExplainedOnTheGuideOrAlone) {
  GuideShell w(true);
  w.app->paper().openFirstLaunch("reopened", "menuBar");
  w.desktop.runUntilIdle();
  w.opener().adapter()->send(I::SetMenuBarItem{paper::MenuBarItemVisibility::never});
  w.opener().doors().explainNever();
  w.opener().window()->prepare().close();
  w.desktop.runUntilIdle();
  w.opener().doors().explainNever();
  const auto& shown = w.desktop.dialogs().shown();
  ASSERT_EQ(shown.size(), 3u);
  const auto* first = std::get_if<platform::Alert>(&shown[0].what);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(*first, (platform::Alert{.message = FirstLaunchOpener::neverMessage,
                                     .informativeText = FirstLaunchOpener::neverText,
                                     .buttons = {{"OK"}}}));
  EXPECT_EQ(first->message, "Record a key for \u201cShow the Flow\u201d first.");
  EXPECT_EQ(shown[0].sheetOn, "Tavilune");
  EXPECT_EQ(shown[2].sheetOn, std::nullopt);
}

TEST(FirstLaunchOpener, PanesOpenSystemSettingsAndComingBackIsNoticed) {
  GuideShell w(true);
  w.desktop.system().setAccessibility(false);
  w.app->paper().openFirstLaunch("reopened", "permissions");
  w.desktop.runUntilIdle();
  w.opener().adapter()->send(I::OpenSystemSettings{paper::PermissionKind::deviceControl});
  w.desktop.runUntilIdle();
  EXPECT_EQ(w.desktop.workspace().frontmostApplication()->name, "System Settings");
  EXPECT_EQ(w.desktop.workspace().opened().back(), PermissionManager::accessibilityAddress);
  w.desktop.workspace().activate(w.desktop.workspace().ownPid());
  w.desktop.runUntilIdle();
  EXPECT_EQ(w.opener().adapter()->state().value().deviceControl, paper::PermissionStatus::stillNotAllowed);
}

TEST(FirstLaunchOpener, QuittingEndsARunningLesson) {
  GuideShell w(true);
  w.app->paper().openFirstLaunch("rehearsal", "tryIt");
  w.desktop.runUntilIdle();
  w.opener().adapter()->send(I::SetFlow{true});
  w.desktop.runUntilIdle();
  w.app->prepareForTermination();
  EXPECT_EQ(w.events("firstLaunch.tryIt.end").at(0).fields.at("reason"), "quit");
}

}  // namespace
}  // namespace first_launch_opener_test
}  // namespace tavilune::app

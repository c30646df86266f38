// The composition root on the simulated desktop: what a first launch holds,
// what it tells of a change to come and of a file kept off the clipboard,
// and the settle time before the coordinator gives its own.
#include "app/Controllers/app_state.h"

#include <gtest/gtest.h>

#include "app/testing/hostile_entries.h"
#include "app/testing/test_application.h"

namespace tavilune::app {
namespace {

class AppStateTest : public ::testing::Test, protected testing::TestApplication {
 protected:
  std::unique_ptr<testing::AppUnderTest> app = launch();
  bool sessionFileExists() { return desktop.files().exists(app->sessionStore().fileURL()); }
};

TEST_F(AppStateTest, AFirstLaunchStartsEmptyWithDefaultsAndNothingWatching) {
  EXPECT_EQ(app->settingsStore().settings(), AppSettings::defaults());
  EXPECT_TRUE(app->store().views().empty());
  EXPECT_FALSE(app->servicesStarted());
  EXPECT_FALSE(sessionFileExists());
  // Nobody has switched the Flow yet.
  EXPECT_TRUE(events("flow.mode").empty());
  EXPECT_FALSE(app->store().statusView().enabled);
}

TEST_F(AppStateTest, AFileUnavailableNoticeIsPresented) {
  // Posted under the writer's own name, the one the application listens to.
  desktop.localNotifications().post(PasteboardWriter::fileUnavailable,
                                    {{"notice", Notice(Notice::fileKeptOffTheClipboard)}});
  desktop.localNotifications().post(PasteboardWriter::fileUnavailable, {{"notice", 7}});
  desktop.localNotifications().post(PasteboardWriter::fileUnavailable);
  desktop.runUntilIdle();
  EXPECT_EQ(app->feedback().shown().value().at(Notice::Slot::command),
            Notice(Notice::fileKeptOffTheClipboard));
}

// A link to an endless device or a pipe with no writer in the place of the
// files read at launch: the launch ends, nothing is read from them, and the
// remembered forms journal what stood there.
TEST(AppStateHostileFiles, ALaunchOverThemStartsEmpty) {
  for (const auto& c : testing::hostileEntries()) {
    SCOPED_TRACE(c.name);
    testing::TestApplication world;
    const auto folder = world.desktop.files().applicationSupport() / "Tavilune";
    ASSERT_FALSE(world.desktop.files().createFolders(folder, 0700));
    ASSERT_TRUE(c.make(folder / RememberedFormsStore::fileName));
    ASSERT_TRUE(c.make(folder / FlowSessionStore::fileName));
    const auto app = world.launch();
    world.desktop.runUntilIdle();
    EXPECT_TRUE(app->formsStore().forms().value().empty());
    EXPECT_TRUE(app->store().views().empty());
    EXPECT_EQ(world.events("forms.unreadable").size(), 1u);
  }
}

}  // namespace
}  // namespace tavilune::app

namespace tavilune::app {
namespace {

TEST(AppStateWillChange, FollowsTheFeedbackAndTheEnvironment) {
  testing::TestApplication world;
  auto app = world.launch();
  std::vector<uint64_t> heard;
  auto watch = app->willChange().changes().sink(world.desktop.executor(),
                                                [&](uint64_t n) { heard.push_back(n); });
  app->feedback().present(Notice::nothingToPaste);
  world.desktop.runUntilIdle();
  ASSERT_FALSE(heard.empty());
  const std::size_t afterNotice = heard.size();
  world.desktop.system().setAccessibility(true);
  app->environment().refreshPermissions();
  world.desktop.runUntilIdle();
  EXPECT_GT(heard.size(), afterNotice);
}

}  // namespace
}  // namespace tavilune::app

namespace tavilune::app {
namespace {

TEST(AppStateSettleTime, IsTwoHundredMillisecondsUntilTheCoordinatorGivesIts) {
  testing::TestApplication world;
  auto app = world.launch();
  EXPECT_EQ(app->settleMs(), PasteCoordinator::defaultSettleMilliseconds);
  EXPECT_EQ(app->coordinator(), nullptr);
  app->startServices();
  ASSERT_NE(app->coordinator(), nullptr);
  EXPECT_EQ(app->settleMs(), app->coordinator()->settleMilliseconds());
  const auto first = app->coordinator();
  app->startServices();  // a second start makes no second coordinator
  EXPECT_EQ(app->coordinator(), first);
  app->prepareForTermination();
}

}  // namespace
}  // namespace tavilune::app

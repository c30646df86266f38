// Launch, reopen, the two distributed requests, quit, and the single-instance
// rule on the simulated desktop.
#include "app/Controllers/app_delegate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "app/Controllers/single_instance.h"
#include "app/testing/test_application.h"

namespace tavilune::app {
namespace {

class AppDelegateTest : public ::testing::Test, protected testing::TestApplication {
 protected:
  std::unique_ptr<AppDelegate> launch(bool unseen = false) {
    auto delegate = std::make_unique<AppDelegate>(AppDelegate::Needs{
        .platform = platform(),
        .distributed = desktop.distributedNotifications(),
        .statusBar = desktop.statusBar(),
        .unseenWindows = unseen});
    desktop.application().setDelegate(delegate.get());
    desktop.application().finishLaunching();
    desktop.runUntilIdle();
    return delegate;
  }
  // The bar shown for a while, then the pile opened by each cause, as journalled.
  std::vector<std::string> pileCalls(AppState& app) {
    desktop.runUntilIdle();
    std::vector<std::string> out;
    for (const auto& event : events("pile.open")) {
      if (bar(app).shownUntil > bar(app).now()) out.push_back("shown");
      out.push_back("pile.open " + event.fields.at("by"));
    }
    return out;
  }
};

TEST_F(AppDelegateTest, LaunchRunsItsStepsInOrder) {
  auto delegate = launch();
  AppState& app = *delegate->appState;
  EXPECT_EQ(desktop.application().activationPolicy(), platform::Application::ActivationPolicy::accessory);
  EXPECT_TRUE(app.servicesStarted());
  // The Flow took back the state it launches in: off, with nothing remembered.
  ASSERT_EQ(events("flow.mode").size(), 1u);
  EXPECT_EQ(events("flow.mode").at(0).fields.at("on"), "false");
  EXPECT_FALSE(app.flowStore().statusView().enabled);
  // The wiring started: the hot keys registered, the main menu installed;
  // then the guide was asked to open if it was never seen.
  EXPECT_FALSE(desktop.hotKeys().registered().empty());
  EXPECT_EQ(desktop.application().windowsMenu(), "Window");
  ASSERT_EQ(events("firstLaunch.open").size(), 1u);
  EXPECT_EQ(events("firstLaunch.open").at(0).fields.at("opening"), "firstRun");
  EXPECT_EQ(desktop.statusBar().items().size(), 1u);
  EXPECT_EQ(delegate->requestsItHears, std::vector<std::string>{"com.tavilune.app.journal.dump"});
  EXPECT_FALSE(delegate->applicationShouldTerminateAfterLastWindowClosed());
}

// The models come a turn after the launch at the earliest (once the bar's
// fonts are loaded): a quit asked before them ends the launch there, with
// nothing restored, shown or registered.
TEST_F(AppDelegateTest, AQuitBeforeTheModelsAreMadeMakesNone) {
  AppDelegate delegate(AppDelegate::Needs{.platform = platform(),
                                          .distributed = desktop.distributedNotifications(),
                                          .statusBar = desktop.statusBar()});
  desktop.application().setDelegate(&delegate);
  desktop.application().finishLaunching();
  desktop.application().terminate();
  desktop.runUntilIdle();
  EXPECT_EQ(desktop.application().exitStatus(), 0);
  EXPECT_EQ(delegate.appState, nullptr);
  EXPECT_TRUE(desktop.statusBar().items().empty());
  EXPECT_TRUE(desktop.hotKeys().registered().empty());
  EXPECT_TRUE(events("flow.mode").empty());
  desktop.advance(std::chrono::seconds(1));
  EXPECT_EQ(delegate.appState, nullptr);
  desktop.application().setDelegate(nullptr);
}

// The models are made over three turns in a row and the shell over them
// in a fourth, none of them long: the first makes the services, the second
// the bar, the third the rest.
TEST_F(AppDelegateTest, TheModelsTakeThreeTurnsAndTheShellAFourth) {
  AppDelegate delegate(AppDelegate::Needs{.platform = platform(),
                                          .distributed = desktop.distributedNotifications(),
                                          .statusBar = desktop.statusBar()});
  desktop.application().setDelegate(&delegate);
  // After each turn: whether the models were begun, and whether the launch ended.
  std::vector<std::pair<bool, bool>> turns;
  desktop.executor().timeMainTurns(
      [&](std::chrono::nanoseconds) { turns.emplace_back(delegate.appState != nullptr, delegate.launched()); });
  desktop.application().finishLaunching();
  desktop.runUntilIdle();
  desktop.executor().timeMainTurns(nullptr);
  const auto begun = std::find(turns.begin(), turns.end(), std::pair{true, false});
  const auto ended = std::find(turns.begin(), turns.end(), std::pair{true, true});
  ASSERT_NE(ended, turns.end());
  EXPECT_EQ(ended - begun, 3);
  desktop.application().setDelegate(nullptr);
}

TEST_F(AppDelegateTest, TheUnseenWindowsModeStartsNothing) {
  auto delegate = launch(/*unseen=*/true);
  ASSERT_TRUE(delegate->appState);
  EXPECT_FALSE(delegate->appState->servicesStarted());
  ASSERT_NE(delegate->appState->unseenWindows(), nullptr);
  EXPECT_TRUE(delegate->appState->unseenWindows()->isLooking());
  EXPECT_TRUE(desktop.statusBar().items().empty());
  EXPECT_TRUE(delegate->requestsItHears.empty());
  EXPECT_EQ(desktop.distributedNotifications().observers(SingleInstance::activateExistingInstance), 0u);
}

TEST_F(AppDelegateTest, AReopenShowsTheFlowOnlyWithoutAVisibleWindow) {
  auto delegate = launch();
  AppState& app = *delegate->appState;
  desktop.application().setHasVisibleWindows(true);
  EXPECT_TRUE(desktop.application().reopen());
  EXPECT_TRUE(pileCalls(app).empty());
  desktop.application().setHasVisibleWindows(false);
  EXPECT_TRUE(desktop.application().reopen());
  EXPECT_EQ(pileCalls(app), (std::vector<std::string>{"shown", "pile.open open"}));
}

TEST_F(AppDelegateTest, ASecondLaunchHandsOverAndTheRunningInstanceShowsItsFlow) {
  auto lock = SingleInstance::claim(desktop.workspace(), desktop.files(), desktop.distributedNotifications());
  ASSERT_TRUE(lock);
  auto delegate = launch();

  // The second process: another pid on the same desktop, seeing the first running.
  platform::sim::Workspace second(desktop.executor(), {5000, "com.tavilune.app", "Tavilune"});
  second.launch({platform::sim::Workspace::defaultOwnPid, "com.tavilune.app", "Tavilune"});
  second.launch({5000, "com.tavilune.app", "Tavilune"});
  EXPECT_EQ(SingleInstance::claim(second, desktop.files(), desktop.distributedNotifications()), nullptr);
  EXPECT_EQ(second.activationsAsked(),
            (std::vector<std::pair<int32_t, bool>>{{platform::sim::Workspace::defaultOwnPid, true}}));
  desktop.runUntilIdle();
  EXPECT_EQ(pileCalls(*delegate->appState), (std::vector<std::string>{"shown", "pile.open open"}));
}

TEST_F(AppDelegateTest, OfTwoLaunchesAtOnceExactlyOneRuns) {
  platform::sim::Workspace a(desktop.executor(), {100, "com.tavilune.app", "Tavilune"});
  platform::sim::Workspace b(desktop.executor(), {101, "com.tavilune.app", "Tavilune"});
  for (auto* ws : {&a, &b}) {
    ws->launch({100, "com.tavilune.app", "Tavilune"});
    ws->launch({101, "com.tavilune.app", "Tavilune"});
  }
  auto first = SingleInstance::claim(a, desktop.files(), desktop.distributedNotifications());
  auto second = SingleInstance::claim(b, desktop.files(), desktop.distributedNotifications());
  EXPECT_EQ((first != nullptr) + (second != nullptr), 1);
  first.reset();  // the running one quits: the next launch runs
  EXPECT_NE(SingleInstance::claim(b, desktop.files(), desktop.distributedNotifications()), nullptr);
}

TEST_F(AppDelegateTest, AJournalDumpRequestWritesTheFileEndingWithTheState) {
  auto delegate = launch();
  desktop.distributedNotifications().post(AppDelegate::journalDumpRequest);
  desktop.runUntilIdle();
  const auto file = desktop.files().applicationSupport() / "Tavilune/journal.jsonl";
  const std::string text = std::get<std::string>(desktop.files().read(file));
  const auto events = kit::Journal::decode(text);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().kind, "state");
}

TEST_F(AppDelegateTest, QuitRunsTheSequenceAndStopsHearingHandOvers) {
  auto delegate = launch();
  AppState& app = *delegate->appState;
  copy(app, "one");
  desktop.application().terminate();
  desktop.runUntilIdle();
  EXPECT_EQ(desktop.application().exitStatus(), 0);
  EXPECT_EQ(app.flowStore().statusView().total, 0u);  // clear-on-quit is the default
  EXPECT_EQ(desktop.distributedNotifications().observers(SingleInstance::activateExistingInstance), 0u);
}

}  // namespace
}  // namespace tavilune::app

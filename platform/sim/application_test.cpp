// The simulated application object, menu bar, login item and workspace
// requests of the application shell.
#include "platform/sim/application.h"

#include <gtest/gtest.h>

#include "platform/sim/desktop.h"

namespace tavilune::platform::sim {
namespace {

struct RecordingDelegate : platform::Application::Delegate {
  std::vector<std::string> heard;
  void applicationDidFinishLaunching() override { heard.push_back("launched"); }
  bool applicationShouldHandleReopen(bool visible) override {
    heard.push_back(visible ? "reopen visible" : "reopen hidden");
    return true;
  }
  bool applicationShouldTerminateAfterLastWindowClosed() override { return false; }
  void applicationWillTerminate() override { heard.push_back("willTerminate"); }
};

TEST(SimApplicationTest, LaunchReopenAndTerminateReachTheDelegateInOrder) {
  Desktop desktop;
  Application& app = desktop.application();
  RecordingDelegate delegate;
  app.setDelegate(&delegate);
  auto observed = desktop.localNotifications().observe(
      platform::Application::willTerminateNotification,
      [&](const UserInfo&) { delegate.heard.push_back("notification"); });
  app.finishLaunching();
  desktop.runUntilIdle();
  app.setHasVisibleWindows(true);
  EXPECT_TRUE(app.reopen());
  app.setHasVisibleWindows(false);
  EXPECT_TRUE(app.reopen());
  app.terminate();
  app.terminate();  // a second request changes nothing
  EXPECT_EQ(app.exitStatus(), std::nullopt);
  desktop.runUntilIdle();
  EXPECT_EQ(delegate.heard, (std::vector<std::string>{"launched", "reopen visible", "reopen hidden",
                                                      "willTerminate", "notification"}));
  EXPECT_EQ(app.exitStatus(), 0);
  EXPECT_EQ(app.terminateRequests(), 2);
}

TEST(SimApplicationTest, PolicyActivationAndHiding) {
  Desktop desktop;
  Application& app = desktop.application();
  app.setActivationPolicy(platform::Application::ActivationPolicy::accessory);
  EXPECT_EQ(app.activationPolicy(), platform::Application::ActivationPolicy::accessory);
  app.activateIgnoringOtherApps();
  EXPECT_TRUE(app.isActive());
  app.hide();
  EXPECT_FALSE(app.isActive());
  EXPECT_TRUE(app.hidden());
}

TEST(SimMenuBarTest, ClicksSendTheActionOrOpenTheAttachedMenu) {
  Desktop desktop;
  auto item = desktop.statusBar().makeItem();
  auto* sim = desktop.statusBar().items().at(0);
  std::vector<std::string> seen;
  item->setAction([&] {
    auto e = desktop.statusBar().currentEvent();
    seen.push_back(e && e->type == MouseEvent::Type::rightMouseUp ? "right" : "left");
  });
  desktop.statusBar().click(*sim, {MouseEvent::Type::rightMouseUp, 0});
  Menu menu{.autoenablesItems = false};
  menu.items.push_back({.title = "Off", .isEnabled = false, .action = [&](auto&) { seen.push_back("off"); }});
  menu.items.push_back(MenuItem::separator());
  menu.items.push_back({.title = "On", .representedObject = "on",
                        .action = [&](const MenuItem& i) { seen.push_back(*i.representedObject); }});
  item->setMenu(menu);
  item->performClick();
  item->setMenu(std::nullopt);
  EXPECT_EQ(sim->menusOpened(), 1);
  EXPECT_FALSE(sim->choose("Off"));
  item->performClick();
  EXPECT_EQ(sim->menusOpened(), 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"right", "left"}));
  EXPECT_EQ(desktop.statusBar().currentEvent(), std::nullopt);
  item.reset();
  EXPECT_TRUE(desktop.statusBar().items().empty());
}

TEST(SimMenuBarTest, TheOpenedMenuRunsTheChosenItem) {
  Desktop desktop;
  auto item = desktop.statusBar().makeItem();
  auto* sim = desktop.statusBar().items().at(0);
  std::string chosen;
  item->setMenu(Menu{.items = {{.title = "On", .representedObject = "on",
                                .action = [&](const MenuItem& i) { chosen = *i.representedObject; }}}});
  item->performClick();
  EXPECT_TRUE(sim->choose("On"));
  EXPECT_EQ(chosen, "on");
  EXPECT_FALSE(sim->choose("On"));  // the menu closed
}

TEST(SimLoginItemTest, RegisteringFollowsTheStatusAndCanFail) {
  Desktop desktop;
  LoginItem& item = desktop.loginItem();
  EXPECT_EQ(item.status(), LoginItem::Status::notRegistered);
  item.failNext("Operation not permitted");
  EXPECT_EQ(item.registerItem(), "Operation not permitted");
  EXPECT_EQ(item.status(), LoginItem::Status::notRegistered);
  EXPECT_EQ(item.registerItem(), std::nullopt);
  EXPECT_EQ(item.status(), LoginItem::Status::enabled);
  EXPECT_EQ(item.unregisterItem(), std::nullopt);
  EXPECT_EQ(item.status(), LoginItem::Status::notRegistered);
  EXPECT_EQ(item.registrations(), 2);
}

TEST(SimWorkspaceShellTest, ActivatingAnotherApplicationAndRevealingAFile) {
  Desktop desktop;
  Workspace& ws = desktop.workspace();
  ws.launch({77, "com.example.mail", "Mail"});
  EXPECT_TRUE(ws.activateApplication(77, true));
  EXPECT_FALSE(ws.activateApplication(78, false));
  EXPECT_EQ(ws.frontmostApplication()->pid, 77);
  EXPECT_EQ(ws.activationsAsked(), (std::vector<std::pair<int32_t, bool>>{{77, true}, {78, false}}));
  ws.revealFile("/tmp/journal.jsonl");
  EXPECT_EQ(ws.revealed(), std::vector<std::filesystem::path>{"/tmp/journal.jsonl"});
}

}  // namespace
}  // namespace tavilune::platform::sim

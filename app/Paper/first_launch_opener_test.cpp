// The guide's opener over the whole application on the stepped desktop: the
// guide at launch only while it was never seen, one window per opening, the
// "Never" alert as a sheet or modal, and a lesson ended by quitting.
#include "app/Paper/first_launch_opener.h"

#include <gtest/gtest.h>

#include <functional>
#include <variant>

#include "app/testing/test_application.h"
#include "app/Paper/paper_wiring.h"
#include "platform/text_field.h"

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

// The lesson as the person does it: the sample lines copied, then ⌘V into the
// guide's Name field, Tab to Email and ⌘V again, each key through the Flow's
// key tap to the guide's window; the lesson ends by itself after the last.
TEST(FirstLaunchOpener, TheLessonPastedIntoTheGuidesFormWithCommandVAndTab) {
  using namespace std::chrono_literals;
  constexpr int64_t kV = 9, kTab = 48;
  GuideShell w(true);
  w.oneScreen();
  w.app->paper().start();  // the main menu with its Edit items, as at launch
  w.app->paper().openFirstLaunch("rehearsal", "tryIt");
  w.desktop.runUntilIdle();
  FirstLaunchAdapter& guide = *w.opener().adapter();
  guide.send(I::SetFlow{true});
  w.desktop.runUntilIdle();
  for (const int line : {0, 1}) {
    guide.send(I::CopiedLine{line});
    w.desktop.advance(500ms);
  }
  ASSERT_EQ(guide.state().value().tryIt.copied, 2);

  auto window = w.desktop.ourWindows().named("Tavilune");
  ASSERT_NE(window, nullptr);
  std::vector<platform::TextField*> fields;
  const std::function<void(platform::View&)> collect = [&](platform::View& v) {
    if (auto* field = dynamic_cast<platform::TextField*>(&v)) fields.push_back(field);
    for (const auto& sub : v.subviews()) collect(*sub);
  };
  collect(window->contentView());
  ASSERT_EQ(fields.size(), 2u);  // Name, then Email
  const platform::Rect name = fields[0]->frame;
  window->click({name.x + name.width / 2, name.y + name.height / 2});
  ASSERT_EQ(window->firstResponder(), fields[0]);

  auto& keys = w.desktop.keyEvents();
  const auto press = [&](int64_t key, uint64_t flags) {
    if (flags) keys.hold(flags);
    keys.press(key, flags);
    if (flags) keys.hold(0);
    keys.waitUntil([&] { return keys.inFlight() == 0; }, [&] { w.desktop.runUntilIdle(); });
    // The person's next key comes a moment later.
    w.desktop.advance(300ms);
  };
  const auto& lines = paper::TryItState::lines;
  press(kV, platform::EventFlags::command);
  EXPECT_EQ(fields[0]->string, lines[0]);
  press(kTab, 0);
  EXPECT_EQ(window->firstResponder(), fields[1]);
  press(kV, platform::EventFlags::command);
  EXPECT_EQ(fields[1]->string, lines[1]);
  EXPECT_EQ(guide.state().value().tryIt.name, lines[0]);
  EXPECT_EQ(guide.state().value().tryIt.email, lines[1]);
  EXPECT_EQ(guide.state().value().tryIt.pasted, 2);
  w.desktop.advance(2600ms);
  const auto end = w.events("firstLaunch.tryIt.end");
  ASSERT_EQ(end.size(), 1u);
  EXPECT_EQ(end[0].fields.at("reason"), "pasted");
  EXPECT_EQ(end[0].fields.at("pasted"), "2");
  EXPECT_FALSE(w.app->store().isOn());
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

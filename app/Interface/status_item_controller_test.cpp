// The More menu in each tier and the status item: glyph, count, help,
// visibility by preference, and where each kind of click goes.
#include "app/Interface/status_item_controller.h"

#include <gtest/gtest.h>

#include "kit/Interface/glyphs.h"

#include "app/testing/test_application.h"
#include "app/Features/testing/destination_model_standin.h"
#include "app/Interface/paper_preferences.h"

namespace tavilune::app {
namespace {

using platform::MouseEvent;

// Gives each test a launched application and a More menu over it. The menu takes its needs from
// app, so app must stay declared first.
class ShellInterfaceTest : public ::testing::Test, protected testing::TestApplication {
 protected:
  // Sets the two simulated permissions, then has the application read them again. Both on is the
  // tier where ⌘V is the application's own; accessibility alone gives "Paste Next", and neither
  // gives "Copy Next".
  void tier(bool accessibility, bool inputMonitoring) {
    desktop.system().setAccessibility(accessibility);
    desktop.system().setInputMonitoring(inputMonitoring);
    app->environment().refreshPermissions();
  }
  // Separators become "-", so an expected list can check the grouping as well as the wording.
  std::vector<std::string> titles(const platform::Menu& menu) {
    std::vector<std::string> out;
    for (const auto& item : menu.items) out.push_back(item.isSeparator ? "-" : item.title);
    return out;
  }
  // Returns the first row with this title, as a reference into the menu given, which must
  // therefore outlive it. A missing row throws, so the test stops there instead of pressing
  // another row.
  const platform::MenuItem& item(const platform::Menu& menu, const std::string& title) {
    for (const auto& i : menu.items) {
      if (i.title == title) return i;
    }
    throw std::runtime_error("no item " + title);
  }
  // Needs a StatusItemController made first; with no item in the bar, at(0) throws.
  platform::sim::SimStatusItem& simItem() { return *desktop.statusBar().items().at(0); }
  // Writes the raw stored value under its key, so the change reaches the controller through the
  // preferences' own signal. The redraw is queued: run the desktop until idle before looking.
  void showItem(paper::MenuBarItemVisibility visibility) {
    app->preferences().store(platform::PreferenceValue{std::string(visibility.rawValue())},
                            PaperPreferences::Key::menuBarItem);
  }

  // Swaps the destinations model alone, so a test can set canUndo directly; the other parts are
  // launched as they are.
  std::unique_ptr<testing::AppUnderTest> launchWithTheStandIn() {
    AppState::Replacements replacements;
    replacements.destinations = [](DestinationModeCoordinator& mode) { return std::make_unique<DestinationModelStandIn>(mode); };
    return launch(std::move(replacements));
  }

  std::unique_ptr<testing::AppUnderTest> app = launchWithTheStandIn();
  MoreMenuController more{app->moreMenuNeeds()};
};

TEST_F(ShellInterfaceTest, WithCommandVTheMenuStartsWithTheFirstGroup) {
  tier(true, true);
  const platform::Menu menu = more.menu();
  EXPECT_FALSE(menu.autoenablesItems);
  EXPECT_EQ(titles(menu).at(0), "Start Over");
  EXPECT_EQ(titles(menu).back(), "Quit Tavilune");
}

TEST_F(ShellInterfaceTest, OutsideCommandVTheNextRowAndPermissionsComeFirst) {
  tier(false, false);
  AppSettings s = app->settingsStore().settings();
  // The key code shows as "n" in the row below, and the modifier word is expected there unchanged.
  s.chords[ShortcutCommand::next] = StoredChord::read(45, 0x1A0000);  // N
  app->settingsStore().setSettings(s);
  platform::Menu menu = more.menu();
  const std::vector<std::string> all = titles(menu);
  // Takes the first four titles, the separator among them, so the menu must have at least four
  // rows.
  const std::vector<std::string> head(all.begin(), all.begin() + 4);
  EXPECT_EQ(head, (std::vector<std::string>{"Copy Next", "Check Permissions…", "-", "Start Over"}));
  EXPECT_FALSE(menu.items[0].isEnabled);  // nothing waits
  EXPECT_EQ(menu.items[0].keyEquivalent, "n");
  EXPECT_EQ(menu.items[0].keyEquivalentModifiers, 0x1A0000u);
  // An action is handed its own row, because the command to run is read from that row.
  menu.items[1].action(menu.items[1]);
  // The guide opened over everything; the person closes it before pasting elsewhere.
  EXPECT_EQ(events("firstLaunch.open").back().fields.at("opening"), "reopened");
  EXPECT_EQ(events("firstLaunch.open").back().fields.at("step"), "permissions");
  FirstLaunchOpener& guide = *app->firstLaunch();
  ASSERT_NE(guide.window(), nullptr);
  guide.window()->prepare().close();
  desktop.runUntilIdle();

  // With accessibility granted the same row pastes into the front application, so a text field and
  // a waiting copy are set up before the menu is asked for again.
  tier(true, false);
  desktop.textApps().launch("Notes", {"title"});
  testing::TestApplication::copy(*app, "one");
  // The earlier menu is a snapshot; its rows would still say "Copy Next" and be disabled.
  menu = more.menu();
  EXPECT_EQ(menu.items[0].title, "Paste Next");
  EXPECT_TRUE(menu.items[0].isEnabled);
  menu.items[0].action(menu.items[0]);
  desktop.runUntilIdle();
  EXPECT_EQ(events("next.run").at(0).fields.at("from"), "menu");
  EXPECT_EQ(desktop.textApps().text("Notes", "title"), "one");
  // The paste used up the only copy, so nothing is left waiting.
  EXPECT_EQ(app->store().statusView().pending, 0u);
}

TEST_F(ShellInterfaceTest, RowsCarryTheirCommandAndRunIt) {
  tier(true, true);
  app->store().setPlainText(true);
  static_cast<DestinationModelStandIn&>(app->destinations()).canUndo = true;
  platform::Menu menu = more.menu();
  const auto& plain = item(menu, "Plain Text");
  EXPECT_TRUE(plain.isChecked);
  EXPECT_EQ(plain.representedObject, "plainText");
  // The row toggles: plain text was on, as its check mark says, so pressing it turns it off.
  plain.action(plain);
  EXPECT_FALSE(app->store().plainText());
  const auto& settings = item(menu, "Settings…");
  settings.action(settings);
  // The settings window comes up on a later turn of the queue, so it is looked for after the
  // desktop is idle.
  desktop.runUntilIdle();
  ASSERT_NE(app->paper().settingsWindow(), nullptr);
  EXPECT_TRUE(app->paper().settingsWindow()->window()->isVisible());
  EXPECT_EQ(events("settings.open").size(), 1u);
  EXPECT_EQ(titles(menu).back(), "Undo Fill");
  // A copy of a working row with an unknown command. Running it must change nothing: plain text
  // stays off and the journal stays at one entry.
  platform::MenuItem stray = plain;
  stray.representedObject = "noSuchCommand";
  stray.action(stray);
  EXPECT_FALSE(app->store().plainText());
  EXPECT_EQ(events("flow.plainText").size(), 1u);
}

TEST_F(ShellInterfaceTest, TheItemShowsTheKeyAndItsHelp) {
  StatusItemController controller(app->statusItemNeeds(more, desktop.statusBar()));
  EXPECT_EQ(simItem().accessibilityLabel(), "Tavilune");
  EXPECT_EQ(simItem().title(), "");
  ASSERT_TRUE(simItem().image());
  EXPECT_TRUE(simItem().image()->isTemplate);
  EXPECT_EQ(simItem().toolTip(), "Tavilune. Flow is off. Click to open it. ⌥⇧⌘F turns it on.");
  EXPECT_EQ(simItem().toolTip(), simItem().accessibilityValue());

  // A changed shortcut reaches the help with nothing else changed.
  AppSettings s = app->settingsStore().settings();
  // Changes the key code alone, so the help must keep ⌥⇧⌘ and turn F into G. Dereferencing relies
  // on the default settings having a chord for this command.
  s.chords[ShortcutCommand::toggleFlow]->keyCode = 5;  // G
  app->settingsStore().setSettings(s);
  // Settings changes are redrawn through the executor, so the help is still the old one until the
  // queue has run.
  desktop.runUntilIdle();
  EXPECT_EQ(simItem().toolTip(), "Tavilune. Flow is off. Click to open it. ⌥⇧⌘G turns it on.");

  const auto hollow = *simItem().image();
  // Pins the size, line width and scale the controller draws with: 17 points, 1.6 and 2 pixels per
  // point.
  EXPECT_EQ(hollow, kit::Glyphs::menuBarHollow().image(17, 1.6, std::nullopt).platformImage(2));
  // With the keyboard permissions ⌘V is Tavilune's, and the help says what it does.
  desktop.system().setAccessibility(true);
  desktop.system().setInputMonitoring(true);
  app->environment().refreshPermissions();
  desktop.runUntilIdle();
  // Set on the presenter directly, and read back without running the queue, since key changes skip
  // the executor. The zero count must show as "0", unlike the empty title of a key without a
  // count.
  app->notif().menuBarKey = kit::MenuBarKey{.filled = true, .count = 0};
  EXPECT_EQ(simItem().title(), "0");
  EXPECT_EQ(*simItem().image(), kit::Glyphs::menuBarFilled().image(17, 1.6, std::nullopt).platformImage(2));
  EXPECT_EQ(simItem().toolTip(), "Tavilune. ⌘V pastes the last one again.");
}

TEST_F(ShellInterfaceTest, VisibilityFollowsThePreference) {
  StatusItemController controller(app->statusItemNeeds(more, desktop.statusBar()));
  EXPECT_TRUE(simItem().isVisible());
  showItem(paper::MenuBarItemVisibility::whileFlowIsOn);
  desktop.runUntilIdle();
  EXPECT_FALSE(simItem().isVisible());
  app->store().setOn(true);
  desktop.runUntilIdle();
  EXPECT_TRUE(simItem().isVisible());
  // A refresh that leaves the Flow on must not add a journal entry; the list at the end would show
  // it.
  app->store().refresh();  // no change: nothing journalled
  desktop.runUntilIdle();
  showItem(paper::MenuBarItemVisibility::never);
  desktop.runUntilIdle();
  EXPECT_FALSE(simItem().isVisible());
  std::vector<std::string> visible;
  for (const auto& e : journal.tail(100)) {
    if (e.kind == "menuBar.visible") visible.push_back(e.fields.at("visible"));
  }
  // Hidden, shown, hidden. The item was visible from the start, so the first drawing records
  // nothing.
  EXPECT_EQ(visible, (std::vector<std::string>{"false", "true", "false"}));
}

TEST_F(ShellInterfaceTest, ClicksOpenTheMenuToggleTheFlowOrThePile) {
  StatusItemController controller(app->statusItemNeeds(more, desktop.statusBar()));
  // A right click, a control-click, and a click with control and option together (0x40000 +
  // 0x80000 = 0xC0000). The last one shows that control is tested before option, as the Flow is
  // still off afterwards.
  for (MouseEvent e : {MouseEvent{MouseEvent::Type::rightMouseUp, 0},
                       MouseEvent{MouseEvent::Type::leftMouseUp, 0x40000},
                       MouseEvent{MouseEvent::Type::leftMouseUp, 0xC0000}}) {
    desktop.statusBar().click(simItem(), e);
  }
  EXPECT_EQ(simItem().menusOpened(), 3);
  // A menu left attached would take the next left click, and the clicks below would not reach the
  // controller.
  EXPECT_FALSE(simItem().hasMenu());

  desktop.statusBar().click(simItem(), {MouseEvent::Type::leftMouseUp, 0x80000});
  EXPECT_TRUE(app->store().statusView().enabled);
  ASSERT_EQ(events("flow.mode").size(), 1u);
  EXPECT_EQ(events("flow.mode").at(0).fields.at("on"), "true");

  auto& presenter = bar(*app);
  // Opens the pile by another way than the item, so the next plain click has something to close.
  app->showFlow(false);
  desktop.runUntilIdle();
  ASSERT_EQ(presenter.pileState, PilePresenter::PileState::open);
  desktop.statusBar().click(simItem(), {MouseEvent::Type::leftMouseUp, 0});
  EXPECT_EQ(events("pile.close").back().fields.at("reason"), "menuBar");
  EXPECT_EQ(presenter.pileState, PilePresenter::PileState::closing);
  // Clicked while the pile is still closing: it must open again, not close a second time.
  desktop.statusBar().click(simItem(), {MouseEvent::Type::leftMouseUp, 0});
  desktop.runUntilIdle();
  EXPECT_EQ(events("pile.open").back().fields.at("by"), "menuBar");
  EXPECT_FALSE(presenter.state().value().isFinding);
  // Still the three from before: the option click and the plain clicks opened no menu.
  EXPECT_EQ(simItem().menusOpened(), 3);
}

}  // namespace
}  // namespace tavilune::app

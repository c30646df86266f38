/*
 * Drives the sheet window controller over a simulated desktop and checks where its window stands,
 * how it follows its content's height and who has the front once it closes. The content is a
 * single black rectangle whose height the fixture can change, so a test sets a number and has the
 * controller fit to it. Activation and content changes are settled by running the desktop's queue,
 * and an animated frame needs the clock moved on as well. Two counters record the controller's
 * callbacks.
 */
#include "app/Paper/paper_sheet_window_controller.h"

#include <gtest/gtest.h>

#include "platform/sim/desktop.h"
#include "platform/sim/pop_up_button.h"
#include "platform/sim/text_field.h"
#include "ui/fake_text_measurer.h"

namespace tavilune::app {
namespace paper_sheet_window_controller_test {
namespace {

using namespace std::chrono_literals;
using platform::Rect;

constexpr int32_t kNotes = 501;

class SheetWindowTest : public ::testing::Test {
 protected:
  // Declared before the sheet, whose initialiser below already uses it and whose services keep
  // references to it. Members are destroyed in reverse order, so the sheet goes first.
  platform::sim::Desktop desktop;
  ui::FakeTextMeasurer measurer;
  double contentHeight = 300;
  std::optional<int64_t> unseenLevel;
  int closes = 0;
  int backToFront = 0;
  std::unique_ptr<PaperSheetWindowController> sheet = make("Health Check");

  // The lambdas capture the fixture and read its fields when they are called, so a test may change
  // unseenLevel or contentHeight after the controller is made.
  std::unique_ptr<PaperSheetWindowController> make(std::string title) {
    SheetWindowServices services{desktop.ourWindows(), desktop.application(), desktop.workspace(),
                                 desktop.appearance(), desktop.executor(),   desktop.clock(),
                                 measurer,             std::make_shared<platform::sim::ViewFactory>()};
    services.unseenWindowsLevel = [this] { return unseenLevel; };
    auto made = std::make_unique<PaperSheetWindowController>(services, std::move(title), [this] {
      return ui::Fill(ui::Shape::rectangle(), ui::RGBA::black(1)).frame(std::nullopt, contentHeight);
    });
    made->onClose = [this] { ++closes; };
    made->onBackToFront = [this] { ++backToFront; };
    return made;
  }
  // Goes through prepare(), so a call before show() makes the window. It needs a live sheet and
  // must not follow sheet.reset().
  platform::sim::Window& window() { return static_cast<platform::sim::Window&>(sheet->prepare()); }
  void notesInFront() {
    desktop.workspace().launch({kNotes, "com.example.notes", "Notes"});
    desktop.workspace().activate(kNotes);
    desktop.runUntilIdle();
  }
  // Takes a signed amount: grow(-80) undoes grow(80). The height is set before contentChanged(),
  // and the queue is run because the fit happens there.
  void grow(double by) {
    contentHeight += by;
    sheet->contentChanged();
    desktop.runUntilIdle();
  }
};

TEST_F(SheetWindowTest, MadeCentredAtItsContentsHeightAndKept) {
  sheet->show();
  const auto& w = window();
  EXPECT_EQ(w.title(), "Health Check");
  EXPECT_TRUE(w.style().titleHidden);
  EXPECT_TRUE(w.style().closable);
  EXPECT_FALSE(w.style().resizable);
  // With x at 485 the 470-point window has equal sides on a width of 1440, and 25 + 575 / 2 puts y
  // at 312.5.
  EXPECT_EQ(w.targetFrame(), (Rect{485, 25 + (875 - 300) / 2.0, 470, 300}));
  EXPECT_TRUE(w.isKey());
  EXPECT_EQ(w.backgroundColor(), (platform::SystemColor{1, 1, 1, 1}));
  desktop.appearance().setName("DarkAqua");
  // Neither show() nor a turn of the queue comes between: the open window follows the appearance
  // by itself.
  EXPECT_NEAR(w.backgroundColor().red, 30 / 255.0, 1e-9);
  EXPECT_EQ(&sheet->prepare(), &w);
}

TEST_F(SheetWindowTest, GrowsDownwardsWithItsTopFixedAnimatedUnlessReduceMotion) {
  for (const bool reduceMotion : {false, true}) {
    SCOPED_TRACE(reduceMotion);
    desktop.appearance().setReduceMotion(reduceMotion);
    sheet->show();
    const Rect before = window().targetFrame();
    grow(80);
    // The first pass goes from 300 to 380 with y unchanged, y being the top edge, so the growth is
    // all at the bottom.
    EXPECT_EQ(window().targetFrame(), (Rect{before.x, before.y, 470, before.height + 80}));
    EXPECT_EQ(window().frameChanges().back().animated, !reduceMotion);
    // While animating, the frame keeps the old height and only the target has the new one. With
    // reduced motion both are there at once.
    EXPECT_EQ(window().frame().height, reduceMotion ? before.height + 80 : before.height);
    desktop.advance(200ms);
    EXPECT_EQ(window().frame(), window().targetFrame());
    // Back to 300, so the second pass starts from the same height as the first.
    grow(-80);
  }
}

TEST_F(SheetWindowTest, SmallChangesAndUnlaidContentLeaveTheWindow) {
  sheet->show();
  const auto changes = window().frameChanges().size();
  const Rect before = window().targetFrame();
  // From 300 to 300.5 is a change of exactly the threshold, which still counts as none.
  grow(0.5);
  grow(-0.5);
  contentHeight = 1;  // nothing laid out yet
  sheet->fit(false);
  EXPECT_EQ(window().frameChanges().size(), changes);
  EXPECT_EQ(window().targetFrame(), before);
  // Hidden, a change is set at once.
  window().orderOut();
  // The content goes from 1 to 41 points, past the smallest height and far from the window's 300,
  // so a frame change is recorded.
  grow(40);
  EXPECT_FALSE(window().frameChanges().back().animated);
}

TEST_F(SheetWindowTest, ClosingGivesTheFrontBackToTheApplicationThatHadIt) {
  notesInFront();
  sheet->show();
  desktop.runUntilIdle();
  EXPECT_TRUE(desktop.application().isActive());
  EXPECT_EQ(desktop.workspace().frontmostApplication()->pid, desktop.workspace().ownPid());
  sheet->show();  // again while active: Notes stays the one to give back to
  ASSERT_TRUE(window().clickCloseButton());
  desktop.runUntilIdle();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(desktop.workspace().frontmostApplication()->pid, kNotes);
  EXPECT_FALSE(desktop.application().isActive());
  EXPECT_EQ(desktop.application().yieldedTo(), std::vector<int32_t>{kNotes});

  // Shown while Tavilune was already in front: closing deactivates it.
  desktop.application().activateIgnoringOtherApps();
  desktop.runUntilIdle();
  sheet->show();
  window().clickCloseButton();
  EXPECT_FALSE(desktop.application().isActive());
  // Still the single entry from the first half: Tavilune had the front before this showing, so
  // there was no one to yield to.
  EXPECT_EQ(desktop.application().yieldedTo().size(), 1u);
}

TEST_F(SheetWindowTest, AQuitPreviousApplicationIsNotActivated) {
  notesInFront();
  sheet->show();
  desktop.runUntilIdle();
  // Notes ends after show() took it as the application to return to, so whether it still runs has
  // to be found out at closing.
  desktop.workspace().markTerminated(kNotes);
  window().clickCloseButton();
  EXPECT_FALSE(desktop.application().isActive());
  EXPECT_TRUE(desktop.application().yieldedTo().empty());
}

TEST_F(SheetWindowTest, AnOpenSettingsWindowKeepsTheFront) {
  notesInFront();
  auto settings = desktop.ourWindows().makeWindow({}, {0, 0, 620, 500});
  settings->setTitle("Settings");
  sheet->show();
  settings->orderFront();
  window().clickCloseButton();
  desktop.runUntilIdle();
  EXPECT_TRUE(desktop.application().isActive());
  EXPECT_NE(desktop.workspace().frontmostApplication()->pid, kNotes);

  // A panel is no such window.
  platform::WindowStyle panelStyle;
  panelStyle.panel = true;
  // Hidden first, so that the panel is the one other window that could keep the front.
  settings->orderOut();
  auto panel = desktop.ourWindows().makeWindow(panelStyle, {0, 0, 300, 60});
  panel->orderFront();
  notesInFront();
  sheet->show();
  window().clickCloseButton();
  desktop.runUntilIdle();
  EXPECT_EQ(desktop.workspace().frontmostApplication()->pid, kNotes);
}

TEST_F(SheetWindowTest, BackToFrontWhileVisibleOnly) {
  sheet->show();
  desktop.runUntilIdle();
  EXPECT_EQ(backToFront, 1);  // its own activation
  notesInFront();
  desktop.workspace().activate(desktop.workspace().ownPid());
  desktop.runUntilIdle();
  EXPECT_EQ(backToFront, 2);
  window().clickCloseButton();
  desktop.workspace().activate(desktop.workspace().ownPid());
  desktop.runUntilIdle();
  EXPECT_EQ(backToFront, 2);
  // A controller gone hears nothing.
  sheet->show();
  sheet.reset();
  desktop.workspace().activate(desktop.workspace().ownPid());
  desktop.runUntilIdle();
  EXPECT_EQ(backToFront, 2);
}

TEST_F(SheetWindowTest, UnderTheUnseenWindowsModeItStaysAtThatLevelWithoutActivating) {
  unseenLevel = -2147483620;
  sheet->show();
  EXPECT_EQ(window().level(), -2147483620);
  EXPECT_TRUE(window().isVisible());
  EXPECT_FALSE(window().isKey());
  EXPECT_FALSE(desktop.application().isActive());
}

TEST_F(SheetWindowTest, FieldHasKeyboardOnlyWhileAFieldIsEditedInTheKeyActiveWindow) {
  // Asked before the first call of window(), which would make the window.
  EXPECT_FALSE(sheet->fieldHasKeyboard());  // no window yet
  sheet->show();
  desktop.runUntilIdle();
  EXPECT_FALSE(sheet->fieldHasKeyboard());  // key, but no field edited
  auto field = std::make_shared<platform::sim::TextField>();
  field->frame = {10, 10, 200, 22};
  window().contentView().addSubview(field);
  ASSERT_TRUE(window().makeFirstResponder(field.get()));
  EXPECT_TRUE(sheet->fieldHasKeyboard());
  // The field is still in the window, but Tavilune is no longer active, and that alone must turn
  // the answer to false.
  notesInFront();
  EXPECT_FALSE(sheet->fieldHasKeyboard());
}

}  // namespace
}  // namespace paper_sheet_window_controller_test
}  // namespace tavilune::app

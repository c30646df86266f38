// The steps that set up what a capture meets: windows of texts, tables and
// pictures (drawn as the screen shows them, read as accessibility publishes
// them), texts published only when asked, the dark appearance, Screen
// Recording and its prompt, secure input released.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Interface/capture_overlay.h"
#include "app/Scenario/scenario_runner.h"
#include "app/Scenario/testing/quiet_application.h"
#include "app/Services/CaptureReader/live_capture_reader.h"
#include "app/Services/PictureReader/screen_access.h"
#include "app/Services/PictureReader/screen_still_taker.h"
#include "app/Services/PictureReader/text_recognizer.h"
#include "kit/Capture/capture_pick.h"
#include "platform/testing/task_answer.h"
#include "ui/fake_text_measurer.h"
#include "ui/screen_still_composer.h"

namespace tavilune::app::scenario {
namespace scenario_capture_steps_test {
namespace {

using Pieces = std::optional<std::vector<kit::CapturePiece>>;

// Ties the scenario runner and the live capture reader to one simulated desktop, so what a
// scenario's steps launch, grant or release is what the reader and the still taker then meet. The
// desktop is declared first because the members after it are built from it and must be destroyed
// before it. Lambdas here hold this, so a session must stay where it was built.
struct CaptureSession {
  platform::sim::Desktop desktop;
  QuietApplication application{desktop.clock()};
  std::ostringstream out;
  ScenarioRunner runner{desktop, application, out};
  kit::KeyBudget budget{desktop.clock(), [this] { return desktop.executor().isMainThread(); }};
  LiveCaptureReader reader{{.accessibility = desktop.accessibility(),
                            .workspace = desktop.workspace(),
                            .system = desktop.system(),
                            .clock = desktop.clock(),
                            .executor = desktop.executor(),
                            .keyBudget = budget}};

  CaptureSession() {
    // The screen as the simulated applications show it.
    desktop.screenStills().setComposer([this](const auto& display, const auto& request) {
      // The window list is taken when a still is asked for and held by value in the returned
      // closure, so the later composing draws that list rather than asking the desktop for its
      // windows again.
      auto windows = ui::ScreenStillComposer::windowsOf(desktop.textApps().shownWindows());
      return [this, windows, display, request] {
        return ui::ScreenStillComposer(desktop.screens(), nullptr, desktop.workspace().ownPid(), [windows] {
                 return windows;
               }).compose(display, request);
      };
    });
  }
  // The composer captures this session, so it is cleared here, before the members it reaches begin
  // to be destroyed.
  ~CaptureSession() { desktop.screenStills().setComposer({}); }

  // Returns the runner's own result, which the tests take as success when it is 0. A text that
  // does not parse gives -1 and also records a test failure, so a step expected to fail by
  // EXPECT_NE must still be well formed. One session can run several texts in turn; the desktop
  // keeps its state between them.
  int run(std::string_view text) {
    auto parsed = parseScenario(text);
    if (auto* error = std::get_if<ParseError>(&parsed)) {
      ADD_FAILURE() << "line " << error->line << ": " << error->message;
      return -1;
    }
    return runner.run(std::get<Scenario>(parsed));
  }
  // Takes the front window afresh and reads it; no front window gives none, the same answer as a
  // window without pieces.
  Pieces read() {
    const auto window = reader.frontWindow();
    if (!window) return std::nullopt;
    return read(*window);
  }
  // The window held, without taking it again (which puts back what was asked).
  Pieces read(const kit::FormWindow& window) {
    // The reading is a task on the desktop's executor, so the desktop has to run until idle before
    // the answer is looked at. An unfinished task and a finished one that found nothing both come
    // back as none.
    platform::testing::TaskAnswer<Pieces> answer(desktop.executor(), reader.pieces(window));
    desktop.runUntilIdle();
    return answer.answer().value_or(std::nullopt);
  }
  // No pieces give an empty list. The local list hides the member stream of the same name.
  std::vector<std::string> texts(const Pieces& pieces) {
    std::vector<std::string> out;
    for (const auto& value : kit::CapturePick::values(pieces.value_or(std::vector<kit::CapturePiece>{}))) {
      out.push_back(value.text());
    }
    return out;
  }
  // The texts a still of the front window reads.
  std::vector<std::string> pictured() {
    const auto window = reader.frontWindow();
    if (!window) return {};
    ScreenStillTaker taker(desktop.screenStills(), desktop.workspace().ownPid());
    platform::testing::TaskAnswer<StillTaken> still(desktop.executor(), taker.still(window->frame));
    desktop.runUntilIdle();
    // An unfinished task, an answer holding something other than a still, and a still without an
    // image all end in an empty list.
    const auto* taken = still.answer() ? std::get_if<std::shared_ptr<Still>>(&*still.answer()) : nullptr;
    if (!taken || !(*taken)->image) return {};
    TextRecognizer recognizer(desktop.executor());
    // Recognizing is a second task that needs the finished image, hence a second run until idle.
    platform::testing::TaskAnswer<std::vector<RecognizedLine>> lines(desktop.executor(),
                                                                     recognizer.lines(*(*taken)->image));
    desktop.runUntilIdle();
    std::vector<std::string> out;
    for (const RecognizedLine& line : lines.answer().value_or(std::vector<RecognizedLine>{})) out.push_back(line.text);
    return out;
  }
};

TEST(ScenarioCaptureSteps, TextsAndTablesArePublishedAndDrawn) {
  CaptureSession s;
  // The four texts fill the two columns row by row: Item and Price, then Tea and 4.50.
  ASSERT_EQ(s.run("grant Accessibility\nlaunch Sheet with table of 2 columns \"Item\", \"Price\", \"Tea\", \"4.50\"\n"), 0)
      << s.out.str();
  const Pieces pieces = s.read();
  // The published table copies with a tab between cells and a line break between rows, while the
  // drawn one below is read back as lines with a space between cells.
  EXPECT_EQ(kit::CapturePick::copies(pieces.value_or(std::vector<kit::CapturePiece>{})).copies,
            std::vector<std::string>{"Item\tPrice\nTea\t4.50"});
  EXPECT_EQ(s.pictured(), (std::vector<std::string>{"Item Price", "Tea 4.50"}));
}

TEST(ScenarioCaptureSteps, APictureTextIsDrawnAndNeverPublished) {
  CaptureSession s;
  ASSERT_EQ(s.run("grant Accessibility\nlaunch Viewer with picture text \"Scanned receipt 1284\" in dark\n"), 0)
      << s.out.str();
  // The window has no pieces to read, yet its text can be recognized from the still, which shows
  // that the two routes are independent.
  EXPECT_EQ(s.read(), std::nullopt);
  EXPECT_EQ(s.pictured(), std::vector<std::string>{"Scanned receipt 1284"});
}

TEST(ScenarioCaptureSteps, TextPublishedOnlyWhenAskedShowsOnceAsked) {
  CaptureSession s;
  ASSERT_EQ(s.run("grant Accessibility\nlaunch Docs with text \"Quarterly report\" published only when asked\n"), 0)
      << s.out.str();
  EXPECT_EQ(s.read(), std::nullopt);
  const auto window = s.reader.frontWindow();
  ASSERT_TRUE(window);
  // Starting from none, the reader answers with the kind of asking it used; the text appears after
  // the desktop has run.
  EXPECT_EQ(s.reader.askForText(*window, kit::FormAsk::none), kit::FormAsk::manual);
  s.desktop.runUntilIdle();
  EXPECT_EQ(s.texts(s.read(*window)), std::vector<std::string>{"Quarterly report"});
  s.reader.putBackWhatWasAsked();
  s.desktop.runUntilIdle();
  EXPECT_EQ(s.read(*window), std::nullopt) << "hidden again once put back";
}

TEST(ScenarioCaptureSteps, ScreenRecordingItsPromptAndSecureInput) {
  CaptureSession s;
  ASSERT_EQ(s.run("launch Passwords\nsecure input by Passwords\nrelease secure input\n"), 0) << s.out.str();
  EXPECT_FALSE(s.desktop.system().isSecureEventInputEnabled());

  ASSERT_EQ(s.run("grant Screen Recording\n"), 0) << s.out.str();
  EXPECT_TRUE(s.desktop.system().preflightScreenCaptureAccess());
  ASSERT_EQ(s.run("revoke Screen Recording\n"), 0) << s.out.str();
  EXPECT_FALSE(s.desktop.system().preflightScreenCaptureAccess());

  // Access has been revoked but nothing has asked for it, so there is no prompt to answer and the
  // step fails. The ask below raises one, and the same step then succeeds.
  EXPECT_NE(s.run("answer the Screen Recording prompt with allow\n"), 0) << "no prompt shown";
  ScreenAccess(s.desktop.system()).ask();
  ASSERT_EQ(s.run("answer the Screen Recording prompt with allow\n"), 0) << s.out.str();
  EXPECT_TRUE(s.desktop.system().preflightScreenCaptureAccess());
}

// The rectangles the drag steps draw reach the catcher over the window:
// around one text, or from outside one text's far corner to outside the other's.
TEST(ScenarioCaptureSteps, DragStepsDrawTheirRectanglesOverTheCatcher) {
  CaptureSession s;
  ASSERT_EQ(s.run("grant Accessibility\nlaunch Sheet with table of 2 columns \"Item\", \"Price\", \"Tea\", \"4.50\"\n"), 0)
      << s.out.str();
  const auto window = s.reader.frontWindow();
  ASSERT_TRUE(window);
  PaperPreferences preferences(s.desktop.defaults());
  ui::FakeTextMeasurer measurer;
  CaptureOverlay overlay({.windows = s.desktop.windowServer(),
                          .screens = s.desktop.screens(),
                          .preferences = preferences,
                          .appearance = s.desktop.appearance(),
                          .measurer = measurer});
  std::vector<kit::RectangleDrag::Ended> released;
  overlay.onRelease = [&](const kit::RectangleDrag::Ended& ended) { released.push_back(ended); };
  overlay.show({.window = window->frame, .picking = true});
  // The scenario launched one application, so the last shown window is the sheet.
  const auto boxes = s.desktop.textApps().shownWindows().back().boxes;
  const auto frameOf = [&](const std::string& text) {
    for (const auto& box : boxes) {
      if (box.text == text) return ui::Rect{box.frame.x, box.frame.y, box.frame.width, box.frame.height};
    }
    // An unknown text gives an empty rectangle, which makes the comparisons below fail instead of
    // stopping the test here.
    return ui::Rect{};
  };
  ASSERT_EQ(s.run("drag over text \"Tea\" in Sheet\ndrag from text \"Item\" to text \"4.50\" in Sheet\n"), 0)
      << s.out.str();
  // Asserted, not expected, because the lines below index both rectangles.
  ASSERT_EQ(released.size(), 2u);
  const ui::Rect tea = frameOf("Tea");
  // The drag starts 4 points outside the text and ends 4 points beyond it: a text at x 100 and 30
  // wide gives x 96 and width 38.
  EXPECT_EQ(released[0], kit::RectangleDrag::Ended(kit::RectangleDrag::Rectangle{
                             {tea.x - 4, tea.y - 4, tea.width + 8, tea.height + 8}}));
  const ui::Rect item = frameOf("Item");
  // This is the cell 4.50, not the heading Price.
  const ui::Rect price = frameOf("4.50");
  // Runs from before Item's near corner to past the far corner of 4.50: with Item at x 10 and 4.50
  // ending at 210, x is 6 and the width 208, so it ends at 214.
  EXPECT_EQ(released[1], kit::RectangleDrag::Ended(kit::RectangleDrag::Rectangle{
                             {item.x - 4, item.y - 4, price.maxX() - item.x + 8, price.maxY() - item.y + 8}}));
  // A text the window does not show fails the step.
  EXPECT_NE(s.run("drag over text \"Coffee\" in Sheet\n"), 0);
}

}  // namespace
}  // namespace scenario_capture_steps_test
}  // namespace tavilune::app::scenario

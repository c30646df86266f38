// The steps of a spreadsheet and its cells, a modifier held alone, a field
// that keeps the focus on Tab and the event monitors refused: how they read
// and what they do on the stepped desktop.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Controllers/app_delegate.h"
#include "app/Scenario/scenario_runner.h"
#include "app/Scenario/tavilune_application.h"
#include "app/Scenario/testing/quiet_application.h"
#include "platform/events.h"

namespace tavilune::app::scenario {
namespace forward_steps_test {
namespace {

// Members are built in the order declared: the application needs the desktop's clock, and the
// runner needs all three before it. Keep the runner last.
struct SheetWorld {
  platform::sim::Desktop desktop;
  QuietApplication application{desktop.clock()};
  std::ostringstream out;
  ScenarioRunner runner{desktop, application, out};

  // Gives the runner's status, or -1 for a text that doesn't parse. ADD_FAILURE is used because
  // the ASSERT macros can't return from a function that yields a value.
  int run(std::string_view text) {
    auto parsed = parseScenario(text);
    if (auto* error = std::get_if<ParseError>(&parsed)) {
      ADD_FAILURE() << "line " << error->line << ": " << error->message;
      return -1;
    }
    return runner.run(std::get<Scenario>(parsed));
  }
};

TEST(ForwardSteps, StepsReadAsTheirActions) {
  struct Case {
    const char* line;
    Action action;
  };
  const Case cases[] = {
      {"launch Sheet as a spreadsheet of 10 rows and 6 columns", SheetStep{SheetStep::Launch{"Sheet", 10, 6}}},
      {"click cell \"B2\" in Sheet", SheetStep{SheetStep::ClickCell{"B2", "Sheet"}}},
      {"expect cell \"B2\" in Sheet is \"a\"", SheetStep{SheetStep::ExpectCell{"B2", "Sheet", "a"}}},
      {"show cells of Sheet", SheetStep{SheetStep::ShowCells{"Sheet"}}},
      {"in Shop make Tab stay in \"Email\"", SheetStep{SheetStep::TabStays{"Shop", "Email"}}},
      {"refuse the event monitors", SheetStep{SheetStep::RefuseMonitors{}}},
      {"click \"Grid\" in the pile", SheetStep{SheetStep::ClickInPile{"Grid"}}},
      {"hold ⌘", Hold{Chord{.modifiers = platform::EventFlags::command, .key = ""}}},
      {"release ⌘", Release{Chord{.modifiers = platform::EventFlags::command, .key = ""}}},
  };
  // Both layers are asserted before the action is read: std::get throws on the wrong alternative,
  // and the optional inside may hold no step.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto step = parseLine(c.line, 1);
    ASSERT_TRUE(std::holds_alternative<std::optional<Step>>(step)) << std::get<ParseError>(step).message;
    ASSERT_TRUE(std::get<std::optional<Step>>(step));
    EXPECT_EQ(std::get<std::optional<Step>>(step)->action, c.action);
  }
  // One slip in each line: zero rows, a cell name without quotes, and a missing "is".
  for (const char* wrong : {"launch Sheet as a spreadsheet of 0 rows and 6 columns", "click cell B2 in Sheet",
                            "expect cell \"B2\" in Sheet \"a\""}) {
    SCOPED_TRACE(wrong);
    EXPECT_TRUE(std::holds_alternative<ParseError>(parseLine(wrong, 1)));
  }
}

// The tab moves one column right and the newline starts the next row back under the focused cell.
// From B2, "a\tb\nc" therefore puts a in B2, b in C2 and c in B3.
TEST(ForwardSteps, APasteIntoACellSpreadsOverTheSheetAndItsCellsShow) {
  SheetWorld w;
  const int status = w.run(R"(
launch Notes
launch Sheet as a spreadsheet of 10 rows and 6 columns
in Notes copy "a\tb\nc"
click cell "B2" in Sheet
press ⌘V
expect cell "B2" in Sheet is "a"
expect cell "C2" in Sheet is "b"
expect cell "B3" in Sheet is "c"
show cells of Sheet
hold ⌘
release ⌘
refuse the event monitors
)");
  EXPECT_EQ(status, 0) << w.out.str();
  // Row 1 and the empty C3 are absent from the expected text, which also pins down that blank
  // cells aren't printed.
  EXPECT_NE(w.out.str().find("cells of Sheet:\n  2: B2 \"a\" C2 \"b\"\n  3: B3 \"c\"\n"), std::string::npos)
      << w.out.str();
  // The released ⌘ must leave no modifier flag behind, or later key presses would carry it.
  EXPECT_EQ(w.desktop.keyEvents().flags(platform::KeyStateID::hidSystem), 0u);
}

// The first Tab goes from Name to Email and the second stays there, so the x lands in Email and
// not in City.
TEST(ForwardSteps, TabStaysInTheFieldMadeToKeepIt) {
  SheetWorld w;
  const int status = w.run(R"(
launch Shop with fields "Name", "Email", "City"
in Shop make Tab stay in "Email"
in Shop focus "Name"
press Tab
press Tab
type "x"
expect field "Email" in Shop is "x"
expect cell "B2" in Shop is ""
)");
  // The last step is meant to fail: Shop runs, but as a form, so asking for its cell B2 gives
  // status 1 and the message checked below.
  EXPECT_EQ(status, 1) << "Shop is no spreadsheet";
  EXPECT_EQ(w.desktop.textApps().text("Shop", "Email"), "x");
  EXPECT_NE(w.out.str().find("a spreadsheet named \"Shop\""), std::string::npos) << w.out.str();
}

// Uses the real application, since the chooser is found through its panels.
TEST(ForwardSteps, AClickOnTheChooserInThePileChangesItsDirection) {
  platform::sim::Desktop desktop;
  grantPermissions(desktop);
  std::ostringstream out, errors;
  TaviluneApplication application{desktop, errors};
  ScenarioRunner runner{desktop, application, out};
  // A failed ASSERT leaves just this lambda, not the test around it, so the lines after each call
  // still run.
  const auto steps = [&](std::string_view text) {
    auto parsed = parseScenario(text);
    ASSERT_TRUE(std::holds_alternative<Scenario>(parsed)) << std::get<ParseError>(parsed).message;
    for (const Step& step : std::get<Scenario>(parsed).steps) ASSERT_TRUE(runner.perform(step)) << out.str();
  };
  // Three copies are left waiting and a cell has the focus before Fill Forward is started.
  steps(R"(
launch Notes
launch Sheet as a spreadsheet of 10 rows and 6 columns
press ⌥⇧⌘F
wait 100 ms
in Notes copy "a"
wait 100 ms
in Notes copy "b"
wait 100 ms
in Notes copy "c"
wait 100 ms
click cell "B2" in Sheet
wait 100 ms
expect waiting is 3
)");
  // The delegate is dereferenced on the next line, so a missing one has to end the test here.
  ASSERT_TRUE(application.delegate());
  // The command is run straight on the application's state, with "menu" as its source, between two
  // batches of steps.
  application.delegate()->appState->run(kit::MoreCommand::fillForward, "menu");
  // The wait gives the pile time to open with its chooser; a click on a closed pile is a mismatch.
  // The journal entry then shows that the click reached the Grid control.
  steps(R"(
wait 1 s
click "Grid" in the pile
expect journal has "forward.choose" direction=grid
)");
  // Called while the desktop, the application and the streams still exist; they go at the closing
  // brace.
  runner.finish();
}

}  // namespace
}  // namespace forward_steps_test
}  // namespace tavilune::app::scenario

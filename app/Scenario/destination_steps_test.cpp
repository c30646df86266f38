// Destination Mode's steps with the real application on the simulated
// desktop: a form in another application, fields picked through the
// pointer, the marks read back, how the form answers reaching the reading,
// the steps that cannot be done failing at their line, and pictures of the
// screen showing the applications' windows under ours.
#include <gtest/gtest.h>

#include "app/Scenario/tavilune_application.h"
#include "app/Scenario/testing/steps_world.h"
#include "app/Scenario/testing/screen_pixel.h"

namespace tavilune::app::scenario {
namespace destination_steps_test {

// Runs written scenarios against the real application on a simulated desktop and checks the marks,
// the journal, the printed output and the pixels. Each test makes its own world, launches a form
// in Shop, then usually runs the two shared scripts in order: the first leaves two copies from
// Notes and brings Shop to the front, the second opens Destination Mode and drags over the fields.
// That order matters, since the first script ends by activating Shop and the second drags over its
// fields.
struct FormWorld : StepsWorld {
  // The latest event of this kind in the journal; none without one.
  std::optional<kit::Journal::Event> lastEvent(const std::string& kind) const {
    std::optional<kit::Journal::Event> found;
    // Later matches overwrite earlier ones, so the newest is left. The event is copied because the
    // list it comes from ends with the loop.
    for (const auto& event : application.journal().tail(kit::Journal::sharedCapacity)) {
      if (event.kind == kind) found = event;
    }
    return found;
  }
};

// Shop must already be running, because the last line activates it. The waits give each copy time
// to be noticed before the next step.
constexpr std::string_view twoWaiting = R"(
launch Notes
press ⌥⇧⌘F
in Notes copy "Ada Lovelace"
wait 100 ms
in Notes copy "ada@example.com"
wait 500 ms
activate Shop
)";

// Expects fields called Name and Password in Shop. The drag takes in both whole, and with them a
// field lying between the two, such as Email.
constexpr std::string_view pickedThree = R"(
choose "Destination Mode…" in the More menu
wait 500 ms
drag from field "Name" to field "Password" in Shop
)";

// Covers the ordinary course: two copies planned for two fields, the password left to the person,
// and the same marks read through expectations, the printed list and the application itself.
TEST(DestinationStepsOnTheDesktop, FieldsPickedByDraggingShowTheirMarks) {
  FormWorld w;
  w.steps(R"(launch Shop with form "Name", "Email", secure "Password", area "Comments")");
  w.steps(twoWaiting);
  w.steps(pickedThree);
  w.steps(R"(
expect mark on "Name" is "planned"
expect mark on "Email" says "Will be filled, by label, “Email”"
expect mark on "Password" is "for you"
expect mark on "Password" says "For you, Tavilune never fills a password"
expect bar shows "2 to fill, 1 for you"
show marks
)");
  // The search stops after "spoken", so the wording of the spoken text is left to the expectations
  // above. The first copy goes to the first field.
  EXPECT_NE(w.out.str().find("marks:\n  \"Name\" planned, cap Text, writes \"Ada Lovelace\", spoken "), std::string::npos)
      << w.out.str();
  const auto marks = w.application.marks();
  ASSERT_TRUE(marks);
  // Three marks match the bar's text: two to fill and one for the person. The password field gets
  // a mark although it is never filled.
  EXPECT_EQ(marks->size(), 3U) << "Comments lies outside the rectangle";
  // The marks' drawing panel is named for a screen reader.
  w.steps(R"(expect spoken "Destination Mode")");
  // Resting on a planned field shows how its copy was paired with it.
  w.steps(R"(
point at field "Name" in Shop
wait until mark on "Name" is "by label" at most 1 s
)");
}

// Positions are compared with those taken before the first move, so each check passes the window's
// total shift since then.
TEST(DestinationStepsOnTheDesktop, TheMarksFollowTheWindowAndTheModeEndsWithIt) {
  FormWorld w;
  w.steps(R"(launch Shop with form "Name", "Email")");
  w.steps(twoWaiting);
  w.steps(R"(
choose "Destination Mode…" in the More menu
wait 500 ms
drag from 300, 160 to 720, 230
)");
  const auto before = w.application.marks();
  ASSERT_TRUE(before);
  // Ends the test here if the drag missed a field, since the comparisons below go mark by mark.
  ASSERT_EQ(before->size(), 2U) << w.out.str();
  // The list's last window is the front-most, which is Shop's because the shared script activated
  // it.
  const auto frameOfShop = [&] { return w.desktop.textApps().shownWindows().back().frame; };
  const platform::Rect shopBefore = frameOfShop();
  // Once the window stands still again the marks are drawn over the fields where they now are.
  const auto expectMarksMovedBy = [&](double dx, double dy) {
    // A failed ASSERT leaves only this lambda, not the test; the size check keeps the loop within
    // both lists.
    const auto after = w.application.marks();
    ASSERT_TRUE(after);
    ASSERT_EQ(after->size(), before->size());
    for (std::size_t n = 0; n < after->size(); ++n) {
      EXPECT_EQ((*after)[n].frame.x, (*before)[n].frame.x + dx) << n;
      EXPECT_EQ((*after)[n].frame.y, (*before)[n].frame.y + dy) << n;
    }
  };
  w.steps(R"(
move Shop's window by 40, -10
wait 1 s
expect mark on "Name" is "planned"
)");
  EXPECT_EQ(frameOfShop().x, shopBefore.x + 40);
  EXPECT_EQ(frameOfShop().y, shopBefore.y - 10);
  expectMarksMovedBy(40, -10);
  w.steps(R"(
move Shop's window to 200, 120
wait 1 s
)");
  EXPECT_EQ(frameOfShop().x, 200);
  EXPECT_EQ(frameOfShop().y, 120);
  // The shift is counted from the start, not from the first move: had the window begun at 200,
  // 150, it would be 0, -30, although the window has just come from 240, 140.
  expectMarksMovedBy(200 - shopBefore.x, 120 - shopBefore.y);
  // The mode ends by itself once its window is gone. The line is waited for because this takes
  // simulated time, and the journal then tells why the mode ended.
  w.steps(R"(
close Shop's window
wait until no bar line at most 2 s
expect journal has "dest.leave" reason=windowClosed
)");
}

// The same chord is pressed twice, first with only its key stored and then with its modifiers too,
// so the second setting is what makes the difference.
TEST(DestinationStepsOnTheDesktop, TheShortcutStartsTheModeOnlyOnceItsKeyAndModifiersAreSet) {
  FormWorld w;
  w.steps(R"(launch Shop with form "Name", "Email")");
  w.steps(twoWaiting);
  // No chord by default, nor with its key alone.
  w.steps(R"(
set destinationModeKeyCode to 2
press ⌥⌘D
wait 300 ms
expect no bar line
)");
  // An empty bar alone could also mean that the mode had started and ended again; the journal
  // rules that out.
  EXPECT_FALSE(w.lastEvent("dest.begin"));
  w.steps(R"(
set destinationModeModifiers to 1572864
press ⌥⌘D
wait until bar shows "Drag over the fields" at most 2 s
expect journal has "dest.begin" app=com.example.shop
)");
}

// Each row pairs one way of answering with the trace it leaves in the journal, on a mark or on the
// bar. Three fields are expected in the reading because the form has Name, Email and Password.
TEST(DestinationStepsOnTheDesktop, HowTheFormAnswersReachesTheReading) {
  const struct {
    const char* behaviour;
    const char* expectation;
  } cases[] = {
      {R"(in Shop publish fields only when asked)", R"(expect journal has "dest.read" asked=manual fields=3)"},
      {R"(in Shop publish fields only when asked the enhanced way)",
       R"(expect journal has "dest.read" asked=enhanced fields=3)"},
      // A failed subrole read counts the field as a password's.
      {R"(in Shop make "Email" fail its subrole)", R"(expect mark on "Email" is "for you")"},
      {R"(in Shop make reads time out)", R"(expect no bar line)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.behaviour);
    // A new world for each row, since behaviours such as the hang stay set once given.
    FormWorld w;
    w.steps(R"(launch Shop with form "Name", "Email", secure "Password")");
    // Has to come after the launch, which creates the form, and before the mode starts and reads
    // it.
    w.steps(c.behaviour);
    w.steps(twoWaiting);
    w.steps(pickedThree);
    w.steps(c.expectation);
  }
}

// Shows that the delay put on one field counts towards the time of the whole reading.
TEST(DestinationStepsOnTheDesktop, ASlowFieldSlowsTheReadingOfTheForm) {
  FormWorld w;
  w.steps(R"(launch Shop with form "Name", "Email")");
  w.steps(R"(in Shop make "Email" slow 300 ms)");
  w.steps(twoWaiting);
  w.steps(R"(
choose "Destination Mode…" in the More menu
wait until journal has "dest.read" at most 10 s
)");
  const auto read = w.lastEvent("dest.read");
  ASSERT_TRUE(read);
  // Journal fields are text, hence the conversion. Only a lower bound is checked, as the rest of
  // the reading may add to the 300 ms.
  EXPECT_GE(std::stoi(read->fields.at("ms")), 300);
}

// In a raw string the \n reaches the scenario's parser as two characters, not as a line break that
// would split the step. The copy thus ends in a new line, and the field is expected without it.
TEST(DestinationStepsOnTheDesktop, AFieldThatStripsATrailingNewLineTakesThePasteWithoutIt) {
  FormWorld w;
  w.steps(R"(
launch Shop with form "Name", area "Comments"
in Shop make "Comments" strip a trailing newline
launch Notes
in Notes copy "Deliver after six\n"
in Shop focus "Comments"
press ⌘V
expect field "Comments" in Shop is "Deliver after six"
)");
}

// Read from the desktop's appearance, which is where the step writes it.
TEST(DestinationStepsOnTheDesktop, VoiceOverIsSwitchedOnAndOff) {
  FormWorld w;
  w.steps("switch VoiceOver on");
  EXPECT_TRUE(w.desktop.appearance().current().voiceOver);
  w.steps("switch VoiceOver off");
  EXPECT_FALSE(w.desktop.appearance().current().voiceOver);
}

// All rows share one world, so each failing step must leave the form, the marks and the bar as
// they were for the next. The row that waits comes last, as it alone uses up simulated time, which
// its mismatch reports as "after 1000 ms".
TEST(DestinationStepsOnTheDesktop, StepsThatCannotBeDoneSayWhatTheyFound) {
  FormWorld w;
  w.steps(R"(launch Shop with form "Name", "Email", secure "Password", area "Comments")");
  w.steps(twoWaiting);
  w.steps(pickedThree);
  // Notes runs but has no form, so closing its window fails with a different text than a step on
  // Mail, which isn't running at all.
  const struct {
    const char* line;
    const char* expected;
    const char* found;
  } cases[] = {
      {R"(click "Undo" on the bar)", R"(a button "Undo" on the bar)", R"(the button "Fill")"},
      {R"(expect mark on "Comments" is "planned")", R"(the mark on "Comments" "planned")",
       R"(marks on "Name", "Email", "Password")"},
      {R"(expect mark on "Password" is "planned")", R"(the mark on "Password" "planned")", R"(the tag "for you")"},
      {R"(expect mark on "Name" is "for you")", R"(the mark on "Name" "for you")", "no tag, planned"},
      {R"(expect mark on "Name" says "Checked")", R"(the mark on "Name" saying "Checked")",
       R"(it says "Will be filled, by label, “Name”")"},
      {R"(expect mark on "Phone" is "planned")", R"(the mark on "Phone" "planned")", R"(no field "Phone" shown)"},
      {R"(expect no bar line)", "no bar line", R"(the line "2 to fill, 1 for you")"},
      {R"(click field "Phone" in Shop)", R"(a field "Phone" in Shop)", "none shown"},
      {R"(point at field "Name" in Mail)", R"(an application named "Mail")", "none"},
      {R"(move Mail's window by 2, 0)", R"(an application named "Mail")", "none"},
      {R"(in Notes make "Name" fail its subrole)", R"(a field "Name" in Notes)", "none"},
      {R"(close Notes's window)", R"(an application "Notes" with a form's window)", "none"},
      {R"(wait until mark on "Comments" is "planned" at most 1 s)", R"(the mark on "Comments" "planned")",
       R"(marks on "Name", "Email", "Password" after 1000 ms)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    w.fails(c.line, c.expected, c.found);
  }
  // A row the menu does not have names the rows it has.
  w.out.str("");
  // Parsed and performed by hand because fails wants the complete found text, while here only its
  // beginning and one known row are checked, leaving the menu free to gain rows.
  auto parsed = parseLine(R"(choose "Paste Everything" in the More menu)", 99);
  EXPECT_FALSE(w.runner.perform(*std::get<std::optional<Step>>(parsed)));
  EXPECT_NE(w.out.str().find("  expected: a row \"Paste Everything\" in the More menu\n  found:    "),
            std::string::npos)
      << w.out.str();
  // The wanted row was "Paste Everything", so this name can only come from the list of rows on
  // offer.
  EXPECT_NE(w.out.str().find("\"Destination Mode…\""), std::string::npos) << w.out.str();
}

// The colour at a point of the screen, y down from the top, in a picture at 2×.
ScreenPixel pixelAt(const std::vector<uint8_t>& png, double x, double y) {
  // The picture has two pixels to a point, so 204, 154 is read at 408, 308.
  return pixelOfPng(png, static_cast<int>(x * 2), static_cast<int>(y * 2)).value_or(ScreenPixel{});
}

// Takes one picture before Shop is launched and one after, so a colour found at a point can be put
// down to its window.
TEST(DestinationStepsOnTheDesktop, PicturesOfTheScreenShowTheApplicationsWindowsUnderOurs) {
  FormWorld w;
  // The script is cut before "activate Shop", which would fail because Shop isn't running yet.
  w.steps(twoWaiting.substr(0, twoWaiting.find("activate")));
  const auto without = w.application.screenPicture(SaveScreenPicture::Of::screen);
  ASSERT_TRUE(std::holds_alternative<std::vector<uint8_t>>(without));
  w.steps(R"(launch Shop with form "Name", secure "Password")");
  const auto with = w.application.screenPicture(SaveScreenPicture::Of::screen);
  ASSERT_TRUE(std::holds_alternative<std::vector<uint8_t>>(with));
  const auto& before = std::get<std::vector<uint8_t>>(without);
  const auto& after = std::get<std::vector<uint8_t>>(with);
  // The window's ground at its top-left corner (200, 150), a text box's inside.
  EXPECT_EQ(pixelAt(after, 204, 154), (ScreenPixel{255, 255, 255, 255}));
  // The same point was not white before, so the white above comes from the window and not from the
  // desktop.
  EXPECT_NE(pixelAt(before, 204, 154), (ScreenPixel{255, 255, 255, 255}));
  // The sums give 656, 186, a point inside the first field's box; its ground is slightly darker
  // than the window's white.
  EXPECT_EQ(pixelAt(after, 200 + 24 + 120 + 12 + 300, 150 + 24 + 12), (ScreenPixel{250, 250, 250, 255}));
  // Far from the window, the desktop as before.
  EXPECT_EQ(pixelAt(after, 1300, 120), pixelAt(before, 1300, 120));
}

}  // namespace destination_steps_test
}  // namespace tavilune::app::scenario

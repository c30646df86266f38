// Reading Destination Mode's steps, and "wait until" taking the words of
// every expect step, the ones that contain "at" among them.
#include <gtest/gtest.h>

#include "app/Scenario/scenario.h"

namespace tavilune::app::scenario {
namespace scenario_destination_test {
namespace {

using Row = Launch::FormRow;
using What = FormBehaviour::What;
using Does = PointerOnScreen::Does;
using std::chrono::milliseconds;

// Folds parseLine's three outcomes into two: an action, or a text that is either the error's
// message or "no step". A line that gives no step therefore fails the first test with a readable
// reason, and cannot be mistaken for an error message in the second.
std::variant<Action, std::string> readStep(std::string_view line) {
  auto step = parseLine(line, 1);
  if (auto* error = std::get_if<ParseError>(&step)) return error->message;
  const auto& parsed = std::get<std::optional<Step>>(step);
  if (!parsed) return std::string("no step");
  return parsed->action;
}

// Some rows are here because their verb is shared with a step read elsewhere: close "Health
// Check", click "Remove" on card 2 and "switch off the key tap" must come out as Close, ClickCard
// and SwitchOffTap. A change to the lookahead in readDestinationStep that takes too much shows up
// in these rows first.
TEST(DestinationSteps, ReadIntoTheirActions) {
  // Fields that a row leaves out are compared too, with their default values, so a reader that
  // sets one too many fails. In "bar at 200, 700 at most 2 s" the first "at" belongs to the
  // expectation and the second starts the limit, giving 2000 ms. The same line without a limit
  // must match WaitUntil's default. The file mode 0600 is an octal literal, 384 in decimal, so its
  // digits must be read in base 8.
  const struct {
    // Views into string literals, which live as long as the program, so nothing dangles.
    std::string_view line;
    Action action;
  } cases[] = {
      {"launch Shop with form \"Name\", secure \"Password\", area \"Comments\"",
       Launch{.app = "Shop",
              .shows = Launch::Shows::form,
              .form = {{Row::Kind::text, "Name"}, {Row::Kind::secure, "Password"}, {Row::Kind::area, "Comments"}}}},
      {"launch Shop with form search \"Find\", combo \"Size\", box \"Gift\", menu \"Country\" in dark",
       Launch{.app = "Shop",
              .shows = Launch::Shows::form,
              .dark = true,
              .form = {{Row::Kind::search, "Find"},
                       {Row::Kind::combo, "Size"},
                       {Row::Kind::box, "Gift"},
                       {Row::Kind::menu, "Country"}}}},
      {"in Shop publish fields only when asked", FormBehaviour{.app = "Shop", .what = What::publishWhenAsked}},
      {"in Shop publish fields only when asked the enhanced way",
       FormBehaviour{.app = "Shop", .what = What::publishEnhanced}},
      {"in Shop make \"Email\" slow 300 ms",
       FormBehaviour{.app = "Shop", .what = What::slow, .field = "Email", .delay = milliseconds(300)}},
      {"in Shop make every answer slow 300 ms",
       FormBehaviour{.app = "Shop", .what = What::slowApp, .delay = milliseconds(300)}},
      {"in Shop make reads time out", FormBehaviour{.app = "Shop", .what = What::readsTimeOut}},
      {"in Shop make \"Password\" fail its subrole",
       FormBehaviour{.app = "Shop", .what = What::failSubrole, .field = "Password"}},
      {"in Shop make \"Comments\" strip a trailing newline",
       FormBehaviour{.app = "Shop", .what = What::stripNewline, .field = "Comments"}},
      {"move Shop's window by 2, 0", MoveFormWindow{.app = "Shop", .by = true, .x = 2, .y = 0}},
      {"move Shop's window by -40, 12", MoveFormWindow{.app = "Shop", .by = true, .x = -40, .y = 12}},
      {"move \"Text Edit\" 's window to 200, 120", MoveFormWindow{.app = "Text Edit", .x = 200, .y = 120}},
      {"close Shop’s window", CloseFormWindow{"Shop"}},
      {"close \"Health Check\"", Close{"Health Check"}},
      {"choose \"Destination Mode…\" in the More menu", ChooseInMore{"Destination Mode…"}},
      {"drag from field \"Name\" to field \"Email\" in Shop",
       PointerOnScreen{.does = Does::drag, .at = {.field = "Name"}, .to = {.field = "Email"}, .app = "Shop"}},
      {"drag from 120, 200 to 480, 420",
       PointerOnScreen{.does = Does::drag, .at = {.x = 120, .y = 200}, .to = {.x = 480, .y = 420}}},
      {"click field \"Email\" in Shop", PointerOnScreen{.does = Does::click, .at = {.field = "Email"}, .app = "Shop"}},
      {"click at 100, 100", PointerOnScreen{.does = Does::click, .at = {.x = 100, .y = 100}}},
      {"point at field \"Email\" in Shop",
       PointerOnScreen{.does = Does::point, .at = {.field = "Email"}, .app = "Shop"}},
      {"click \"Fill\" on the bar", ClickOnBar{"Fill"}},
      {"click \"Remove\" on card 2", ClickCard{2, "Remove"}},
      {"show marks", ShowMarks{}},
      {"expect mark on \"Password\" is \"for you\"", ExpectMark{"Password", ExpectMark::What::is, "for you"}},
      {"expect mark on \"Password\" says \"For you\"", ExpectMark{"Password", ExpectMark::What::says, "For you"}},
      {"expect no bar line", ExpectNoBarLine{}},
      {"switch VoiceOver on", SwitchVoiceOver{true}},
      {"switch VoiceOver off", SwitchVoiceOver{false}},
      {"switch off the key tap", SwitchOffTap{}},
      // Every expect step waited for, an "at" inside its own words kept.
      {"wait until mark on \"Email\" is \"checked\" at most 3 s",
       WaitUntil{ExpectMark{"Email", ExpectMark::What::is, "checked"}, milliseconds(3000)}},
      {"wait until no bar line", WaitUntil{ExpectNoBarLine{}}},
      {"wait until bar at 200, 700 at most 2 s", WaitUntil{ExpectBarAt{200, 700}, milliseconds(2000)}},
      {"wait until bar at 200, 700", WaitUntil{ExpectBarAt{200, 700}}},
      {"wait until spoken \"Remove\" on card 2", WaitUntil{ExpectSpoken{"Remove", 2}}},
      {"wait until \"Health Check\" shows \"Keys\" at most 1 s",
       WaitUntil{ExpectWindowShows{"Health Check", "Keys"}, milliseconds(1000)}},
      {"wait until \"Tavilune Settings\" frame is 410, 120, 620, 700",
       WaitUntil{ExpectWindowFrame{"Tavilune Settings", 410, 120, 620, 700}}},
      {"wait until remembered-forms file mode is 0600", WaitUntil{ExpectFormsFileMode{0600}}},
      {"wait until no remembered-forms file at most 500 ms", WaitUntil{ExpectNoFormsFile{}, milliseconds(500)}},
      {"wait until journal has \"dest.read\" fields=3 at most 2 s",
       WaitUntil{ExpectJournal{"dest.read", {{"fields", "3"}}}, milliseconds(2000)}},
  };
  for (const auto& c : cases) {
    // Names the line in a failure's output, as all rows share the same assertions.
    SCOPED_TRACE(c.line);
    const auto parsed = readStep(c.line);
    // The message is only put together when the check fails, which is when the variant does hold a
    // string; read on success, it would throw. A failure here also leaves the test, so the rows
    // after it are not tried.
    ASSERT_TRUE(std::holds_alternative<Action>(parsed)) << std::get<std::string>(parsed);
    // Compares the kind of action first and then its fields, as variants do, so the right values
    // in the wrong kind of action still fail.
    EXPECT_EQ(std::get<Action>(parsed), c.action);
  }
}

// Each message ends with what was found, so the rows also check where the line stands when a
// reader gives up. "drag from 120 to 480, 420" must name "120", the start of the point, although
// it was "to" that could not be a number. "in Shop make reads fail", in contrast, must name
// "fail", since "reads" was already taken. A reader that forgets to step back, or steps back too
// far, breaks such a row.
TEST(DestinationSteps, LinesThatDoNotReadSayWhatWasExpected) {
  const struct {
    std::string_view line;
    // The whole message without its line number, which ParseError keeps in a field of its own. It
    // is compared in full, so rewording an expected(...) text means changing its row here as well.
    std::string_view error;
  } cases[] = {
      {"launch Shop with form", "expected a field's label in quotes, found the end of the line"},
      {"launch Shop with form secret \"Password\"",
       "expected a field's label in quotes, or secure, area, search, combo, box or menu before it, found \"secret\""},
      {"in Shop publish fields", "expected fields only when asked, found the end of the line"},
      {"in Shop publish fields only when asked loudly", "expected the enhanced way, found \"loudly\""},
      {"in Shop make \"Email\" slow", "expected a duration such as 300 ms or 2 s, found the end of the line"},
      {"in Shop make \"Email\" fly", "expected slow, fail its subrole or strip a trailing newline, found \"fly\""},
      {"in Shop make reads fail", "expected time out, found \"fail\""},
      {"in Shop make every answer", "expected answer slow, found the end of the line"},
      {"in Shop make every answer slow", "expected a duration such as 300 ms or 2 s, found the end of the line"},
      {"in Shop make Email slow 300 ms",
       "expected a field's name in quotes, every answer slow or reads time out, found \"Email\""},
      {"move Shop window by 2, 0", "expected an application's name and 's, such as Shop's, found \"Shop\""},
      {"move Shop's window by 2", "expected two whole numbers, such as 200, 120, found \"2\""},
      {"move Shop's window over 2, 0", "expected by or to, found \"over\""},
      {"choose \"Undo Fill\" in the menu", "expected in the More menu, found \"menu\""},
      {"choose Undo", "expected a row's title in quotes, found \"Undo\""},
      {"drag from field \"Name\" to field \"Email\"", "expected in and the application's name, found the end of the line"},
      {"drag from 120 to 480, 420", "expected field \"F\" or a point such as 120, 200, found \"120\""},
      {"drag from 120, 200 480, 420", "expected to, found \"480\""},
      {"point field \"Email\" in Shop", "expected at, found \"field\""},
      {"click at here", "expected field \"F\" or a point such as 120, 200, found \"here\""},
      {"switch VoiceOver loud", "expected on or off, found \"loud\""},
      {"expect mark on Password is \"for you\"", "expected a field's name in quotes, found \"Password\""},
      {"expect mark on \"Password\" shows \"for you\"", "expected is or says, found \"shows\""},
      {"expect no bar", "expected bar line, found the end of the line"},
      {"wait until at most 2 s", "expected an expectation, found \"at\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto parsed = readStep(c.line);
    // Fails when a line that ought to be refused reads as an action. It has to stop the test,
    // because taking the string out of the variant on the next line would throw.
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), c.error);
  }
}

}  // namespace
}  // namespace scenario_destination_test
}  // namespace tavilune::app::scenario

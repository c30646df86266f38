// Reading scenarios: every kind of step, comments and quotes, and errors that
// name their line.
#include "app/Scenario/scenario.h"

#include <gtest/gtest.h>

#include "platform/events.h"

namespace tavilune::app::scenario {
namespace {

using platform::EventFlags::command;
using platform::EventFlags::option;
using platform::EventFlags::shift;

Action actionOf(std::string_view line) {
  auto step = parseLine(line, 1);
  if (auto* error = std::get_if<ParseError>(&step)) {
    ADD_FAILURE() << line << ": " << error->message;
    return Show{};
  }
  const auto& parsed = std::get<std::optional<Step>>(step);
  if (!parsed) {
    ADD_FAILURE() << line << ": no step";
    return Show{};
  }
  return parsed->action;
}

TEST(Scenario, EveryKindOfStep) {
  struct Case {
    std::string_view line;
    Action action;
  };
  const Case cases[] = {
      {"launch Notes", Launch{"Notes", {}}},
      {"launch Mail with fields \"Name\", \"Email\"", Launch{"Mail", {"Name", "Email"}}},
      {"launch \"Text Edit\"", Launch{"Text Edit", {}}},
      {"activate Notes", Activate{"Notes"}},
      {"in Notes copy \"Ada \\\"the\\\" Lovelace\"", Copy{"Notes", "Ada \"the\" Lovelace"}},
      {"in Mail focus \"Name\"", Focus{"Mail", "Name"}},
      {"press ⌘V", Press{{{command, "v"}}}},
      {"press Tab ⌥⇧⌘F ⇧⌘1",
       Press{{{0, "⇥"}, {option | shift | command, "f"}, {shift | command, "1"}}}},
      {"press F5 ↩ Space", Press{{{0, "F5"}, {0, "↩"}, {0, "Space"}}}},
      {"type \"hello # not a comment\"", Type{"hello # not a comment"}},
      {"wait 300 ms", Wait{std::chrono::milliseconds(300)}},
      {"wait 2 s   # two seconds", Wait{std::chrono::seconds(2)}},
      {"expect field \"Name\" is \"Ada\"", ExpectField{std::nullopt, "Name", "Ada"}},
      {"expect field \"Name\" in Mail is \"\"", ExpectField{"Mail", "Name", ""}},
      {"expect clipboard is \"before\"", ExpectClipboard{"before"}},
      {"show journal", Show{Show::journal}},
      {"show fields", Show{Show::fields}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(actionOf(c.line), c.action);
  }
}

TEST(Scenario, ErrorsNameTheirLine) {
  struct Case {
    std::string_view text;
    ParseError error;
  };
  const Case cases[] = {
      {"launch Notes\n\ndance", {3, "unknown step \"dance\""}},
      {"# only a comment\n  in Notes copy \"open", {2, "a text in quotes is not closed"}},
      {"press ⌘", {1, "a chord needs a key after its modifiers"}},
      {"press ⌘Hyper", {1, "unknown key \"Hyper\""}},
      {"wait 3 hours", {1, "unknown unit \"hours\": use ms or s"}},
      {"wait soon ms", {1, "\"soon\" is not a number of milliseconds or seconds"}},
      {"launch\n", {1, "launch needs an application's name"}},
      {"launch Mail with fields Name", {1, "field names go in quotes: \"Name\""}},
      {"show pile", {1, "write it as: show journal, or: show fields"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto parsed = parseScenario(c.text);
    ASSERT_TRUE(std::holds_alternative<ParseError>(parsed));
    EXPECT_EQ(std::get<ParseError>(parsed), c.error);
  }
  auto expectation = parseScenario("expect field Name is \"x\"");
  ASSERT_TRUE(std::holds_alternative<ParseError>(expectation));
  EXPECT_EQ(std::get<ParseError>(expectation).line, 1);
}

TEST(Scenario, StepsKeepTheirLinesAndSourceWithoutComments) {
  auto parsed = parseScenario("# the main job\nlaunch Notes  # a text editor\n\r\n  press ⌘V\n");
  ASSERT_TRUE(std::holds_alternative<Scenario>(parsed));
  const auto& steps = std::get<Scenario>(parsed).steps;
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].line, 2);
  EXPECT_EQ(steps[0].source, "launch Notes");
  EXPECT_EQ(steps[1].line, 4);
  EXPECT_EQ(steps[1].source, "press ⌘V");
  EXPECT_EQ(written(std::get<Press>(steps[1].action).chords[0]), "⌘V");
  EXPECT_TRUE(std::get<Scenario>(parseScenario("")).steps.empty());
}

}  // namespace
}  // namespace tavilune::app::scenario

// Running scenarios on the stepped desktop: every kind of step acts as the
// person would, and a failed step names its line, what was expected and what
// was found, and ends the run.
#include "app/Scenario/scenario_runner.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "app/Scenario/testing/quiet_application.h"

namespace tavilune::app::scenario {
namespace {

// Runs short scenario texts against a simulated desktop and a quiet application, then compares the
// exit status, the printed output and the desktop's own state. Each Session owns a fresh desktop,
// application, stream and runner, so nothing carries over between runs. Texts go through the real
// parser, and one that does not parse fails the test and yields an empty scenario.
Scenario read(std::string_view text) {
  auto parsed = parseScenario(text);
  if (auto* error = std::get_if<ParseError>(&parsed)) {
    ADD_FAILURE() << "line " << error->line << ": " << error->message;
    return {};
  }
  return std::get<Scenario>(parsed);
}

// The order of the members matters: the application takes the desktop's clock, and the runner is
// built on all three members above it, so it is created last and destroyed first.
struct Session {
  platform::sim::Desktop desktop;
  QuietApplication application{desktop.clock()};
  std::ostringstream out;
  ScenarioRunner runner{desktop, application, out};
};

// Follows one text through copy, paste, typing, repeat and hold. In "Note", "abé" loses two
// characters, as Delete goes down once and repeats once; then ⇧A adds "A" and the repeated ⇧B adds
// "BB", which leaves "aABB".
TEST(ScenarioRunner, StepsActOnTheDesktopAndTheEndShowsJournalAndFields) {
  Session run;
  const int status = run.runner.run(read(R"(
launch Notes
launch Mail with fields "Name", "Email", "Note"
in Notes copy "Ada"
in Mail focus "Name"
press ⌘V
press Tab
type "X@y.Z"
press Tab
wait 2 s
type "abé"
repeat Delete 1 time
hold ⇧A
release ⇧A
repeat ⇧B 1 time
expect front is Mail field "Note"
expect field "Name" in Mail is "Ada"
expect field "Email" is "X@y.Z"
expect field "Note" in Mail is "aABB"
expect clipboard is "Ada"
show fields
)"));
  EXPECT_EQ(status, 0) << run.out.str();
  EXPECT_EQ(run.desktop.textApps().text("Mail", "Email"), "X@y.Z");
  const std::string out = run.out.str();
  EXPECT_NE(out.find("line 2: launch Notes\n"), std::string::npos);
  EXPECT_NE(out.find("line 6: press ⌘V\n"), std::string::npos);
  EXPECT_EQ(out.find("FAILED"), std::string::npos);
  // The steps themselves take no time on the stepped clock; the 2000 ms come from "wait 2 s"
  // alone.
  EXPECT_NE(out.find("journal:\n  0 ms  app.start\n  2000 ms  app.quit\n"), std::string::npos);
  EXPECT_NE(out.find("  Mail \"Name\": \"Ada\"\n"), std::string::npos);
}

TEST(ScenarioRunner, APasswordFieldIsPrintedAsTheScreenShowsIt) {
  Session run;
  const int status = run.runner.run(read(R"(
launch Shop with form "Name", secure "Password"
in Shop focus "Password"
type "hunter2é"
show fields
expect field "Password" in Shop is "wrong"
)"));
  // The last step expects a wrong text on purpose, because a mismatch is another place where the
  // password could be printed.
  EXPECT_EQ(status, 1);
  const std::string out = run.out.str();
  // Eight dots for the eight characters of "hunter2é": é counts as one although it takes two
  // bytes.
  const std::string dots = "\"\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\"";
  const std::string listed = "  Shop \"Password\": " + dots + "\n";
  // Shown, then in the closing list.
  const std::size_t shown = out.find(listed);
  ASSERT_NE(shown, std::string::npos) << out;
  // Searching on from just past the first match proves a second listing, the one finish prints
  // after the failure.
  EXPECT_NE(out.find(listed, shown + 1), std::string::npos) << out;
  EXPECT_NE(out.find("  found:    " + dots + "\n"), std::string::npos) << out;
  // Only the scenario's own typing step says it.
  const std::size_t typed = out.find("hunter2");
  ASSERT_NE(typed, std::string::npos);
  // The step's own source line has to show the text, so one match is right and a second would mean
  // that a field, the journal or the mismatch gave it away.
  EXPECT_EQ(out.find("hunter2", typed + 1), std::string::npos) << out;
}

// Each row gives a scenario and the exact block it must print, so the wording of the mismatches is
// fixed here as well; changing a message in a runner means changing its row.
TEST(ScenarioRunner, AFailedStepNamesItsLineAndEndsTheRun) {
  struct Case {
    const char* name;
    std::string_view text;
    std::string failure;
  };
  const Case cases[] = {
      {"field text",
       "launch Mail with fields \"Name\"\nexpect field \"Name\" is \"Ada\"\npress Tab",
       "FAILED line 2: expect field \"Name\" is \"Ada\"\n  expected: \"Ada\"\n  found:    \"\"\n"},
      {"no such field", "launch Mail\nin Mail focus \"Phone\"",
       "FAILED line 2: in Mail focus \"Phone\"\n  expected: a field \"Phone\" in Mail\n  found:    "
       "none\n"},
      {"no such application", "activate Safari",
       "FAILED line 1: activate Safari\n  expected: an application named \"Safari\"\n  found:    "
       "none\n"},
      {"launched twice", "launch Mail\nlaunch Mail",
       "FAILED line 2: launch Mail\n  expected: no application named \"Mail\"\n  found:    one "
       "already running\n"},
      {"clipboard", "expect clipboard is \"x\"",
       "FAILED line 1: expect clipboard is \"x\"\n  expected: \"x\"\n  found:    \"\"\n"},
      {"no key makes the chord", "launch Notes\npress ⌘é",
       "FAILED line 2: press ⌘é\n  expected: a key for ⌘é\n  found:    none on this layout\n"},
      {"a chord not held", "launch Notes\nrelease ⌘V",
       "FAILED line 2: release ⌘V\n  expected: ⌘V held\n  found:    it is not held\n"},
      {"waited in vain", "launch Notes\nwait until front is Mail at most 300 ms",
       "FAILED line 2: wait until front is Mail at most 300 ms\n  expected: Mail\n  found:    "
       "Notes after 300 ms\n"},
      {"no Flow without Tavilune", "expect flow is on",
       "FAILED line 1: expect flow is on\n  expected: the Flow on\n  found:    Tavilune not "
       "running\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new session for each row keeps applications, the clipboard and the clock of one case out
    // of the next.
    Session run;
    EXPECT_EQ(run.runner.run(read(c.text)), 1);
    const std::string out = run.out.str();
    EXPECT_NE(out.find(c.failure), std::string::npos) << out;
    // Only the "field text" row has a third line, a Tab press after the failing step; this check
    // shows that it never ran.
    EXPECT_EQ(out.find("line 3:"), std::string::npos) << "a step ran after the failure";
    // Quitting is part of a failed run too, and the journal has to show it.
    EXPECT_NE(out.find("app.quit"), std::string::npos);
  }
}

// With no alert open the answer waits for the next one; an open sheet takes it at once.
TEST(ScenarioRunner, AnAlertIsAnsweredWithTheButtonNamed) {
  using Answer = platform::sim::Dialogs::Answer;
  const platform::Alert forget{.message = "Forget “Order”?", .buttons = {{"Forget", true}, {"Cancel"}}};
  Session run;
  // The step passes with no alert on the screen. The run is over when the alert opens below, yet
  // the answer is still waiting in the desktop's dialogs.
  EXPECT_EQ(run.runner.run(read("answer the alert with \"Forget\"")), 0) << run.out.str();
  std::optional<int64_t> response;
  run.desktop.dialogs().runAlert(forget, nullptr, [&](int64_t r) { response = r; });
  // The answer comes through the desktop's queue, so response is read only after that has run dry.
  run.desktop.runUntilIdle();
  EXPECT_EQ(response, platform::sim::Dialogs::response(forget, Answer::button("Forget")));
  // Shows that the two buttons give different responses, without which the check above could pass
  // for the wrong button.
  EXPECT_NE(response, platform::sim::Dialogs::response(forget, Answer::button("Cancel")));
}

TEST(ScenarioRunner, ExpectAlertFindsAnyAlertShownAndNamesTheLastWhenMissing) {
  Session run;
  // Opened straight on the desktop before the run, since the scenario only has to find it.
  run.desktop.dialogs().runAlert({.message = "Reset all settings?", .buttons = {{"Reset", true}, {"Cancel"}}},
                                 nullptr, [](int64_t) {});
  // A panel after it is no alert: the mismatch still names the alert.
  run.desktop.dialogs().runOpenPanel({}, nullptr, [](std::optional<std::string>) {});
  EXPECT_EQ(run.runner.run(read("expect alert \"Reset all settings?\"\nexpect alert \"Sure?\"")), 1);
  const std::string out = run.out.str();
  // The first expectation must hold even though the panel was shown after the alert.
  EXPECT_EQ(out.find("FAILED line 1:"), std::string::npos) << out;
  EXPECT_NE(out.find("FAILED line 2: expect alert \"Sure?\"\n  expected: an alert \"Sure?\"\n"
                     "  found:    \"Reset all settings?\"\n"),
            std::string::npos)
      << out;

  // With no alert shown at all there is none to name, and the mismatch says so.
  Session none;
  EXPECT_EQ(none.runner.run(read("expect alert \"Sure?\"")), 1);
  EXPECT_NE(none.out.str().find("  found:    none shown\n"), std::string::npos) << none.out.str();
}

}  // namespace
}  // namespace tavilune::app::scenario

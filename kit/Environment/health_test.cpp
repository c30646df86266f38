// Tests of the health report's rows, headline and lede, and journal fields.
#include "kit/Environment/health.h"

#include <gtest/gtest.h>

namespace tavilune::kit {
namespace {

using Fix = HealthReport::Fix;
using State = HealthKey::State;

// A healthy baseline from which the report's rows are tested: both keyboard permissions granted,
// tap and clipboard watch running, no key taken, Flow off. The tests take a fresh copy, change a
// few facts and build either one row or the whole report, so a difference in the text comes from
// those facts alone. Changing a value here therefore shifts expectations in many cases at once.
// The initializers must keep the order in which HealthFacts declares its fields, as C++ requires.
HealthFacts allWell() {
  return {.accessibility = true,
          .inputMonitoring = true,
          .pasteAccess = PasteAccess::unavailable,
          .pasteStepExists = false,
          .names = PermissionNames::macOS(15),
          .flowOn = false,
          .waiting = 0,
          .tapRunning = true,
          .tapSwitchedOff = 0,
          .secureInputHolder = std::nullopt,
          .watchRunning = true,
          .keys = {{"the Flow", "⌃⌥F", State::held},
                   {"Yes", "⌃⌥Y", State::idle},
                   {"Next", "⌃⌥N", State::held}},
          .screenRecording = std::nullopt};
}

// Covers the whole path from facts to report to journal fields when nothing fails. The other tests
// look at one row or one part of the report at a time.
TEST(HealthReportTest, AllWellReadsEverythingWorksWithNoFailingRow) {
  const HealthFacts facts = allWell();
  const HealthReport report(facts);
  EXPECT_EQ(report.headline, "Everything works");
  EXPECT_EQ(report.lede, "Checked just now, on this Mac.");
  EXPECT_TRUE(report.failing().empty());
  // ASSERT rather than EXPECT, because the lines below index into rows and must not run if the
  // count is wrong.
  ASSERT_EQ(report.rows.size(), 4u);
  EXPECT_EQ(report.rows[0].id, "keyboard");
  EXPECT_EQ(report.rows[3].id, "copies");
  // Yes is idle in the baseline, so its text adds when it answers. The two held keys get only
  // chord and purpose.
  EXPECT_EQ(report.rows[1].what,
            "⌃⌥F for the Flow, ⌃⌥Y for Yes while a proposal shows, ⌃⌥N for Next.");
  // Two, not three, because pasteStepExists is false and the paste permission is then left out of
  // the count.
  EXPECT_EQ(report.rows[2].what, "The two that macOS asks for.");
  const auto fields = HealthReport::journalFields(facts, report);
  // A vector of pairs, so the comparison covers the order of the fields as well as their values.
  // With both permissions granted the tier reads commandV, and the optional facts that hold
  // nothing get a word of their own: "none" for the secure input holder, "notAsked" for screen
  // recording.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"tier", "commandV"},
      {"accessibility", "true"},
      {"inputMonitoring", "true"},
      {"pasteAccess", "unavailable"},
      {"flow", "false"},
      {"waiting", "0"},
      {"tap", "true"},
      {"tapSwitchedOff", "0"},
      {"secureInput", "none"},
      {"watch", "true"},
      {"keys", "the Flow=held,Yes=idle,Next=held"},
      {"screenRecording", "notAsked"},
      {"failing", ""},
  };
  EXPECT_EQ(fields, expected);
}

// Each case spoils one fact of the baseline. The first leaves the tap running to show that a
// missing permission still decides the row. A tap that macOS switched off and that runs again only
// adds a sentence, with "once" for 1 and "3 times" for 3, and the row goes on working.
TEST(HealthReportTest, KeyboardRowNamesWhatKeepsCommandVFromTheKeyboard) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything. What a case
    // needs has to be written inside its body.
    void (*change)(HealthFacts&);
    const char* state;
    bool works;
    std::string what;
    std::optional<std::string> whatToDo;
    std::optional<Fix> fix;
  } cases[] = {
      {"accessibility missing, even with the tap running",
       [](HealthFacts& f) { f.accessibility = false; }, "⌘V is the Mac’s", false,
       "Tavilune is not allowed to send ⌘V or to answer it.",
       "To let ⌘V paste your copies in order, allow Accessibility and Input Monitoring.",
       Fix::checkPermissions},
      {"input monitoring missing", [](HealthFacts& f) { f.inputMonitoring = false; },
       "⌘V is the Mac’s", false, "Tavilune may paste for you, but cannot see your ⌘V.",
       "To let ⌘V do it, allow Input Monitoring.", Fix::checkPermissions},
      {"secure input, unnamed", [](HealthFacts& f) { f.secureInputHolder = ""; }, "Protected",
       false, "An app is protecting the keyboard.",
       "Finish typing your password in that app, or quit it. The Flow arms itself again by "
       "itself: nothing to turn back on.",
       std::nullopt},
      {"secure input, named", [](HealthFacts& f) { f.secureInputHolder = "Bank"; }, "Protected",
       false, "Bank is protecting the keyboard.",
       "Finish typing your password in Bank, or quit it. The Flow arms itself again by itself: "
       "nothing to turn back on.",
       std::nullopt},
      {"tap switched off once", [](HealthFacts& f) { f.tapSwitchedOff = 1; }, "Ready", true,
       "⌘V pastes your next copy while copies wait, and is the Mac’s the rest of the time. macOS "
       "switched Tavilune’s key tap off once since Tavilune started; it was turned back on.",
       std::nullopt, std::nullopt},
      {"tap switched off three times", [](HealthFacts& f) { f.tapSwitchedOff = 3; }, "Ready", true,
       "⌘V pastes your next copy while copies wait, and is the Mac’s the rest of the time. macOS "
       "switched Tavilune’s key tap off 3 times since Tavilune started; it was turned back on.",
       std::nullopt, std::nullopt},
      {"tap stopped", [](HealthFacts& f) { f.tapRunning = false; }, "Stopped", false,
       "Tavilune’s key tap is not running.",
       "Quit Tavilune and open it again. macOS starts the tap only for an app opened after Input "
       "Monitoring was allowed.",
       std::nullopt},
  };
  for (const auto& c : cases) {
    // Adds the case name to any failure message, since all cases share the same EXPECT lines.
    SCOPED_TRACE(c.name);
    // Built anew in each pass, so that one case's change cannot leak into the next.
    HealthFacts facts = allWell();
    c.change(facts);
    const auto row = HealthReport::keyboard(facts);
    EXPECT_EQ(row.state, c.state);
    EXPECT_EQ(row.works, c.works);
    EXPECT_EQ(row.what, c.what);
    EXPECT_EQ(row.whatToDo, c.whatToDo);
    EXPECT_EQ(row.fix, c.fix);
    // The table leaves out the wording of the cost. What is held here is the rule that a keyboard
    // row states a cost exactly when it does not work.
    EXPECT_EQ(row.cost.has_value(), !c.works);
  }
}

// Only a taken key makes this row fail; unset and idle keys do not. The cost lists the taken
// chords in the order of the vector, while the advice names just the first one's purpose: with Yes
// before the Flow, both taken, the state is "2 taken" and the advice is about Yes.
TEST(HealthReportTest, KeysRowCountsTakenKeysAndAsksForAnotherForTheFirst) {
  struct Case {
    const char* name;
    std::vector<HealthKey> keys;
    const char* state;
    std::string what;
    std::optional<std::string> cost;
    std::optional<std::string> whatToDo;
  } cases[] = {
      {"no keys", {}, "Registered", "No key is set.", std::nullopt, std::nullopt},
      {"only unset keys",
       {{"the Flow", std::nullopt, State::unset},
        {"Yes", std::nullopt, State::unset},
        {"Next", std::nullopt, State::unset}},
       "Registered",
       "No key is set for the Flow, Yes and Next.",
       std::nullopt,
       std::nullopt},
      {"live and unset",
       {{"the Flow", "⌃F", State::held}, {"Next", std::nullopt, State::unset}},
       "Registered",
       "⌃F for the Flow. No key is set for Next.",
       std::nullopt,
       std::nullopt},
      {"one taken",
       {{"the Flow", "⌃F", State::taken}, {"Next", "⌃N", State::held}},
       "1 taken",
       "⌃N for Next.",
       "⌃F is held by another app, so it does nothing in Tavilune.",
       "Record another key for the Flow in Settings › Shortcuts, or quit the app that holds it."},
      {"two taken",
       {{"Yes", "⌃Y", State::taken}, {"the Flow", "⌃F", State::taken}},
       "2 taken",
       "No key is set.",
       "⌃Y and ⌃F are held by another app, so they do nothing in Tavilune.",
       "Record another key for Yes in Settings › Shortcuts, or quit the app that holds it."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HealthFacts facts = allWell();
    // Replaces the baseline's three keys altogether, so each case lists all the keys its row sees.
    facts.keys = c.keys;
    const auto row = HealthReport::keys(facts);
    EXPECT_EQ(row.state, c.state);
    EXPECT_EQ(row.what, c.what);
    EXPECT_EQ(row.cost, c.cost);
    EXPECT_EQ(row.whatToDo, c.whatToDo);
    // Tests whether a cost is present, not what it says: a case without a cost expects a working
    // row.
    EXPECT_EQ(row.works, !c.cost);
    // The explicit std::optional gives both branches a common type; a bare Fix and std::nullopt
    // have none.
    EXPECT_EQ(row.fix, c.cost ? std::optional(Fix::openShortcuts) : std::nullopt);
  }
}

// The number in the state counts Accessibility, Input Monitoring and, only while its step exists,
// a denied Paste from Other Apps. Screen recording adds a sentence when its answer is known but
// never adds to the number in these cases.
TEST(HealthReportTest, PermissionsRowCountsWhatIsMissing) {
  const std::string paste =
      "Without Paste from Other Apps nothing you copy in other apps joins the Flow.";
  struct Case {
    const char* name;
    void (*change)(HealthFacts&);
    const char* state;
    std::string what;
    std::optional<std::string> cost;
  } cases[] = {
      {"asks with the step",
       [](HealthFacts& f) {
         // With the step present, access that still asks is not counted as missing, so the row
         // works and only explains what macOS will ask.
         f.pasteStepExists = true;
         f.pasteAccess = PasteAccess::asks;
       },
       "Allowed",
       "The two for the keyboard. For Paste from Other Apps, macOS asks at your first copy: "
       "choose Allow Paste.",
       std::nullopt},
      {"allowed with the step and screen recording",
       [](HealthFacts& f) {
         // The step together with allowed access raises the text from "The two" to "The three that
         // macOS asks for".
         f.pasteStepExists = true;
         f.pasteAccess = PasteAccess::allowed;
         f.screenRecording = true;
       },
       "Allowed",
       "The three that macOS asks for. Screen & System Audio Recording: allowed, for Capture on "
       "a picture.",
       std::nullopt},
      {"denied without the step does not count",
       [](HealthFacts& f) { f.pasteAccess = PasteAccess::denied; }, "Allowed",
       "The two that macOS asks for.", std::nullopt},
      {"accessibility missing",
       [](HealthFacts& f) {
         f.accessibility = false;
         // Not allowed either, yet the state stays at "1 missing": only Accessibility is counted.
         f.screenRecording = false;
       },
       "1 missing",
       "Accessibility: not allowed. Input Monitoring: allowed. Screen & System Audio Recording: "
       "not allowed. Capture reads text in apps, not pictures.",
       "Without Accessibility Tavilune cannot send ⌘V."},
      {"paste denied and input monitoring missing",
       [](HealthFacts& f) {
         // Two of the three are missing here, and the cost has one sentence for each.
         f.inputMonitoring = false;
         f.pasteStepExists = true;
         f.pasteAccess = PasteAccess::denied;
       },
       "2 missing",
       "Accessibility: allowed. Input Monitoring: not allowed. Paste from Other Apps: not allowed.",
       "Without Input Monitoring Tavilune cannot notice your ⌘V. Without Paste from Other Apps "
       "nothing you copy in other apps joins the Flow."},
      {"only paste denied",
       [](HealthFacts& f) {
         f.pasteStepExists = true;
         f.pasteAccess = PasteAccess::denied;
       },
       "1 missing",
       "Accessibility: allowed. Input Monitoring: allowed. Paste from Other Apps: not allowed.",
       "Without Paste from Other Apps nothing you copy in other apps joins the Flow."},
      {"all three missing on a newer macOS",
       [](HealthFacts& f) {
         // Three are missing but the cost has two sentences: once the first permission is gone,
         // its sentence about sending ⌘V stands for both keyboard permissions.
         f.accessibility = false;
         f.inputMonitoring = false;
         f.pasteStepExists = true;
         f.pasteAccess = PasteAccess::denied;
         // Swaps in the names of a later macOS, which shows that the row takes the first
         // permission's name from the facts rather than from fixed text.
         f.names = PermissionNames::macOS(27);
       },
       "3 missing",
       "Device Control and Data Access: not allowed. Input Monitoring: not allowed. Paste from "
       "Other Apps: not allowed.",
       "Without Device Control and Data Access Tavilune cannot send ⌘V. Without Paste from Other "
       "Apps nothing you copy in other apps joins the Flow."},
      {"unavailable access with the step reads as asking",
       [](HealthFacts& f) {
         // pasteAccess keeps the baseline's unavailable. With the step present it reads like asks,
         // so the count stays at one.
         f.accessibility = false;
         f.pasteStepExists = true;
       },
       "1 missing",
       "Accessibility: not allowed. Input Monitoring: allowed. Paste from Other Apps: macOS asks "
       "at your first copy.",
       "Without Accessibility Tavilune cannot send ⌘V."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HealthFacts facts = allWell();
    c.change(facts);
    const auto row = HealthReport::permissions(facts);
    EXPECT_EQ(row.state, c.state);
    EXPECT_EQ(row.what, c.what);
    EXPECT_EQ(row.cost, c.cost);
    EXPECT_EQ(row.works, !c.cost);
    // The advice and the fix are the same whichever permission is missing, so they are checked
    // here once instead of being repeated in the table.
    if (c.cost) {
      EXPECT_EQ(row.fix, Fix::checkPermissions);
      EXPECT_EQ(row.whatToDo,
                "You turn each one on in System Settings › Privacy & Security. Check Permissions "
                "shows which, and where.");
    }
  }
}

// The number waiting shows only while the Flow is on and watched: the first two cases have 3
// waiting and their text does not mention it. The last three cover the wording for none, one and
// several.
TEST(HealthReportTest, CopiesRowFailsOnlyWhileTheFlowIsOnAndUnwatched) {
  struct Case {
    bool flowOn, watching;
    int64_t waiting;
    const char* state;
    std::string what;
    bool works;
  } cases[] = {
      {false, false, 3, "Flow is off",
       "Copies join the Flow while it is on. Tavilune does not look at the clipboard now.", true},
      {true, false, 3, "Not watched", "Flow is on, and Tavilune is not watching the clipboard.",
       false},
      {true, true, 0, "Watched", "Each copy joins the Flow. None waits yet.", true},
      {true, true, 1, "Watched", "Each copy joins the Flow. 1 waits.", true},
      {true, true, 5, "Watched", "Each copy joins the Flow. 5 wait.", true},
  };
  for (const auto& c : cases) {
    // These cases have no name, so the expected sentence, different in each, identifies them.
    SCOPED_TRACE(c.what);
    HealthFacts facts = allWell();
    // All three facts that tell these cases apart are set in every pass, so the baseline's values
    // for them play no part.
    facts.flowOn = c.flowOn;
    facts.watchRunning = c.watching;
    facts.waiting = c.waiting;
    const auto row = HealthReport::copies(facts);
    EXPECT_EQ(row.state, c.state);
    EXPECT_EQ(row.what, c.what);
    EXPECT_EQ(row.works, c.works);
    EXPECT_FALSE(row.fix);
  }
}

// The headline counts failing rows and speaks of ⌘V when the keyboard row is among them; a taken
// key alone gives "needs a look". The lede counts the rest of the four rows: two failing leaves
// "two others", three leaves "one other works", and four drops that sentence.
TEST(HealthReportTest, HeadlineCountsFailingRowsAndLedeTheOthers) {
  struct Case {
    const char* name;
    void (*change)(HealthFacts&);
    const char* headline;
    const char* lede;
    const char* failing;
  } cases[] = {
      {"accessibility missing fails two rows", [](HealthFacts& f) { f.accessibility = false; },
       "Two things hold ⌘V back", "Checked just now, on this Mac. The two others work.",
       "keyboard,permissions"},
      {"one row that is not the keyboard", [](HealthFacts& f) { f.keys[0].state = State::taken; },
       "One thing needs a look", "Checked just now, on this Mac. The three others work.", "keys"},
      {"keyboard alone", [](HealthFacts& f) { f.tapRunning = false; }, "One thing holds ⌘V back",
       "Checked just now, on this Mac. The three others work.", "keyboard"},
      {"three rows",
       [](HealthFacts& f) {
         // This one fact fails two rows, keyboard and permissions. The Flow being on without the
         // watch fails copies, which makes three.
         f.inputMonitoring = false;
         f.flowOn = true;
         f.watchRunning = false;
       },
       "Three things hold ⌘V back", "Checked just now, on this Mac. The one other works.",
       "keyboard,permissions,copies"},
      {"every row",
       [](HealthFacts& f) {
         f.inputMonitoring = false;
         f.flowOn = true;
         f.watchRunning = false;
         // Adds the fourth failing row. Its id comes second in the journal text, because failing
         // ids follow the order of the rows and not the order of these changes.
         f.keys[0].state = State::taken;
       },
       "Four things hold ⌘V back", "Checked just now, on this Mac.",
       "keyboard,keys,permissions,copies"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HealthFacts facts = allWell();
    c.change(facts);
    const HealthReport report(facts);
    EXPECT_EQ(report.headline, c.headline);
    EXPECT_EQ(report.lede, c.lede);
    // Relies on the failing ids being the last journal field. The report passed in has to be built
    // from the same facts.
    EXPECT_EQ(HealthReport::journalFields(facts, report).back().second, c.failing);
  }
}

// Reads fields by position, so inserting or moving a journal field means renumbering the indexes
// here.
TEST(HealthReportTest, JournalFieldsNameTheTierAndHolderAndLeaveNoKeysEmpty) {
  HealthFacts facts = allWell();
  // Input Monitoring stays granted, so the tier expected below is copyNext.
  facts.accessibility = false;
  facts.pasteAccess = PasteAccess::denied;
  facts.secureInputHolder = "";
  // A known refusal is journalled as "false", unlike the baseline's unset value, which gives
  // "notAsked".
  facts.screenRecording = false;
  facts.keys = {};
  auto fields = HealthReport::journalFields(facts, HealthReport(facts));
  EXPECT_EQ(fields[0].second, "copyNext");
  EXPECT_EQ(fields[3].second, "denied");
  EXPECT_EQ(fields[8].second, "unnamed");
  EXPECT_EQ(fields[10].second, "");
  EXPECT_EQ(fields[11].second, "false");
  facts.secureInputHolder = "Bank";
  // The two permissions trade places: Accessibility without Input Monitoring gives nextPastes. The
  // fields must be built again below, since the earlier ones do not follow changes to the facts.
  facts.inputMonitoring = false;
  facts.accessibility = true;
  fields = HealthReport::journalFields(facts, HealthReport(facts));
  EXPECT_EQ(fields[0].second, "nextPastes");
  EXPECT_EQ(fields[8].second, "Bank");
}

// Covers the small text helpers, with numbers on both sides of the point where words give way to
// digits.
TEST(HealthReportTest, SmallNumbersAreWordsListsJoinWithAndFixesReadBack) {
  EXPECT_EQ(HealthReport::word(0), "no");
  EXPECT_EQ(HealthReport::word(6), "six");
  // Six is still a word, seven is not, and a negative number also keeps its digits.
  EXPECT_EQ(HealthReport::word(7), "7");
  EXPECT_EQ(HealthReport::word(-1), "-1");
  EXPECT_EQ(HealthReport::list({}), "");
  EXPECT_EQ(HealthReport::list({"a"}), "a");
  EXPECT_EQ(HealthReport::list({"a", "b"}), "a and b");
  // Commas separate all but the last two items, which are joined by "and" with no comma before it.
  EXPECT_EQ(HealthReport::list({"a", "b", "c"}), "a, b and c");
  EXPECT_EQ(HealthReport::title(Fix::checkPermissions), "Check Permissions…");
  EXPECT_EQ(HealthReport::title(Fix::openShortcuts), "Open Shortcuts…");
  EXPECT_EQ(HealthReport::fixFromRawValue("openShortcuts"), Fix::openShortcuts);
  // The raw name has to match as a whole: a mere beginning of "openShortcuts" gives no fix.
  EXPECT_EQ(HealthReport::fixFromRawValue("open"), std::nullopt);
}

}  // namespace
}  // namespace tavilune::kit

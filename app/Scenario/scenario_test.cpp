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

// Parses one line that must hold a step and returns its action. Both ways to fail record a failure
// and still return a value, so one bad line doesn't keep the table's later cases from running.
// GoogleTest's fatal assertions can't be used here, since they need a function that returns void.
Action actionOf(std::string_view line) {
  // The line number passed in is a fixed 1. Nothing here looks at it; line numbers are checked
  // through parseScenario in the tests further down.
  auto step = parseLine(line, 1);
  // get_if gives null unless the variant holds a ParseError, so this branch is taken for errors
  // alone. The pointer reaches into step, which must therefore be a named variable that outlives
  // its use.
  if (auto* error = std::get_if<ParseError>(&step)) {
    ADD_FAILURE() << line << ": " << error->message;
    // A placeholder, needed because the function must return an Action. The failure recorded above
    // already fails the test, so a case can't pass even if its expected action happens to equal
    // this one.
    return Show{};
  }
  // With the error ruled out above, std::get finds the other alternative; asked for the wrong one
  // it would throw. The reference points into step, so it is good until the function returns.
  const auto& parsed = std::get<std::optional<Step>>(step);
  // An empty optional means the line was read without error but holds no step. In this table that
  // is a failure too, as each entry is meant to yield an action.
  if (!parsed) {
    ADD_FAILURE() << line << ": no step";
    return Show{};
  }
  // Copies the action out, since parsed refers to a local variable that ends with this function.
  return parsed->action;
}

// Pairs a written line with the exact action it must give. Comparing variants checks the kind of
// action first and then its value, so a line read as the wrong step fails even where the fields
// look alike. A new form of step belongs here as one more entry, and its type needs an equality
// operator for the comparison below to compile.
TEST(Scenario, EveryKindOfStep) {
  struct Case {
    std::string_view line;
    // The whole expected action, not just the parts the line names. Fields left out of an entry
    // keep their defaults, so an entry also checks that the parser left those alone: a plain copy
    // must not come back marked slow or never answering.
    Action action;
  };
  // Several entries fix values that the line doesn't spell out. Two texts after "expect waiting"
  // set the count to 2 as well. Copied files are joined with a newline into one text. "wait until"
  // without a limit gets 5 seconds. Delete is stored as ⌫, Tab as ⇥, and the F of ⌥⇧⌘F as a small
  // f. The file mode 0600 is read as octal, which is 384 in decimal. Quotes matter too: launch
  // Tavilune is a step of its own, while launch "Tavilune" is an ordinary launch of an application
  // with that name.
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
      {"first launch", FirstLaunch{}},
      {"on macOS 27", OnMacOS{27}},
      {"paste access denied", PasteAccess{3}},
      {"paste access asks", PasteAccess{1}},
      {"click line 2", ClickLine{2}},
      {"focus \"Name\" in Tavilune", Focus{"Tavilune", "Name"}},
      {"expect opened \"x-apple.systempreferences:a\"", ExpectOpened{"x-apple.systempreferences:a"}},
      {"expect alert \"Record a key first.\"", ExpectAlert{"Record a key first."}},
      {"expect preference \"tavilune.firstLaunch.seen.v1\" is true",
       ExpectPreference{"tavilune.firstLaunch.seen.v1", "true"}},
      {"show fields", Show{Show::fields}},
      // Escapes in quotes, and Unicode white space between words.
      {"type \"a\\tb\\nc \\\\ \\u{1F600}\\u{e9}\"", Type{"a\tb\nc \\ \U0001F600\u00e9"}},
      {"type\v\"x\"\f\u00a0", Type{"x"}},
      {"launch\u2003Notes", Launch{"Notes", {}}},
      // Copies of every kind.
      {"in Vault copy concealed \"pw\"",
       Copy{.app = "Vault", .text = "pw", .kind = Copy::Kind::concealed}},
      {"in Vault copy transient \"otp\"",
       Copy{.app = "Vault", .text = "otp", .kind = Copy::Kind::transient}},
      {"in Pages copy rich \"Dear\"",
       Copy{.app = "Pages", .text = "Dear", .kind = Copy::Kind::rich}},
      {"in Web copy link \"https://a.org\" titled \"A\"",
       Copy{.app = "Web", .text = "https://a.org", .kind = Copy::Kind::link, .title = "A"}},
      {"in Web copy link \"https://a.org\"",
       Copy{.app = "Web", .text = "https://a.org", .kind = Copy::Kind::link}},
      {"in Finder copy files \"/tmp/a\", \"/tmp/b\"",
       Copy{.app = "Finder", .text = "/tmp/a\n/tmp/b", .kind = Copy::Kind::files}},
      {"in Preview copy image 640×480",
       Copy{.app = "Preview", .text = "", .kind = Copy::Kind::image, .width = 640, .height = 480}},
      {"in Preview copy image 2x3 never answering", Copy{.app = "Preview",
                                                         .text = "",
                                                         .kind = Copy::Kind::image,
                                                         .width = 2,
                                                         .height = 3,
                                                         .neverAnswering = true}},
      {"in Notes copy \"late\" slowly 600 ms",
       Copy{.app = "Notes", .text = "late", .slowly = std::chrono::milliseconds(600)}},
      {"in Notes write \"mine\" during the next paste", WriteDuringPaste{"Notes", "mine"}},
      // Held and repeated keys.
      {"hold ⌘V", Hold{{command, "v"}}},
      {"release ⌘V", Release{{command, "v"}}},
      {"repeat Delete 3 times", Repeat{{0, "⌫"}, 3}},
      // What the Flow shows.
      {"expect flow is on", ExpectFlow{true}},
      {"expect flow is off", ExpectFlow{false}},
      {"expect waiting is 2", ExpectWaiting{2}},
      {"expect waiting \"Ada\", \"ada@example.com\"",
       ExpectWaiting{.count = 2, .texts = std::vector<std::string>{"Ada", "ada@example.com"}}},
      {"expect next is \"Ada\"", ExpectNext{"Ada"}},
      {"expect journal has \"copy.result\"", ExpectJournal{"copy.result", {}}},
      {"expect journal has \"paste.sent\" via=key reason=\"not now\"",
       ExpectJournal{"paste.sent", {{"via", "key"}, {"reason", "not now"}}}},
      {"expect front is Mail", ExpectFront{"Mail", std::nullopt}},
      {"expect front is Mail field \"Email\"", ExpectFront{"Mail", "Email"}},
      {"wait until waiting is 0", WaitUntil{ExpectWaiting{0}, std::chrono::seconds(5)}},
      {"wait until flow is off at most 300 ms",
       WaitUntil{ExpectFlow{false}, std::chrono::milliseconds(300)}},
      // Settings, Tavilune's life and the world outside.
      {"set maxItems to 3", Set{"maxItems", {"3"}}},
      {"set tabAfterPaste to on", Set{"tabAfterPaste", {"on"}}},
      {"set excludedApplications to \"a.b\", \"c.d\"", Set{"excludedApplications", {"a.b", "c.d"}}},
      {"exclude Vault", Exclude{"Vault"}},
      {"quit", Quit{}},
      {"launch Tavilune", LaunchTavilune{}},
      {"launch \"Tavilune\"", Launch{"Tavilune", {}}},
      {"second launch", SecondLaunch{}},
      {"grant Accessibility", Permission{Permission::accessibility, true}},
      {"revoke Input Monitoring", Permission{Permission::inputMonitoring, false}},
      {"clipboard refuses writes", ClipboardWrites{true}},
      {"clipboard takes writes", ClipboardWrites{false}},
      // Tavilune's windows and what the health check reads.
      {"open the health check", OpenHealthCheck{}},
      {"click \"Run Again\"", Click{"Run Again"}},
      {"close \"Health Check\"", Close{"Health Check"}},
      {"expect \"Health Check\" shows \"Keys, 1 taken\"", ExpectWindowShows{"Health Check", "Keys, 1 taken"}},
      {"hold ⌥⇧⌘F in Passwords", HoldElsewhere{{option | shift | command, "f"}, "Passwords"}},
      {"switch off the key tap", SwitchOffTap{}},
      {"secure input by \"Pass Words\"", SecureInputBy{"Pass Words"}},
      {"release secure input", ReleaseSecureInput{}},
      {"grant Screen Recording", Permission{Permission::screenRecording, true}},
      {"revoke Screen Recording", Permission{Permission::screenRecording, false}},
      {"answer the Screen Recording prompt with allow", AnswerScreenRecording{true}},
      {"answer the Screen Recording prompt with deny", AnswerScreenRecording{false}},
      {"answer the alert with \"Forget\"", AnswerAlert{"Forget"}},
      // What other applications' windows show.
      {"launch Notes with text \"Total 42\", \"Due\"",
       Launch{.app = "Notes", .shows = Launch::Shows::texts, .texts = {"Total 42", "Due"}}},
      {"launch Notes with text \"Total\" published only when asked in dark",
       Launch{.app = "Notes", .shows = Launch::Shows::textsWhenAsked, .texts = {"Total"}, .dark = true}},
      {"launch Sheet with table of 2 columns \"Item\", \"Price\", \"Tea\", \"4.50\"",
       Launch{.app = "Sheet", .shows = Launch::Shows::table, .texts = {"Item", "Price", "Tea", "4.50"}, .columns = 2}},
      {"launch Viewer with picture text \"Scanned 12\"",
       Launch{.app = "Viewer", .shows = Launch::Shows::pictureTexts, .texts = {"Scanned 12"}}},
      {"launch Mail with fields \"Name\" in dark", Launch{.app = "Mail", .fields = {"Name"}, .dark = true}},
      {"save picture of \"Health Check\" to check.png", SavePicture{"Health Check", "check.png"}},
      // The settings window.
      {"open the settings", OpenSettings{}},
      {"open the settings on Privacy", OpenSettings{"Privacy"}},
      {"in \"Tavilune Settings\" press ⌥⇧⌘S Tab", PressIn{"Tavilune Settings", {{option | shift | command, "s"}, {0, "⇥"}}}},
      {"expect \"Tavilune Settings\" frame is 410, 120, 620, 700",
       ExpectWindowFrame{"Tavilune Settings", 410, 120, 620, 700}},
      {"unseen windows", UnseenWindows{}},
      {"drag card 1 to Mail field \"Name\"", DragCardOut{.card = 1, .app = "Mail", .field = "Name"}},
      {"drag \"text\" from Notes to place 2 for 600 ms",
       DragIn{.text = "text", .app = "Notes", .place = 2, .held = std::chrono::milliseconds(600)}},
      {"save picture of the screen to screen.png", SaveScreenPicture{SaveScreenPicture::Of::screen, "screen.png"}},
      // Capture's rectangles and the writing direction.
      {"set writing direction right to left", WritingDirection{true}},
      {"set writing direction left to right", WritingDirection{false}},
      {"drag over text \"Total 42\" in Notes", DragOver{.app = "Notes", .from = "Total 42"}},
      {"drag over field \"Name\" in Mail", DragOver{.app = "Mail", .from = "Name", .field = true}},
      {"drag from text \"Item\" to text \"4.50\" in Sheet",
       DragOver{.app = "Sheet", .from = "Item", .to = "4.50"}},
      {"save picture of the bar to \"my bar.png\"", SaveScreenPicture{SaveScreenPicture::Of::bar, "my bar.png"}},
      {"save picture of the pile to pile.png", SaveScreenPicture{SaveScreenPicture::Of::pile, "pile.png"}},
      // The bar and the pile by pointer, moving, displays and speech.
      {"click bar button", ClickBarButton{}},
      {"pull the bar 120 pt", PullBar{120}},
      {"hover card 2", HoverCard{2}},
      {"click card 2", ClickCard{2}},
      {"click \"Set as Next\" on card 2", ClickCard{2, "Set as Next"}},
      {"click \"Run Again\"", Click{"Run Again"}},
      {"lose the release", LoseRelease{}},
      {"drag card 2 to place 1", DragCard{2, 1}},
      {"scroll the pile 3 places", ScrollPile{3}},
      {"scroll the pile -1 place", ScrollPile{-1}},
      {"scroll \"Tavilune Settings\" 3 lines", ScrollWindow{.window = "Tavilune Settings", .lines = 3}},
      {"scroll \"Tavilune Settings\" -1 line", ScrollWindow{.window = "Tavilune Settings", .lines = -1}},
      {"scroll \"Tavilune Settings\" to \"Forget Form in Shop\"",
       ScrollWindow{.window = "Tavilune Settings", .to = "Forget Form in Shop"}},
      {"lift the bar and move it to 200, 700", LiftBar{200, 700}},
      {"expect bar at -300, 40", ExpectBarAt{-300, 40}},
      {"connect display \"B\" 1920×1080 at 1440,0", ConnectDisplay{"B", 1920, 1080, 1440, 0}},
      {"connect display \"Left\" 1280x800 at -1280, 100", ConnectDisplay{"Left", 1280, 800, -1280, 100}},
      {"disconnect display \"B\"", DisconnectDisplay{"B"}},
      {"restart", Restart{}},
      {"show spoken", ShowSpoken{}},
      {"expect spoken \"Opens the pile\"", ExpectSpoken{"Opens the pile"}},
      {"expect spoken \"Remove\" on card 2", ExpectSpoken{"Remove", 2}},
      {"press spoken \"Set as Next\" on card 2", PressSpoken{"Set as Next", 2}},
      {"find \"ada\"", Find{"ada"}},
      // The remembered-forms file.
      {"show remembered forms", ShowRememberedForms{}},
      {"expect remembered-forms file mode is 0600", ExpectFormsFileMode{0600}},
      {"expect no remembered-forms file", ExpectNoFormsFile{}},
      {"damage the remembered-forms file", DamageFormsFile{}},
      {"find \"\"", Find{""}},
  };
  // The entries don't depend on one another: each line is parsed afresh, so their order in the
  // table has no effect and a repeated entry does no harm.
  for (const Case& c : cases) {
    // Adds the scenario line to any failure reported until the end of this pass, including those
    // raised inside actionOf. Without it a mismatch would point at the loop and not say which
    // entry failed.
    SCOPED_TRACE(c.line);
    // A non-fatal check, so one run reports every entry that is wrong and not just the first.
    EXPECT_EQ(actionOf(c.line), c.action);
  }
}

// Holds the wording of errors fixed, letter by letter, together with the line they name. Changing
// a message in the parser or the tokenizer means changing its entry here. The cases also mark the
// limits of numbers: cards, places and lines count from 1, table columns run from 1 to 20, repeats
// from 1 to 1000 and a pull from 1 to 2000 points. Scrolling refuses 0, though the table above
// shows that it takes -1.
TEST(Scenario, ErrorsNameTheirLineWhatWasExpectedAndWhatWasFound) {
  struct Case {
    // May span several lines, as this test reads whole scenarios; newlines in the text are what
    // move the expected line number.
    std::string_view text;
    // The line number comes first, counted from 1, then the full message.
    ParseError error;
  };
  // The beginning shared by the cases whose first word is no known step; each adds what was found.
  // The comparison is exact, so a new step word must be added here in the same place and order as
  // in the parser's message. A bare word is reported in quotes, as "dance", while a quoted one is
  // reported as the text "dance", which tells the writer that the quotes were the trouble.
  const std::string steps =
      "expected a step (launch, quit, first launch, second launch, on macOS, paste access, activate, in, focus, "
      "press, hold, release, repeat, type, wait, expect, set, exclude, grant, revoke, clipboard, show, open, "
      "click, close, switch, secure, save, dismiss, unseen, drag, find, pull, hover, lose, scroll, lift, "
      "connect, disconnect, restart, answer, move, choose, point), found ";
  const Case cases[] = {
      {"launch Notes\n\ndance", {3, steps + "\"dance\""}},
      {"\"dance\"", {1, steps + "the text \"dance\""}},
      {"\vdance", {1, steps + "\"dance\""}},
      {"# only a comment\n  in Notes copy \"open",
       {2, "expected a closing quote, found the end of the line"}},
      {"type \"a\\qb\"",
       {1, "expected an escape \\n, \\t, \\\\, \\\" or \\u{1F600}, found \"\\q\""}},
      {"type \"\\u{110000}\"", {1, "expected a Unicode character, found \"\\u{110000}\""}},
      {"type \"\\u{zz}\"",
       {1, "expected \\u{…} with 1 to 6 hexadecimal digits, found \"\\u{zz}\""}},
      {"type \"\\u12\"", {1, "expected \\u{…} with 1 to 6 hexadecimal digits, found \"\\u12\"\""}},
      {"press ⌘", {1, "expected a key after the modifiers, found none"}},
      {"open the door", {1, "expected the health check or the settings, found \"door\""}},
      {"open the settings on Colours", {1, "expected a pane (General, Privacy, Shortcuts), found \"Colours\""}},
      {"in \"Tavilune Settings\" press", {1, "expected a key such as ⌘V or Tab, found the end of the line"}},
      {"expect \"Tavilune Settings\" frame is 1, 2, 3",
       {1, "expected four whole numbers: x, y, width, height, found the end of the line"}},
      {"click Run", {1, "expected the bar, outside or a control's label in quotes, found \"Run\""}},
      {"click the car", {1, "expected the bar, outside or a control's label in quotes, found \"car\""}},
      {"click outside now", {1, "expected the end of the line, found \"now\""}},
      {"expect \"Health Check\" shows Keys", {1, "expected a text in quotes, found \"Keys\""}},
      {"save picture of \"Health Check\"", {1, "expected to, found the end of the line"}},
      {"press ⌘Hyper", {1, "expected a key such as V, Tab, Return or F5, found \"Hyper\""}},
      {"wait 3 hours", {1, "expected ms or s, found \"hours\""}},
      {"wait soon ms", {1, "expected a number of milliseconds or seconds, found \"soon\""}},
      {"wait", {1, "expected a duration such as 300 ms or 2 s, found the end of the line"}},
      {"wait until flow is on at most 2 hours", {1, "expected ms or s, found \"hours\""}},
      {"wait until dawn",
       {1,
        "expected an expectation: field, clipboard, flow, waiting, next, journal, front, opened, alert, "
        "preference, bar, pile, mark or no bar line, found \"dawn\""}},
      {"on macOS soon", {1, "expected a major version of macOS, found \"soon\""}},
      {"paste access sometimes", {1, "expected default, asks, allowed or denied, found \"sometimes\""}},
      {"click line 0", {1, "expected a line's number from 1, found \"0\""}},
      {"focus \"Name\" Tavilune", {1, "expected in, found \"Tavilune\""}},
      {"expect preference \"k\" is", {1, "expected a value, found the end of the line"}},
      {"launch\n", {1, "expected an application's name, found the end of the line"}},
      {"launch Mail with fields Name", {1, "expected field names in quotes, found \"Name\""}},
      {"launch Sheet with table of 0 columns \"a\"", {1, "expected of a number of columns, 1 to 20, found \"0\""}},
      {"launch Notes with text", {1, "expected texts in quotes, found the end of the line"}},
      {"answer the Screen Recording prompt with maybe", {1, "expected allow or deny, found \"maybe\""}},
      {"launch Tavilune now", {1, "expected the end of the line, found \"now\""}},
      {"show pile", {1, "expected journal or fields, found \"pile\""}},
      {"expect field Name is \"x\"", {1, "expected a field's name in quotes, found \"Name\""}},
      {"expect flow is maybe", {1, "expected on or off, found \"maybe\""}},
      {"expect waiting is some", {1, "expected a number of copies, found \"some\""}},
      {"expect journal has \"x\" fast", {1, "expected a field as name=value, found \"fast\""}},
      {"in Notes copy glossy \"x\"",
       {1,
        "expected a text in quotes, or concealed, transient, rich, link, files or image, found "
        "\"glossy\""}},
      {"in Notes copy image big", {1, "expected a size such as 640×480, found \"big\""}},
      {"in Notes copy \"x\" never", {1, "expected answering, found the end of the line"}},
      {"in Notes write \"x\" now", {1, "expected during the next paste, found \"now\""}},
      {"repeat ⌘V often", {1, "expected a number of times, 1 to 1000, found \"often\""}},
      {"hold ⌘V ⌘C", {1, "expected the end of the line, found \"⌘C\""}},
      {"grant Camera", {1, "expected Accessibility, Input Monitoring or Screen Recording, found \"Camera\""}},
      {"clipboard melts", {1, "expected refuses writes or takes writes, found \"melts\""}},
      {"set maxItems to many", {1, "expected a whole number, found \"many\""}},
      {"set dropOldest to maybe", {1, "expected on or off, found \"maybe\""}},
      {"set tabAfterPaste to 3", {1, "expected on or off, found \"3\""}},
      {"set maxItems 3", {1, "expected to, found \"3\""}},
      {"drag card 0 to Mail field \"Name\"", {1, "expected a card's number from 1, found \"0\""}},
      {"drag card 1 to Mail \"Name\"", {1, "expected field, found the text \"Name\""}},
      {"drag card 1 to Mail field Name", {1, "expected a field's name in quotes, found \"Name\""}},
      {"drag \"x\" from Notes to place 2", {1, "expected for, found the end of the line"}},
      {"drag \"x\" from Notes to the bar for 1 s", {1, "expected to place, found \"the\""}},
      {"drag \"x\" from Notes to place two for 1 s", {1, "expected a place's number from 1, found \"two\""}},
      {"drag the bar", {1, "expected card and its number, or a text in quotes, found \"the\""}},
      {"launch Notes\nsave picture of the dock to d.png", {2, "expected screen, bar or pile, found \"dock\""}},
      {"save picture of the screen", {1, "expected to, found the end of the line"}},
      {"save picture of the pile to", {1, "expected a file's name, found the end of the line"}},
      {"save picture of the bar to b.png now", {1, "expected the end of the line, found \"now\""}},
      {"click card 0", {1, "expected a card's number from 1, found \"0\""}},
      {"click \"Remove\" on place 2", {1, "expected card, found \"place\""}},
      {"click bar", {1, "expected button, found the end of the line"}},
      {"pull the bar 120", {1, "expected pt, found the end of the line"}},
      {"pull the bar 0 pt", {1, "expected a distance in points, 1 to 2000, found \"0\""}},
      {"hover place 2", {1, "expected card, found \"place\""}},
      {"lose the press", {1, "expected the release, found \"press\""}},
      {"drag card 2 to place 0", {1, "expected a place's number from 1, found \"0\""}},
      {"scroll the pile 0 places", {1, "expected a number of places, not 0, found \"0\""}},
      {"scroll the pile 3", {1, "expected places, found the end of the line"}},
      {"scroll \"Tavilune Settings\" 0 lines",
       {1, "expected a number of lines, not 0, or to a control's label, found \"0\""}},
      {"scroll \"Tavilune Settings\" 3", {1, "expected lines, found the end of the line"}},
      {"scroll \"Tavilune Settings\" to Forget", {1, "expected a control's label in quotes, found \"Forget\""}},
      {"scroll pile", {1, "expected the pile or a window's title in quotes, found \"pile\""}},
      {"lift the bar and move it to 200", {1, "expected the bar's top-left corner: x, y, found the end of the line"}},
      {"lift the bar to 200, 700", {1, "expected the bar and move it to x, y, found \"to\""}},
      {"connect display \"B\" big at 0, 0", {1, "expected a size such as 1920×1080, found \"big\""}},
      {"connect display \"B\" 0×1080 at 0, 0", {1, "expected a size such as 1920×1080, found \"0×1080\""}},
      {"connect display \"B\" 1920×1080", {1, "expected at, found the end of the line"}},
      {"disconnect display B", {1, "expected a display's name in quotes, found \"B\""}},
      {"restart now", {1, "expected the end of the line, found \"now\""}},
      {"expect spoken Remove", {1, "expected a text in quotes, found \"Remove\""}},
      {"press spoken \"Remove\" on card", {1, "expected a card's number from 1, found the end of the line"}},
      {"show spoken aloud", {1, "expected the end of the line, found \"aloud\""}},
      {"find ada", {1, "expected a text in quotes, found \"ada\""}},
      {"find \"ada\" now", {1, "expected the end of the line, found \"now\""}},
  };
  // Unlike the first test, this loop can stop early, since its first check is fatal.
  for (const Case& c : cases) {
    // Names the scenario text in a failure, which is needed here because many entries expect
    // nearly the same message.
    SCOPED_TRACE(c.text);
    // Goes through parseScenario and not parseLine, so that the line numbers come from the
    // parser's own counting and not from the caller.
    auto parsed = parseScenario(c.text);
    // Fatal on purpose: if the text parsed without error, the std::get calls below would throw for
    // want of a ParseError. The price is that later entries aren't tried once one text is accepted
    // by mistake.
    ASSERT_TRUE(std::holds_alternative<ParseError>(parsed));
    // Compares line and message together. The message is also streamed, so that the text really
    // returned appears in the failure and can be compared with the entry.
    EXPECT_EQ(std::get<ParseError>(parsed), c.error) << std::get<ParseError>(parsed).message;
  }
  // An unknown setting names the settings there are.
  auto setting = parseScenario("set volume to 11");
  // Guards the std::get below in the same way as in the loop.
  ASSERT_TRUE(std::holds_alternative<ParseError>(setting));
  // A copy, used by the three checks that follow. They look at parts of the message instead of the
  // whole, because the list of settings has a name for every key of the stored record; a full
  // comparison would have to change with each new key.
  const std::string message = std::get<ParseError>(setting).message;
  // The start of the list is fixed: tabAfterPaste, which is a preference of its own, comes before
  // the first key of the record.
  EXPECT_TRUE(message.starts_with("expected a setting (tabAfterPaste, backShortcutKeyCode, "))
      << message;
  // The end shows that the list is closed with a bracket and that the unknown name is quoted back.
  EXPECT_TRUE(message.ends_with("), found \"volume\"")) << message;
  // Looks for one more key wherever it stands in the list, as a sign that the list goes on past
  // its first names. find returns npos when the name is missing.
  EXPECT_NE(message.find("sessionRecoveryEnabled"), std::string::npos);
}

// Checks what a step remembers about where it came from. The text has four lines: a comment, a
// step with a comment behind it, a line holding just a carriage return, and an indented step. Two
// steps must come out, numbered 2 and 4, with their source trimmed. Numbering by steps instead of
// lines would give 1 and 2, and errors would then name the wrong place.
TEST(Scenario, StepsKeepTheirLinesAndSourceWithoutComments) {
  auto parsed = parseScenario("# the main job\nlaunch Notes  # a text editor\n\r\n  press ⌘V\n");
  // Must hold before the next line, where std::get would throw if parsing had given an error.
  ASSERT_TRUE(std::holds_alternative<Scenario>(parsed));
  // A reference into parsed, which therefore has to be a named variable and not a temporary.
  const auto& steps = std::get<Scenario>(parsed).steps;
  // Fatal, because the checks below index the first two steps; with fewer steps they would read
  // past the end of the vector.
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].line, 2);
  // Both the comment and the two spaces before its # are gone.
  EXPECT_EQ(steps[0].source, "launch Notes");
  // The third line is white space alone, as a carriage return counts as such. It gives neither a
  // step nor an error, yet it is counted.
  EXPECT_EQ(steps[1].line, 4);
  // The indentation is dropped from the source, so the same step reads alike however deep it is
  // set in.
  EXPECT_EQ(steps[1].source, "press ⌘V");
  // The way back from a chord to text: the first test shows the key stored as a small v, and
  // written gives it as a capital again. std::get also checks that this step is a Press, since it
  // throws on any other kind.
  EXPECT_EQ(written(std::get<Press>(steps[1].action).chords[0]), "⌘V");
  // An empty scenario is valid and has no steps. Were it an error, std::get would throw and fail
  // the test.
  EXPECT_TRUE(std::get<Scenario>(parseScenario("")).steps.empty());
}

}  // namespace
}  // namespace tavilune::app::scenario

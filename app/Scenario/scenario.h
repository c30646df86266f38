// A scenario: the steps a person takes on the simulated desktop, one per line
// of a small readable language, read into values. docs/scenarios.md describes
// every step with an example, and the errors.
//
//   launch Mail with fields "Name", "Email"
//   in Notes copy "Ada Lovelace"
//   press ⌘V
//   expect field "Name" in Mail is "Ada Lovelace"
//   wait until waiting is 0 at most 2 s
//
// "#" starts a comment outside quotes; quoted text takes \n, \t, \\, \" and \u{1F600}.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tavilune::app::scenario {

struct Launch {
  // What its window shows beside fields: texts in lines (published to
  // accessibility at once, or only once asked), a table's cells row by row,
  // texts drawn as a picture that accessibility never sees, or a form of
  // labelled fields.
  enum class Shows : uint8_t { fields, texts, textsWhenAsked, table, pictureTexts, form };
  // One row of a form: its label and what kind of control stands beside it.
  struct FormRow {
    enum class Kind : uint8_t { text, secure, area, search, combo, box, menu };
    Kind kind = Kind::text;
    std::string name;
    friend bool operator==(const FormRow&, const FormRow&) = default;
  };
  std::string app;
  std::vector<std::string> fields{};
  Shows shows = Shows::fields;
  std::vector<std::string> texts{};
  int columns = 0;
  bool dark = false;
  std::vector<FormRow> form{};
  friend bool operator==(const Launch&, const Launch&) = default;
};
struct Activate {
  std::string app;
  friend bool operator==(const Activate&, const Activate&) = default;
};
// The application comes to the front and copies there: plain text by default,
// or text marked concealed or transient, rich text, a link with its page's
// title, files, or an image. Its data may come only when asked for: after a
// while, or never.
struct Copy {
  enum class Kind : uint8_t { plain, concealed, transient, rich, link, files, image };
  std::string app;
  // The text; a link's address; the files' paths, one per line.
  std::string text;
  Kind kind = Kind::plain;
  std::optional<std::string> title{};
  int32_t width = 0, height = 0;  // an image's
  std::optional<std::chrono::milliseconds> slowly{};
  bool neverAnswering = false;
  friend bool operator==(const Copy&, const Copy&) = default;
};
// Another application writes the text while Tavilune's next paste writes.
struct WriteDuringPaste {
  std::string app;
  std::string text;
  friend bool operator==(const WriteDuringPaste&, const WriteDuringPaste&) = default;
};
struct Focus {
  std::string app;
  std::string field;
  friend bool operator==(const Focus&, const Focus&) = default;
};
// One key with the modifiers held for it (the platform's event flag bits).
struct Chord {
  uint64_t modifiers = 0;
  // A special key's name ("Tab", "↩", "F5", …) or the one character the key types.
  std::string key;
  friend bool operator==(const Chord&, const Chord&) = default;
};
struct Press {
  std::vector<Chord> chords;
  friend bool operator==(const Press&, const Press&) = default;
};
// The chord's key goes down (with its modifiers) and stays down until released.
struct Hold {
  Chord chord;
  friend bool operator==(const Hold&, const Hold&) = default;
};
struct Release {
  Chord chord;
  friend bool operator==(const Release&, const Release&) = default;
};
// The key goes down, the keyboard repeats it `times` times, and it comes up.
struct Repeat {
  Chord chord;
  int times = 0;
  friend bool operator==(const Repeat&, const Repeat&) = default;
};
struct Type {
  std::string text;
  friend bool operator==(const Type&, const Type&) = default;
};
struct Wait {
  std::chrono::milliseconds duration{};
  friend bool operator==(const Wait&, const Wait&) = default;
};
struct ExpectField {
  // None: the application in front.
  std::optional<std::string> app;
  std::string field;
  std::string text;
  friend bool operator==(const ExpectField&, const ExpectField&) = default;
};
struct ExpectClipboard {
  std::string text;
  friend bool operator==(const ExpectClipboard&, const ExpectClipboard&) = default;
};
struct ExpectFlow {
  bool on = false;
  friend bool operator==(const ExpectFlow&, const ExpectFlow&) = default;
};
struct ExpectWaiting {
  int64_t count = 0;
  // Also the waiting copies' texts, in Flow order.
  std::optional<std::vector<std::string>> texts{};
  friend bool operator==(const ExpectWaiting&, const ExpectWaiting&) = default;
};
// The text of the copy the next paste delivers.
struct ExpectNext {
  std::string text;
  friend bool operator==(const ExpectNext&, const ExpectNext&) = default;
};
// An event in the journal with at least these fields.
struct ExpectJournal {
  std::string event;
  std::vector<std::pair<std::string, std::string>> fields{};
  friend bool operator==(const ExpectJournal&, const ExpectJournal&) = default;
};
struct ExpectFront {
  std::string app;
  std::optional<std::string> field{};
  friend bool operator==(const ExpectFront&, const ExpectFront&) = default;
};
// The system was asked to open this address (a System Settings pane, …).
struct ExpectOpened {
  std::string address;
  friend bool operator==(const ExpectOpened&, const ExpectOpened&) = default;
};
// An alert with this message was shown (as a sheet or modal).
struct ExpectAlert {
  std::string message;
  friend bool operator==(const ExpectAlert&, const ExpectAlert&) = default;
};
// A stored preference reads as this text ("true", "false", a number or a text).
struct ExpectPreference {
  std::string key;
  std::string value;
  friend bool operator==(const ExpectPreference&, const ExpectPreference&) = default;
};
// What the bar shows: its primary line, its reason line, its count, the look
// of its key cap, whether it shows at all, and the question it asks.
struct ExpectBar {
  enum class What { shows, says, count, key, hidden, asks };
  What what = What::shows;
  // The text expected; for `key`, the look ("armed", "ready", "hollow", "pressed").
  std::string text{};
  friend bool operator==(const ExpectBar&, const ExpectBar&) = default;
};
struct ExpectPile {
  bool open = false;
  friend bool operator==(const ExpectPile&, const ExpectPile&) = default;
};
// A stored setting by its name, or "tabAfterPaste"; the value as written
// (a list setting takes several, separated by commas).
struct Set {
  std::string key;
  std::vector<std::string> values;
  friend bool operator==(const Set&, const Set&) = default;
};
struct Exclude {
  std::string app;
  friend bool operator==(const Exclude&, const Exclude&) = default;
};
// Tavilune quits, launches again on the same home, or is launched a second
// time while it runs (that launch hands over and ends).
struct Quit {
  friend bool operator==(const Quit&, const Quit&) = default;
};
struct LaunchTavilune {
  friend bool operator==(const LaunchTavilune&, const LaunchTavilune&) = default;
};
// Tavilune launches as for the first time: the first-launch guide was never
// seen. Only as the first step; every other scenario starts with the guide seen.
struct FirstLaunch {
  friend bool operator==(const FirstLaunch&, const FirstLaunch&) = default;
};
// The Mac runs this major version of macOS.
struct OnMacOS {
  int major = 0;
  friend bool operator==(const OnMacOS&, const OnMacOS&) = default;
};
// How the system answers applications reading the pasteboard (the values
// the system reports: default, asks, allowed, denied).
struct PasteAccess {
  int64_t behaviour = 0;
  friend bool operator==(const PasteAccess&, const PasteAccess&) = default;
};
struct SecondLaunch {
  friend bool operator==(const SecondLaunch&, const SecondLaunch&) = default;
};
struct Permission {
  enum Which : uint8_t { accessibility, inputMonitoring, screenRecording };
  Which which = accessibility;
  bool granted = true;
  friend bool operator==(const Permission&, const Permission&) = default;
};
// The clipboard refuses Tavilune's writes until it takes them again.
struct ClipboardWrites {
  bool refused = true;
  friend bool operator==(const ClipboardWrites&, const ClipboardWrites&) = default;
};
struct Show {
  enum What : uint8_t { journal, fields };
  What what = journal;
  friend bool operator==(const Show&, const Show&) = default;
};

// What Settings › General's health-check button does.
struct OpenHealthCheck {
  friend bool operator==(const OpenHealthCheck&, const OpenHealthCheck&) = default;
};
// A control of Tavilune's key window, by what a screen reader calls it.
struct Click {
  std::string label;
  friend bool operator==(const Click&, const Click&) = default;
};
// A sample line of the guide's try-it page, counted from 1.
struct ClickLine {
  int line = 1;
  friend bool operator==(const ClickLine&, const ClickLine&) = default;
};
// The wheel turned over a window's scrolling area as a notched wheel
// does: `lines` notches (more than 0 towards the content's end), or notch by
// notch until the control labelled `to` lies in view.
struct ScrollWindow {
  std::string window;
  int64_t lines = 0;
  std::optional<std::string> to{};
  friend bool operator==(const ScrollWindow&, const ScrollWindow&) = default;
};
// The person clicks the window's close button.
struct Close {
  std::string window;
  friend bool operator==(const Close&, const Close&) = default;
};
// The window's content names the text (in a label or a value), whole or in part.
struct ExpectWindowShows {
  std::string window;
  std::string text;
  friend bool operator==(const ExpectWindowShows&, const ExpectWindowShows&) = default;
};
// Another application holds the chord as a global hot key.
struct HoldElsewhere {
  Chord chord;
  std::string app;
  friend bool operator==(const HoldElsewhere&, const HoldElsewhere&) = default;
};
// The system switches the key tap off, as after a timeout.
struct SwitchOffTap {
  friend bool operator==(const SwitchOffTap&, const SwitchOffTap&) = default;
};
// The application turns secure keyboard input on.
struct SecureInputBy {
  std::string app;
  friend bool operator==(const SecureInputBy&, const SecureInputBy&) = default;
};
// Secure keyboard input is turned off again.
struct ReleaseSecureInput {
  friend bool operator==(const ReleaseSecureInput&, const ReleaseSecureInput&) = default;
};
// The person answers the system's Screen Recording prompt.
struct AnswerScreenRecording {
  bool allow = true;
  friend bool operator==(const AnswerScreenRecording&, const AnswerScreenRecording&) = default;
};
// The window's content drawn at 2× into a PNG file.
struct SavePicture {
  std::string window;
  std::string file;
  friend bool operator==(const SavePicture&, const SavePicture&) = default;
};

// What the More menu's Settings… and ⌘, do, on a pane when one is named.
struct OpenSettings {
  std::optional<std::string> pane{};
  friend bool operator==(const OpenSettings&, const OpenSettings&) = default;
};
// Keys pressed in Tavilune's window while it has the keyboard: its focused
// view first, then the main menu's key equivalents.
struct PressIn {
  std::string window;
  std::vector<Chord> chords;
  friend bool operator==(const PressIn&, const PressIn&) = default;
};
// Tavilune shows its windows where a screen recording does not see them, so
// they come forward without the keyboard. Only before every other step.
struct UnseenWindows {
  friend bool operator==(const UnseenWindows&, const UnseenWindows&) = default;
};
// The window's frame on the screen: its top-left corner (y down from the top
// of the main display) and its size, in points.
struct ExpectWindowFrame {
  std::string window;
  double x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const ExpectWindowFrame&, const ExpectWindowFrame&) = default;
};

// The person clicks the bar, or somewhere in another application.
struct ClickBar {
  bool outside = false;
  friend bool operator==(const ClickBar&, const ClickBar&) = default;
};
// The person sends the bar's question away unanswered.
struct DismissBar {
  friend bool operator==(const DismissBar&, const DismissBar&) = default;
};

// Drags: a card of the open pile carried out onto a field of another
// application, which takes the drop; and another application's text dragged
// over the bar, held there, then dropped on a place of the open pile.
struct DragCardOut {
  // From 1, nearest the bar.
  int card = 0;
  std::string app;
  std::string field;
  friend bool operator==(const DragCardOut&, const DragCardOut&) = default;
};
struct DragIn {
  std::string text;
  std::string app;
  int place = 0;
  std::chrono::milliseconds held{};
  friend bool operator==(const DragIn&, const DragIn&) = default;
};
// A picture of the simulated screen with Tavilune's windows on it, drawn at
// 2× into a PNG file: the whole display the bar is on, or the part of it
// round the bar, or round the open pile.
// The system's default writing direction.
struct WritingDirection {
  bool rightToLeft = false;
  friend bool operator==(const WritingDirection&, const WritingDirection&) = default;
};
// A rectangle drawn over another application's window: a few points around
// one text or field, or from just outside one text's corner farthest from
// the other to just outside the other's farthest corner.
struct DragOver {
  std::string app;
  std::string from;
  std::optional<std::string> to{};
  bool field = false;  // `from` names a field, not a drawn text
  friend bool operator==(const DragOver&, const DragOver&) = default;
};
struct SaveScreenPicture {
  enum class Of : uint8_t { screen, bar, pile };
  Of of = Of::screen;
  std::string file;
  friend bool operator==(const SaveScreenPicture&, const SaveScreenPicture&) = default;
};
// The person's pointer on the bar and the open pile, the bar moved, displays
// and restarts, and what a screen reader is given. Cards are counted by the
// number they show, places from 1 nearest the bar.
struct ClickBarButton {
  friend bool operator==(const ClickBarButton&, const ClickBarButton&) = default;
};
// Pressed on the bar and dragged towards the side the pile opens to, then released.
struct PullBar {
  int64_t points = 0;
  friend bool operator==(const PullBar&, const PullBar&) = default;
};
struct HoverCard {
  int64_t card = 0;
  friend bool operator==(const HoverCard&, const HoverCard&) = default;
};
// A click on the card, or on the button of the card so labelled.
struct ClickCard {
  int64_t card = 0;
  std::optional<std::string> button{};
  friend bool operator==(const ClickCard&, const ClickCard&) = default;
};
// Pressed on the bar; the button comes up where no window of ours hears it.
struct LoseRelease {
  friend bool operator==(const LoseRelease&, const LoseRelease&) = default;
};
struct DragCard {
  int64_t card = 0;
  int64_t place = 0;
  friend bool operator==(const DragCard&, const DragCard&) = default;
};
// Wheel notches over the pile: away from the bar, or back towards it when negative.
struct ScrollPile {
  int64_t places = 0;
  friend bool operator==(const ScrollPile&, const ScrollPile&) = default;
};
// Held still until it lifts, then carried so its top-left corner is at x, y
// (y down from the top of the main display), and dropped.
struct LiftBar {
  int64_t x = 0, y = 0;
  friend bool operator==(const LiftBar&, const LiftBar&) = default;
};
// A display by its name; its top-left corner as for window frames.
struct ConnectDisplay {
  std::string name;
  int64_t width = 0, height = 0, x = 0, y = 0;
  friend bool operator==(const ConnectDisplay&, const ConnectDisplay&) = default;
};
struct DisconnectDisplay {
  std::string name;
  friend bool operator==(const DisconnectDisplay&, const DisconnectDisplay&) = default;
};
// Tavilune quits and launches again on the same home.
struct Restart {
  friend bool operator==(const Restart&, const Restart&) = default;
};
// The bar's top-left corner, y down from the top of the main display.
struct ExpectBarAt {
  int64_t x = 0, y = 0;
  friend bool operator==(const ExpectBarAt&, const ExpectBarAt&) = default;
};
struct ShowSpoken {
  friend bool operator==(const ShowSpoken&, const ShowSpoken&) = default;
};
// An element of the bar or pile (card `card`'s, when given) says the text in
// its label, value or hint, or names it among its actions.
struct ExpectSpoken {
  std::string text;
  std::optional<int64_t> card{};
  friend bool operator==(const ExpectSpoken&, const ExpectSpoken&) = default;
};
// Card `card`'s named action, or else the element labelled `name` pressed.
struct PressSpoken {
  std::string name;
  std::optional<int64_t> card{};
  friend bool operator==(const PressSpoken&, const PressSpoken&) = default;
};
// Finding in the open pile.
// The person opens the pile's find field, as the find button of the open
// pile does (a closed pile opens for finding, as the show-the-Flow shortcut
// opens it), and types the text there through the keyboard.
struct Find {
  std::string text;
  friend bool operator==(const Find&, const Find&) = default;
};

// The remembered forms as their file holds them: names, applications,
// fields with kinds and shapes, and the file's mode, or that there is none.
struct ShowRememberedForms {
  friend bool operator==(const ShowRememberedForms&, const ShowRememberedForms&) = default;
};
// The remembered-forms file's permission bits.
struct ExpectFormsFileMode {
  unsigned mode = 0;
  friend bool operator==(const ExpectFormsFileMode&, const ExpectFormsFileMode&) = default;
};
struct ExpectNoFormsFile {
  friend bool operator==(const ExpectNoFormsFile&, const ExpectNoFormsFile&) = default;
};
// The remembered-forms file is overwritten with bytes that do not read.
struct DamageFormsFile {
  friend bool operator==(const DamageFormsFile&, const DamageFormsFile&) = default;
};

// What the More menu's Paste What Fits does: the one waiting copy that fits
// the focused field of the application in front goes into it.
struct ChoosePasteWhatFits {
  friend bool operator==(const ChoosePasteWhatFits&, const ChoosePasteWhatFits&) = default;
};

// Destination Mode: another application's form, how it answers, its window,
// the person's pointer over it and the marks drawn on its fields.
struct FormBehaviour {
  // `slowApp`: every answer of the application, not of one field, takes `delay`.
  enum class What : uint8_t {
    publishWhenAsked,
    publishEnhanced,
    slow,
    slowApp,
    readsTimeOut,
    failSubrole,
    stripNewline
  };
  std::string app;
  What what = What::publishWhenAsked;
  // The field it is about, for those that name one.
  std::string field{};
  std::chrono::milliseconds delay{};
  friend bool operator==(const FormBehaviour&, const FormBehaviour&) = default;
};
// The application's front window moved by an offset or to a top-left corner
// (y down from the top of the main display), or closed.
struct MoveFormWindow {
  std::string app;
  bool by = false;
  int64_t x = 0, y = 0;
  friend bool operator==(const MoveFormWindow&, const MoveFormWindow&) = default;
};
struct CloseFormWindow {
  std::string app;
  friend bool operator==(const CloseFormWindow&, const CloseFormWindow&) = default;
};
// A row of the More menu, by its title.
struct ChooseInMore {
  std::string row;
  friend bool operator==(const ChooseInMore&, const ChooseInMore&) = default;
};
// Where the pointer goes: the middle of an application's field, or a point
// (y down from the top of the main display).
struct Spot {
  std::optional<std::string> field{};
  int64_t x = 0, y = 0;
  friend bool operator==(const Spot&, const Spot&) = default;
};
// The person's pointer over the screen: pressed, carried and let go, a
// click, or resting at a place.
struct PointerOnScreen {
  enum class Does : uint8_t { drag, click, point };
  Does does = Does::click;
  Spot at{};
  // Where a drag lets go.
  Spot to{};
  // The application the fields named are in.
  std::optional<std::string> app{};
  friend bool operator==(const PointerOnScreen&, const PointerOnScreen&) = default;
};
// A click on the bar's button, which must be the one so labelled.
struct ClickOnBar {
  std::string button;
  friend bool operator==(const ClickOnBar&, const ClickOnBar&) = default;
};
struct ShowMarks {
  friend bool operator==(const ShowMarks&, const ShowMarks&) = default;
};
// The mark drawn on the application's field: its tag's word, or the
// sentence a screen reader speaks of it.
struct ExpectMark {
  enum class What : uint8_t { is, says };
  std::string field;
  What what = What::is;
  std::string text{};
  friend bool operator==(const ExpectMark&, const ExpectMark&) = default;
};
// The bar says no feature's line: none of Destination Mode's or the remembered
// forms', and no work line.
struct ExpectNoBarLine {
  friend bool operator==(const ExpectNoBarLine&, const ExpectNoBarLine&) = default;
};
struct SwitchVoiceOver {
  bool on = true;
  friend bool operator==(const SwitchVoiceOver&, const SwitchVoiceOver&) = default;
};

// Every step that checks what the person sees, now or waited for.
using Expectation = std::variant<ExpectField, ExpectClipboard, ExpectFlow, ExpectWaiting,
                                 ExpectNext, ExpectJournal, ExpectFront, ExpectOpened, ExpectAlert,
                                 ExpectPreference, ExpectBar, ExpectPile, ExpectWindowShows,
                                 ExpectWindowFrame, ExpectBarAt, ExpectSpoken, ExpectFormsFileMode,
                                 ExpectNoFormsFile, ExpectMark, ExpectNoBarLine>;

// Time passes until the expectation holds; the step fails at the limit.
struct WaitUntil {
  Expectation expectation;
  std::chrono::milliseconds limit = std::chrono::seconds(5);
  friend bool operator==(const WaitUntil&, const WaitUntil&) = default;
};

// The alert open on a window (else the next one) is answered with this button.
struct AnswerAlert {
  std::string button;
  friend bool operator==(const AnswerAlert&, const AnswerAlert&) = default;
};

// The steps of Fill Forward's world: a spreadsheet of rows and columns, a
// click into one of its cells, its cells checked or shown, a field that
// keeps the focus on Tab, the system refusing event monitors, and a click on
// the chooser in the pile.
struct SheetStep {
  struct Launch {
    std::string app;
    int rows = 0;
    int columns = 0;
    friend bool operator==(const Launch&, const Launch&) = default;
  };
  struct ClickCell {
    std::string cell;
    std::string app;
    friend bool operator==(const ClickCell&, const ClickCell&) = default;
  };
  struct ExpectCell {
    std::string cell;
    std::string app;
    std::string text;
    friend bool operator==(const ExpectCell&, const ExpectCell&) = default;
  };
  struct ShowCells {
    std::string app;
    friend bool operator==(const ShowCells&, const ShowCells&) = default;
  };
  struct TabStays {
    std::string app;
    std::string field;
    friend bool operator==(const TabStays&, const TabStays&) = default;
  };
  struct RefuseMonitors {
    friend bool operator==(const RefuseMonitors&, const RefuseMonitors&) = default;
  };
  // A click on a control of the Fill Forward chooser in the open pile: a
  // direction by its title, or the stepper's "−" and "+".
  struct ClickInPile {
    std::string label;
    friend bool operator==(const ClickInPile&, const ClickInPile&) = default;
  };
  std::variant<Launch, ClickCell, ExpectCell, ShowCells, TabStays, RefuseMonitors, ClickInPile> value;
  friend bool operator==(const SheetStep&, const SheetStep&) = default;
};

using Action =
    std::variant<Launch, Activate, Copy, Focus, Press, Type, Wait, ExpectField, ExpectClipboard,
                 Show, Hold, Release, Repeat, ExpectFlow, ExpectWaiting, ExpectNext, ExpectJournal,
                 ExpectFront, Set, Exclude, Quit, LaunchTavilune, SecondLaunch,
                 Permission, ClipboardWrites, WriteDuringPaste, OpenHealthCheck, Click, Close,
                 ExpectWindowShows, HoldElsewhere, SwitchOffTap, SecureInputBy, SavePicture,
                 ExpectOpened, ExpectAlert, ExpectPreference, FirstLaunch, OnMacOS,
                 ExpectBar, ExpectPile, DismissBar, OpenSettings, PressIn, UnseenWindows,
                 ExpectWindowFrame, PasteAccess, ClickLine, ClickBar,
                 DragCardOut, DragIn,
                 SaveScreenPicture,
                 ClickBarButton, PullBar, HoverCard, ClickCard, LoseRelease, DragCard, ScrollPile,
                 LiftBar, ConnectDisplay, DisconnectDisplay, Restart, ShowSpoken, ExpectSpoken,
                 PressSpoken, ExpectBarAt, Find, ShowRememberedForms, ExpectFormsFileMode,
                 ExpectNoFormsFile, DamageFormsFile, ReleaseSecureInput, AnswerScreenRecording,
                 ChoosePasteWhatFits, WritingDirection, DragOver, FormBehaviour, MoveFormWindow,
                 CloseFormWindow, ChooseInMore, PointerOnScreen, ClickOnBar, ShowMarks, ExpectMark,
                 ExpectNoBarLine, SwitchVoiceOver, WaitUntil,
                 AnswerAlert, SheetStep, ScrollWindow>;

// The expectation an action checks, if it is one.
std::optional<Expectation> expectationOf(const Action& action);

struct Step {
  int line = 0;
  // The line as written, without its comment.
  std::string source;
  Action action;
  friend bool operator==(const Step&, const Step&) = default;
};

struct Scenario {
  std::vector<Step> steps;
};

struct ParseError {
  int line = 0;
  std::string message;
  friend bool operator==(const ParseError&, const ParseError&) = default;
};

// One line; none for a blank or comment-only line. `line` numbers the step.
std::variant<std::optional<Step>, ParseError> parseLine(std::string_view text, int line);
// Every line; the first line that cannot be read stops the reading.
std::variant<Scenario, ParseError> parseScenario(std::string_view text);

// The chord as written: modifier glyphs ⌃ ⌥ ⇧ ⌘ in that order, then the key.
std::string written(const Chord& chord);

}  // namespace tavilune::app::scenario

// Reading scenario lines into steps, with the line named in every error.
#include "app/Scenario/scenario.h"

#include <array>
#include <cctype>
#include <charconv>
#include <type_traits>
#include <utility>

#include "app/Scenario/scenario_line.h"
#include "app/Scenario/scenario_settings.h"
#include "app/Services/global_shortcut_manager.h"
#include "core/item/unicode_text.h"
#include "platform/events.h"

namespace tavilune::app::scenario {
namespace {

// Shared by parseChord, parseKeys and written. Reading accepts the glyphs in whatever order they
// come, but written() walks this table, so the order here is the order a chord is shown in.
constexpr std::array<std::pair<std::string_view, uint64_t>, 4> modifierGlyphs = {{
    {"⌃", platform::EventFlags::control},
    {"⌥", platform::EventFlags::option},
    {"⇧", platform::EventFlags::shift},
    {"⌘", platform::EventFlags::command},
}};

// Words a line may use for keys that have no letter, each with the name stored in Chord::key.
// Matching is exact and case-sensitive, and the table is searched before the single-character rule
// in parseChord.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> keyWords = {{
    {"Tab", "⇥"},
    {"Return", "↩"},
    {"Escape", "⎋"},
    {"Delete", "⌫"},
    {"Left", "←"},
    {"Right", "→"},
    {"Up", "↑"},
    {"Down", "↓"},
    {"Space", "Space"},
}};

// Asks the shortcut manager for the name of each key code from 0 to 127, so a scenario accepts the
// very names the manager gives, with no second list to keep in step.
bool isSpecialKey(std::string_view name) {
  for (int64_t code = 0; code <= 127; ++code) {
    if (GlobalShortcutManager::specialKeyName(code) == name) return true;
  }
  return false;
}

// Peels modifier glyphs off the front, then reads what remains as one key: first a word from
// keyWords, then a special key's name, then a single character. The first match wins, and the key
// is stored in one form so that chords written differently compare equal.
std::variant<Chord, std::string> parseChord(std::string_view text) {
  Chord chord;
  bool more = true;
  // One pass checks the glyphs in table order, so it can miss one that comes later. In "⌘⇧V" the
  // first pass tests ⇧ while ⌘ is still in front and removes only ⌘; the second removes ⇧. The
  // loop ends after a pass that removes nothing.
  while (more) {
    more = false;
    for (const auto& [glyph, flag] : modifierGlyphs) {
      if (text.starts_with(glyph)) {
        chord.modifiers |= flag;
        text.remove_prefix(glyph.size());
        more = true;
      }
    }
  }
  // Modifiers alone are refused here. Holding or releasing one by itself is read in parseKeys
  // before this function is reached.
  if (text.empty()) return expectedFound("a key after the modifiers", "none");
  for (const auto& [word, name] : keyWords) {
    if (text == word) {
      chord.key = std::string(name);
      return chord;
    }
  }
  if (isSpecialKey(text)) {
    chord.key = std::string(text);
    return chord;
  }
  // Counts characters, not bytes, so a letter such as "é", two bytes in UTF-8, still passes as one
  // key.
  if (core::count_characters(text) == 1) {
    // A one-byte key is stored in lower case, so ⌘V and ⌘v give the same chord; a capital alone
    // does not add shift. The cast to unsigned char is needed because tolower is undefined for
    // negative values. Longer characters are kept as written.
    chord.key =
        text.size() == 1
            ? std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(text[0]))))
            : std::string(text);
    return chord;
  }
  return expectedFound("a key such as V, Tab, Return or F5", "\"" + std::string(text) + "\"");
}

// Takes one unquoted token as a chord. The token is used up even when parseChord refuses it, which
// does no harm since callers stop at the error.
std::variant<Chord, std::string> readChord(Line& line) {
  if (line.done() || line.t[line.at].quoted) return line.expected("a key such as ⌘V or Tab");
  return parseChord(line.t[line.at++].text);
}

// Reads the rest of `in APP …` once parseAction has taken the verb. The application comes first
// and is handed to whichever step follows it.
Parsed parseIn(Line& line) {
  const auto app = line.name();
  if (!app) return line.expected("an application's name");
  if (line.word("copy")) return readCopy(line, *app);
  if (line.word("focus")) {
    const auto field = line.text();
    if (!field) return line.expected("a field's name in quotes");
    return finished(line, Focus{*app, *field});
  }
  if (line.word("write")) {
    const auto text = line.text();
    if (!text) return line.expected("a text in quotes");
    // The words are tested left to right and the test stops at the first that does not match, so a
    // line must have all four in this order.
    if (!line.word("during") || !line.word("the") || !line.word("next") || !line.word("paste")) {
      return line.expected("during the next paste");
    }
    return finished(line, WriteDuringPaste{*app, *text});
  }
  return line.expected("copy, focus or write");
}

// A form's rows: a label in quotes for a text field, or a kind's word before it.
std::optional<std::string> readFormRows(Line& line, std::vector<Launch::FormRow>& rows) {
  using Kind = Launch::FormRow::Kind;
  // A plain text field has no word of its own: it is the kind a row keeps when none of these
  // stands before its label.
  static constexpr std::array<std::pair<std::string_view, Kind>, 6> kinds{{{"secure", Kind::secure},
                                                                          {"area", Kind::area},
                                                                          {"search", Kind::search},
                                                                          {"combo", Kind::combo},
                                                                          {"box", Kind::box},
                                                                          {"menu", Kind::menu}}};
  // Stops at `in` without taking it, because a closing `in dark` belongs to parseLaunch and not to
  // the form.
  while (!line.done() && !isWord(line.t, line.at, "in")) {
    Kind kind = Kind::text;
    for (const auto& [word, each] : kinds) {
      if (line.word(word)) kind = each;
    }
    const auto name = line.text();
    if (!name) return line.expected("a field's label in quotes, or secure, area, search, combo, box or menu before it");
    rows.push_back({.kind = kind, .name = *name});
  }
  // Reached with no rows when nothing follows `form`, or when `in` comes straight after it.
  if (rows.empty()) return line.expected("a field's label in quotes");
  return std::nullopt;
}

// Reads the name, then an optional `with …` describing the window, then an optional `in dark`.
// Each kind of content needs at least one entry, and anything left over at the end is an error.
Parsed parseLaunch(Line& line) {
  const auto app = line.name();
  if (!app) return line.expected("an application's name");
  // Unquoted, the name means the program under test and gives LaunchTavilune; in quotes it is an
  // ordinary simulated application of that name. Token 1 is the name, as token 0 is the verb.
  if (*app == "Tavilune" && !line.t[1].quoted) return finished(line, LaunchTavilune{});
  Launch launch{.app = *app};
  // A bare `launch Mail` is complete: the defaults give a window of fields with none listed.
  if (line.done()) return launch;
  if (line.word("with")) {
    using Shows = Launch::Shows;
    // `shows` is left alone here because its default is already fields.
    if (line.word("fields")) {
      while (auto field = line.text()) launch.fields.push_back(*field);
      if (launch.fields.empty()) return line.expected("field names in quotes");
    } else if (line.word("form")) {
      launch.shows = Shows::form;
      if (auto error = readFormRows(line, launch.form)) return *error;
    } else {
      if (line.word("text")) {
        launch.shows = Shows::texts;
      } else if (line.word("picture")) {
        if (!line.word("text")) return line.expected("text");
        launch.shows = Shows::pictureTexts;
      } else if (line.word("table")) {
        launch.shows = Shows::table;
        // The number is only looked at, not taken, so a refused one is still the current token
        // when the error is made. Without `of` or a next token there is no number, and the same
        // error covers that.
        const auto columns = line.word("of") && !line.done() ? wholeNumber(line.t[line.at]) : std::nullopt;
        // The bounds also keep the later cast to int within range.
        if (!columns || *columns < 1 || *columns > 20) return line.expected("of a number of columns, 1 to 20");
        ++line.at;
        if (!line.word("columns") && !line.word("column")) return line.expected("columns");
        launch.columns = static_cast<int>(*columns);
      } else {
        return line.expected("fields, form, text, table or picture text");
      }
      while (auto text = line.text()) launch.texts.push_back(*text);
      if (launch.texts.empty()) return line.expected("texts in quotes");
      // Only plain texts can be published on request. After a table or a picture the word
      // `published` is left where it is and fails the check for the end of the line.
      if (launch.shows == Shows::texts && line.word("published")) {
        if (!line.word("only") || !line.word("when") || !line.word("asked")) return line.expected("only when asked");
        launch.shows = Shows::textsWhenAsked;
      }
    }
  }
  // Outside the `with` block, so `launch Mail in dark` works with no content named.
  if (line.word("in")) {
    if (!line.word("dark")) return line.expected("dark");
    launch.dark = true;
  }
  if (!line.done()) return line.expected("the end of the line");
  return launch;
}

// Declared ahead because parseWait reads its expectation through parseAction, which in turn calls
// parseWait.
Parsed parseAction(const Tokens& t);

// "wait until" takes any expect step's words, up to a last "at most".
Parsed parseWait(Line& line) {
  // The words after `until` are read as an expect step of their own. In `wait until waiting is 0
  // at most 2 s`, `end` becomes 5, the place of `at`; tokens 2 to 4 with `expect` put in front go
  // to parseAction, and reading resumes at 5 for the limit.
  if (line.word("until")) {
    std::size_t end = line.t.size();
    // Later matches overwrite `end`, so the last `at most` opens the limit and earlier ones stay
    // part of the expectation. With no match, `end` remains the end of the line.
    for (std::size_t i = line.at; i + 1 < line.t.size(); ++i) {
      if (isWord(line.t, i, "at") && isWord(line.t, i + 1, "most")) end = i;
    }
    Tokens expecting{Token{.text = "expect"}};
    expecting.insert(expecting.end(), line.t.begin() + static_cast<std::ptrdiff_t>(line.at),
                     line.t.begin() + static_cast<std::ptrdiff_t>(end));
    // Only the added `expect` is there, so nothing stood between `until` and the limit or the end
    // of the line.
    if (expecting.size() == 1) return line.expected("an expectation");
    auto parsed = parseAction(expecting);
    if (auto* error = std::get_if<std::string>(&parsed)) return *error;
    const auto expectation = expectationOf(std::get<Action>(parsed));
    // An action can be read correctly and still not be something to wait for: a SheetStep, for
    // one, is no alternative of Expectation and is refused here.
    if (!expectation) return line.expected("an expectation");
    WaitUntil until{.expectation = *expectation};
    // The inner parse worked on a copy of the tokens, so this line's own place has to be moved
    // past them by hand.
    line.at = end;
    // Without a limit the five seconds set in WaitUntil stand.
    if (line.word("at")) {
      if (!line.word("most")) return line.expected("most");
      auto limit = readDuration(line);
      if (auto* error = std::get_if<std::string>(&limit)) return *error;
      until.limit = std::get<std::chrono::milliseconds>(limit);
    }
    return finished(line, until);
  }
  auto duration = readDuration(line);
  if (auto* error = std::get_if<std::string>(&duration)) return *error;
  return finished(line, Wait{std::get<std::chrono::milliseconds>(duration)});
}

// Handles press, hold, release and repeat. Press takes chords to the end of the line; the others
// take one, with what may follow depending on the verb.
Parsed parseKeys(Line& line, std::string_view verb) {
  if (verb == "press") {
    Press press;
    // The body runs before the test, so a bare `press` gets the error for a missing key instead of
    // an empty list of chords.
    do {
      auto chord = readChord(line);
      if (auto* error = std::get_if<std::string>(&chord)) return *error;
      press.chords.push_back(std::get<Chord>(chord));
    } while (!line.done());
    return press;
  }
  // A modifier alone goes down (or up) by itself: its chord has no key.
  if ((verb == "hold" || verb == "release") && !line.done() && !line.t[line.at].quoted) {
    // The glyphs are peeled from a local view while the line stays where it is. For `hold ⌘V` a
    // "V" remains, this chord is dropped, and readChord below reads the whole token afresh.
    Chord alone;
    std::string_view text = line.t[line.at].text;
    for (bool more = true; more && !text.empty();) {
      more = false;
      for (const auto& [glyph, flag] : modifierGlyphs) {
        if (!text.starts_with(glyph)) continue;
        alone.modifiers |= flag;
        text.remove_prefix(glyph.size());
        more = true;
      }
    }
    // Nothing but modifiers was there, so `hold ⌘` gives the command flag with an empty key. Code
    // that handles Hold and Release must allow for that empty key.
    if (text.empty() && alone.modifiers != 0) {
      ++line.at;
      if (verb == "hold") return finished(line, Hold{alone});
      return finished(line, Release{alone});
    }
  }
  auto chord = readChord(line);
  if (auto* error = std::get_if<std::string>(&chord)) return *error;
  // Tested before the plain hold, which would otherwise find `in APP` left over. A lone modifier
  // has already returned above, so the chord here has a key.
  if (verb == "hold" && line.word("in")) {
    const auto app = line.name();
    if (!app) return line.expected("an application's name");
    return finished(line, HoldElsewhere{std::get<Chord>(chord), *app});
  }
  if (verb == "hold") return finished(line, Hold{std::get<Chord>(chord)});
  if (verb == "release") return finished(line, Release{std::get<Chord>(chord)});
  // Only `repeat` gets this far, the other verbs having returned.
  const auto times = line.done() ? std::nullopt : wholeNumber(line.t[line.at]);
  if (!times || *times == 0 || *times > 1000) return line.expected("a number of times, 1 to 1000");
  ++line.at;
  if (!line.word("times") && !line.word("time")) return line.expected("times");
  return finished(line, Repeat{std::get<Chord>(chord), static_cast<int>(*times)});
}

// Gathers values until none is left and has settingError check them against the key, so a setting
// it refuses stops the reading of the scenario before any step runs.
Parsed parseSet(Line& line) {
  const auto key = line.name();
  if (!key) return line.expected("a setting's name");
  if (!line.word("to")) return line.expected("to");
  Set set{.key = *key, .values = {}};
  while (auto value = line.name()) set.values.push_back(*value);
  if (auto error = settingError(set.key, set.values)) return *error;
  return set;
}

// One reader for `grant` and `revoke`, which differ only in the flag passed in.
Parsed parsePermission(Line& line, bool granted) {
  if (line.word("Accessibility"))
    return finished(line, Permission{Permission::accessibility, granted});
  if (line.word("Input") && line.word("Monitoring")) {
    return finished(line, Permission{Permission::inputMonitoring, granted});
  }
  if (line.word("Screen") && line.word("Recording")) {
    return finished(line, Permission{Permission::screenRecording, granted});
  }
  return line.expected("Accessibility, Input Monitoring or Screen Recording");
}

// The text of the error for a line whose verb no reader takes. Nothing ties it to the readers, so
// a new verb has to be added here by hand.
constexpr std::string_view steps =
    "a step (launch, quit, first launch, second launch, on macOS, paste access, activate, in, focus, "
    "press, hold, release, repeat, type, wait, expect, set, exclude, grant, revoke, clipboard, show, "
    "open, click, close, switch, secure, save, dismiss, unseen, drag, find, pull, hover, lose, scroll, "
    "lift, connect, disconnect, restart, answer, move, choose, point)";

// The steps on Tavilune's windows and on what the health check reads.
std::optional<Parsed> parseWindowStep(Line& line, std::string_view verb) {
  // None means the line belongs to another reader, while an error inside the result means the verb
  // was recognised but its words were wrong. parseAction goes on only in the first case.
  if (verb == "open") {
    if (!line.word("the")) return line.expected("the health check or the settings");
    if (line.word("settings")) {
      // With no pane named, OpenSettings keeps an empty `pane`.
      if (line.done()) return finished(line, OpenSettings{});
      if (!line.word("on")) return line.expected("on");
      for (const char* pane : {"General", "Privacy", "Shortcuts"})
        if (line.word(pane)) return finished(line, OpenSettings{pane});
      return line.expected("a pane (General, Privacy, Shortcuts)");
    }
    if (!line.word("health") || !line.word("check")) return line.expected("the health check or the settings");
    return finished(line, OpenHealthCheck{});
  }
  if (verb == "unseen") {
    if (!line.word("windows")) return line.expected("windows");
    return finished(line, UnseenWindows{});
  }
  // The three forms of click are tried from the narrowest: `line` and a number, then other
  // unquoted words for the bar, then a quoted label. A control labelled "line" is therefore
  // reached by quoting it.
  if (verb == "click" && line.word("line")) {
    const auto number = line.done() ? std::nullopt : wholeNumber(line.t[line.at]);
    if (!number || *number < 1) return line.expected("a line's number from 1");
    ++line.at;
    return finished(line, ClickLine{static_cast<int>(*number)});
  }
  if (verb == "click" && !line.done() && !line.t[line.at].quoted) {
    if (line.word("outside")) return finished(line, ClickBar{.outside = true});
    if (!line.word("the") || !line.word("bar")) return line.expected("the bar, outside or a control's label in quotes");
    return finished(line, ClickBar{});
  }
  if (verb == "click" || verb == "close") {
    const auto label = line.text();
    if (!label) return line.expected(verb == "click" ? "a control's label in quotes" : "a window's title in quotes");
    return verb == "click" ? finished(line, Click{*label}) : finished(line, Close{*label});
  }
  if (verb == "switch") {
    if (!line.word("off") || !line.word("the") || !line.word("key") || !line.word("tap")) {
      return line.expected("off the key tap");
    }
    return finished(line, SwitchOffTap{});
  }
  if (verb == "secure") {
    if (!line.word("input") || !line.word("by")) return line.expected("input by");
    const auto app = line.name();
    if (!app) return line.expected("an application's name");
    return finished(line, SecureInputBy{*app});
  }
  if (verb == "save") {
    if (!line.word("picture") || !line.word("of")) return line.expected("picture of");
    // Pictures of the screen are tried first; only when that reader declines is the next token
    // taken as a window's title.
    if (auto screen = readScreenPicture(line)) return *screen;
    const auto window = line.text();
    if (!window) return line.expected("a window's title in quotes");
    if (!line.word("to")) return line.expected("to");
    const auto file = line.name();
    if (!file) return line.expected("a file's name");
    return finished(line, SavePicture{*window, *file});
  }
  return std::nullopt;
}

// Takes the verb and offers the line to one reader after another until one claims it. The tokens
// must not be empty, since the first is read at once: parseLine returns early on a blank line, and
// parseWait puts `expect` in front.
Parsed parseAction(const Tokens& t) {
  Line line{t};
  if (t[0].quoted) return line.expected(steps);
  const std::string verb = t[0].text;
  ++line.at;
  // Fill Forward's reader claims only its own lines, so it goes before
  // Destination Mode's, whose `in APP make …` would take its Tab step.
  if (auto forward = readForwardStep(line, verb)) return *forward;
  // All these readers share one Line, so a reader that answers none has to leave the place as it
  // found it; the next one starts from there.
  if (auto step = readDestinationStep(line, verb)) return *step;
  if (auto step = readPointerStep(line, verb)) return *step;
  if (auto forms = readFormsStep(line, verb)) return *forms;
  if (verb == "launch") return parseLaunch(line);
  if (auto find = readFindStep(line, verb)) return *find;
  if (auto fits = readFitsStep(line, verb)) return *fits;
  if (verb == "quit") return finished(line, Quit{});
  if (verb == "first") {
    if (!line.word("launch")) return line.expected("launch");
    return finished(line, FirstLaunch{});
  }
  if (verb == "on") {
    if (!line.word("macOS")) return line.expected("macOS");
    const auto major = line.done() ? std::nullopt : wholeNumber(line.t[line.at]);
    if (!major) return line.expected("a major version of macOS");
    ++line.at;
    return finished(line, OnMacOS{static_cast<int>(*major)});
  }
  if (verb == "paste") {
    if (!line.word("access")) return line.expected("access");
    // The numbers go unchanged into PasteAccess::behaviour, so they must stay equal to the values
    // the system reports.
    static constexpr std::pair<const char*, int64_t> answers[] = {
        {"default", 0}, {"asks", 1}, {"allowed", 2}, {"denied", 3}};
    for (const auto& [word, behaviour] : answers)
      if (line.word(word)) return finished(line, PasteAccess{behaviour});
    return line.expected("default, asks, allowed or denied");
  }
  // The same step as `in APP focus "FIELD"` in parseIn, written the other way round; both give an
  // equal Focus.
  if (verb == "focus") {
    const auto field = line.text();
    if (!field) return line.expected("a field's name in quotes");
    if (!line.word("in")) return line.expected("in");
    const auto app = line.name();
    if (!app) return line.expected("an application's name");
    return finished(line, Focus{*app, *field});
  }
  if (verb == "dismiss") {
    if (!line.word("the") || !line.word("bar")) return line.expected("the bar");
    return finished(line, DismissBar{});
  }
  if (verb == "second") {
    if (!line.word("launch")) return line.expected("launch");
    return finished(line, SecondLaunch{});
  }
  if (verb == "activate") {
    const auto app = line.name();
    if (!app) return line.expected("an application's name");
    return finished(line, Activate{*app});
  }
  // Has to come before parseIn, which would take the quoted title for an application's name and
  // then refuse `press`.
  if (verb == "in" && t.size() > 2 && t[1].quoted && isWord(t, 2, "press")) {
    // Skips `in`, the title and `press`. The verb passed on is press, so a result without an error
    // holds a Press and the std::get below cannot throw.
    line.at = 3;
    auto keys = parseKeys(line, "press");
    if (auto* error = std::get_if<std::string>(&keys)) return *error;
    return Action(PressIn{t[1].text, std::get<Press>(std::get<Action>(keys)).chords});
  }
  if (verb == "in") return parseIn(line);
  // Comes before the key steps, which would try to read `secure` as a chord.
  if (verb == "release" && line.word("secure")) {
    if (!line.word("input")) return line.expected("input");
    return finished(line, ReleaseSecureInput{});
  }
  if (verb == "answer") {
    if (!line.word("the") || !line.word("Screen") || !line.word("Recording") || !line.word("prompt") ||
        !line.word("with")) {
      return line.expected("the Screen Recording prompt with");
    }
    if (line.word("allow")) return finished(line, AnswerScreenRecording{true});
    if (line.word("deny")) return finished(line, AnswerScreenRecording{false});
    return line.expected("allow or deny");
  }
  if (verb == "press" || verb == "hold" || verb == "release" || verb == "repeat") {
    return parseKeys(line, verb);
  }
  if (verb == "type") {
    const auto text = line.text();
    if (!text) return line.expected("a text in quotes");
    return finished(line, Type{*text});
  }
  if (verb == "wait") return parseWait(line);
  if (auto window = parseWindowStep(line, verb)) return *window;
  if (verb == "drag") {
    // When readDrag declines, nothing further down takes this verb and the general error at the
    // end is given.
    if (auto drag = readDrag(line)) return *drag;
  }
  // The place is 1 here, so this needs four tokens or more. `expect "Settings" shows` with no text
  // after it goes on to readExpectation instead.
  if (verb == "expect" && line.at + 2 < t.size() && t[line.at].quoted && isWord(t, line.at + 1, "shows")) {
    const std::string window = t[line.at].text;
    line.at += 2;
    const auto text = line.text();
    if (!text) return line.expected("a text in quotes");
    return finished(line, ExpectWindowShows{window, *text});
  }
  if (verb == "expect" && line.at + 2 < t.size() && t[line.at].quoted && isWord(t, line.at + 1, "frame")) {
    ExpectWindowFrame frame{.window = t[line.at].text};
    line.at += 2;
    if (!line.word("is")) return line.expected("is");
    // The pointers fix the order in which the numbers fill the frame: x, y, width, height. All
    // four are required.
    for (double* n : {&frame.x, &frame.y, &frame.width, &frame.height}) {
      const auto number = line.done() ? std::nullopt : wholeNumber(line.t[line.at]);
      if (!number) return line.expected("four whole numbers: x, y, width, height");
      *n = static_cast<double>(*number);
      ++line.at;
    }
    return finished(line, frame);
  }
  if (verb == "expect") {
    auto expectation = readExpectation(line);
    if (auto* error = std::get_if<std::string>(&expectation)) return *error;
    // A variant does not turn into a wider one by itself, so the held expectation is taken out and
    // put into an Action.
    return std::visit([&](auto e) { return finished(line, Action(std::move(e))); },
                      std::get<Expectation>(expectation));
  }
  // Before parseSet, which would read `writing` as a setting's name.
  if (verb == "set" && line.word("writing")) {
    if (!line.word("direction")) return line.expected("direction");
    if (line.word("right") && line.word("to") && line.word("left")) return finished(line, WritingDirection{true});
    if (line.word("left") && line.word("to") && line.word("right")) return finished(line, WritingDirection{false});
    return line.expected("right to left or left to right");
  }
  if (verb == "set") return parseSet(line);
  if (verb == "exclude") {
    const auto app = line.name();
    if (!app) return line.expected("an application's name");
    return finished(line, Exclude{*app});
  }
  if (verb == "grant" || verb == "revoke") return parsePermission(line, verb == "grant");
  if (verb == "clipboard") {
    // `takes` is looked for only when `refuses` is absent, and the flag then serves as the step's
    // value.
    const bool refuses = line.word("refuses");
    if (!refuses && !line.word("takes")) return line.expected("refuses writes or takes writes");
    if (!line.word("writes")) return line.expected("writes");
    return finished(line, ClipboardWrites{refuses});
  }
  if (verb == "show") {
    if (line.word("journal")) return finished(line, Show{Show::journal});
    if (line.word("fields")) return finished(line, Show{Show::fields});
    return line.expected("journal or fields");
  }
  // No reader took the verb, so the place steps back onto it and the error is about the verb and
  // not the word after it.
  --line.at;
  return line.expected(steps);
}

}  // namespace

// The readers beneath return bare messages; the line number is attached here, to errors and steps
// alike.
std::variant<std::optional<Step>, ParseError> parseLine(std::string_view text, int line) {
  auto tokens = tokenize(text);
  if (auto* error = std::get_if<std::string>(&tokens)) return ParseError{line, *error};
  const Tokens& t = std::get<Tokens>(tokens);
  if (t.empty()) return std::optional<Step>{};
  auto action = parseAction(t);
  if (auto* error = std::get_if<std::string>(&action)) return ParseError{line, *error};
  return std::optional<Step>(
      Step{.line = line, .source = withoutComment(text), .action = std::get<Action>(action)});
}

// Lines count from 1 and blank ones count too, so the numbers match the text: in "a\n\nb" the last
// line is 3. An error discards the steps read so far.
std::variant<Scenario, ParseError> parseScenario(std::string_view text) {
  Scenario scenario;
  int line = 0;
  // The test on `line` lets an empty text through once; it is read as one blank line and gives a
  // scenario without steps.
  while (!text.empty() || line == 0) {
    ++line;
    const std::size_t end = text.find('\n');
    const std::string_view current = text.substr(0, end);
    // On the last line `end` is npos, and adding 1 would wrap to 0 and start the text over, so
    // that case is set to empty instead.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    auto step = parseLine(current, line);
    if (auto* error = std::get_if<ParseError>(&step)) return *error;
    if (auto& parsed = std::get<std::optional<Step>>(step)) scenario.steps.push_back(*parsed);
    // A newline at the very end leaves nothing behind it, so it does not count as one more blank
    // line.
    if (text.empty()) break;
  }
  return scenario;
}

// The choice is made at compile time for each type in Action, by whether an Expectation can be
// built from it. A type added to both variants is picked up with no change here. WaitUntil gives
// none, though it carries an expectation.
std::optional<Expectation> expectationOf(const Action& action) {
  return std::visit(
      [](const auto& a) -> std::optional<Expectation> {
        if constexpr (std::is_constructible_v<Expectation, decltype(a)>) {
          return Expectation(a);
        } else {
          return std::nullopt;
        }
      },
      action);
}

// Follows the table's order whatever order was typed, so "⌘⇧v" comes back as "⇧⌘V". A lone
// modifier has an empty key and gives just its glyphs.
std::string written(const Chord& chord) {
  std::string text;
  for (const auto& [glyph, flag] : modifierGlyphs) {
    if (chord.modifiers & flag) text += glyph;
  }
  // Undoes the lower case parseChord stores. The size is in bytes, so names such as "F5" or "⇥"
  // are added as they are.
  if (chord.key.size() == 1) {
    return text + static_cast<char>(std::toupper(static_cast<unsigned char>(chord.key[0])));
  }
  return text + chord.key;
}

}  // namespace tavilune::app::scenario

// The capture reader over simulated windows: what the walk collects and
// leaves, tables, blocks and the page, password fields, text areas read by
// their visible paragraphs, asking an application and putting it back,
// secure input, and a walk that never holds up the main thread.
#include "app/Services/CaptureReader/live_capture_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Services/testing/big_form.h"
#include "app/Services/testing/cyclic_form.h"
#include "app/testing/paste_coordinator_harness.h"
#include "kit/Capture/capture_pick.h"
#include "platform/sim/desktop.h"
#include "platform/text_field.h"

namespace tavilune::app {
namespace live_capture_reader_test {
namespace {

using namespace std::chrono_literals;
using platform::AXElement;
using platform::AXError;
using platform::AXValue;
using platform::sim::FormElement;
using platform::sim::TextApps;
using Pieces = std::optional<std::vector<kit::CapturePiece>>;
using E = FormElement;
using platform::Rect;

// The outer optional tells whether the reading has finished, the inner one whether it gave pieces.
// Both `reader` and `out` must live until the task is done, as the coroutine holds only a
// reference and a pointer to them.
platform::Task<> collect(kit::CaptureReading& reader, kit::FormWindow window, std::optional<Pieces>* out) {
  platform::Task<Pieces> reading = reader.pieces(std::move(window));
  *out = co_await std::move(reading);
}

// Builds a table the way applications publish one, rows holding cells and then a column that lists
// its content over again. The column's text must not turn up among the pieces.
FormElement table(std::vector<std::vector<std::string>> rows, double top) {
  std::vector<FormElement> built;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::vector<FormElement> cells;
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      // Cells are 100 points apart and rows 20: with top 20, the second cell of the second row
      // lies at 120, 40. The text fills its cell.
      const Rect frame{20 + 100.0 * c, top + 20 * r, 90, 18};
      cells.push_back(E::cell(frame, {E::staticText(rows[r][c], frame)}));
    }
    built.push_back(E::row({20, top + 20 * r, 300, 18}, cells));
  }
  built.push_back(FormElement{.role = "AXColumn", .frame = {20, top, 90, 100},
                              .children = {E::staticText("repeated", {20, top, 90, 18})}});
  return FormElement{.role = "AXTable", .frame = {20, top, 300, 100}, .children = built};
}

// Elements are placed from the window's corner. As the window stands at 100, 50, an element at 20,
// 20 is read at 120, 70 on the screen, which is where the frames expected further down come from.
TextApps::Form windowOf(std::vector<FormElement> elements, std::string name = "Notes") {
  return TextApps::Form{.name = std::move(name),
                        .windows = {{.title = "Window", .frame = {100, 50, 600, 500}, .elements = std::move(elements)}}};
}

// The order of the members matters: the reader refers to the desktop's parts and to the budget, so
// it is built after them and destroyed before them.
struct World {
  platform::sim::Desktop desktop;
  TextApps& apps = desktop.textApps();
  platform::sim::Accessibility& ax = desktop.accessibility();
  kit::KeyBudget budget{desktop.clock(), [this] { return desktop.executor().isMainThread(); }};
  LiveCaptureReader reader{{.accessibility = ax,
                            .workspace = desktop.workspace(),
                            .system = desktop.system(),
                            .clock = desktop.clock(),
                            .executor = desktop.executor(),
                            .keyBudget = budget}};

  explicit World(const TextApps::Form& form) {
    // Granted before the application starts and before a test asks for its window, as the reader
    // gets what it knows through accessibility.
    desktop.system().setAccessibility(true);
    EXPECT_TRUE(apps.launch(form));
    desktop.runUntilIdle();
  }
  // Runs one reading from start to end on the simulated executor. A reading that did not finish
  // fails the test here and does not pass for one that found nothing.
  Pieces read(const kit::FormWindow& window) {
    std::optional<Pieces> out;
    platform::spawn(desktop.executor(), collect(reader, window, &out));
    desktop.runUntilIdle();
    EXPECT_TRUE(out.has_value());
    return out.value_or(std::nullopt);
  }
  Pieces readFront() {
    const auto window = reader.frontWindow();
    EXPECT_TRUE(window);
    return window ? read(*window) : std::nullopt;
  }
};

// One line a piece: id, text, nature, cell, block and the page.
std::vector<std::string> described(const Pieces& pieces) {
  std::vector<std::string> out;
  // A reading without an answer and one with an empty list both give no lines, so a test that must
  // tell them apart compares the pieces themselves.
  for (const kit::CapturePiece& piece : pieces.value_or(std::vector<kit::CapturePiece>{})) {
    std::string line = piece.id() + " '" + piece.text() + "' " +
                       std::string(kit::CapturePiece::natureNames.name(piece.nature()));
    if (piece.cell()) {
      line += " cell " + std::to_string(piece.cell()->table) + "." + std::to_string(piece.cell()->row) + "." +
              std::to_string(piece.cell()->column);
    }
    // Only whether there is a block is told, not its number, which depends on how many elements
    // were walked before.
    if (piece.block()) line += " block";
    line += piece.isInPage() ? " page" : " bar";
    out.push_back(line);
  }
  return out;
}

// Puts the element inside so many groups. Each round wraps what the round before built, so the
// last group made is the outermost, and 0 levels give the element back as it was.
FormElement nested(int levels, FormElement inner) {
  FormElement out = std::move(inner);
  for (int i = 0; i < levels; ++i) out = E::group({0, 0, 600, 500}, {out});
  return out;
}

TEST(LiveCaptureReader, TheWalkCollectsTextFieldsAndCellsAndLeavesTheRest) {
  struct Case {
    const char* name;
    std::vector<FormElement> elements;
    std::vector<std::string> pieces;
  };
  // Has a title but no value, so its text can come only from the walk's second question.
  FormElement titled{.role = "AXStaticText", .frame = {20, 20, 200, 18}, .title = "Only a title"};
  // The menu and the scroll bar below hold texts that would be collected if the walk went in, so
  // their absence from the result shows that it did not.
  FormElement menu{.role = "AXMenu", .frame = {0, 0, 100, 100}, .children = {E::staticText("Open", {0, 0, 90, 18})}};
  FormElement bar{.role = "AXScrollBar", .frame = {580, 0, 20, 500}, .children = {E::staticText("1", {580, 0, 20, 18})}};
  // The depths in the last case come from the window being at depth 0. With 88 groups around it
  // the text is at depth 89 and read; with 89 it is at depth 90, which the limit of 90 leaves out.
  const Case cases[] = {
      {"nothing readable", {E::group({0, 0, 600, 500}, {E::button("OK", {20, 20, 60, 24})})}, {}},
      {"static texts, fields and a title", {E::staticText("Hello", {20, 20, 100, 18}), titled,
        E::textField("Name", {20, 60, 200, 24})},
       {"t1 'Hello' text page", "t2 'Only a title' text page", "t3 '' text page"}},
      {"a point wide, a point high, outside the window",
       {E::staticText("thin", {20, 20, 1, 18}), E::staticText("flat", {20, 40, 100, 1}),
        E::staticText("outside", {700, 20, 100, 18}), E::staticText("kept", {20, 60, 2, 2})},
       {"t1 'kept' text page"}},
      {"menus and scroll bars are never entered", {menu, bar, E::staticText("Body", {20, 20, 100, 18})},
       {"t1 'Body' text page"}},
      {"a password field", {E::secureField("Password", {20, 20, 200, 24})}, {"t1 '' secure page"}},
      {"two tables, their columns left out",
       {table({{"a", "b"}, {"c", "d"}}, 20), table({{"e"}}, 200)},
       {"t1 'a' text cell 1.1.1 page", "t2 'b' text cell 1.1.2 page", "t3 'c' text cell 1.2.1 page",
        "t4 'd' text cell 1.2.2 page", "t5 'e' text cell 2.1.1 page"}},
      {"a toolbar without a web area is not the page",
       {E::toolbar({0, 0, 600, 30}, {E::staticText("Back", {10, 5, 60, 18})}), E::staticText("Body", {20, 60, 100, 18})},
       {"t1 'Back' text bar", "t2 'Body' text page"}},
      {"with a web area only its inside is the page",
       {E::staticText("Sidebar", {10, 40, 80, 18}),
        E::webArea({100, 30, 500, 470}, {E::staticText("Article", {120, 40, 100, 18})})},
       {"t1 'Sidebar' text bar", "t2 'Article' text block page"}},
      {"nested 89 deep is read, 90 deep is not",
       {nested(88, E::staticText("deep", {20, 20, 100, 18})), nested(89, E::staticText("deeper", {20, 40, 100, 18}))},
       {"t1 'deep' text page"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new desktop for each case, so that an application launched for one case cannot be the
    // front one in the next.
    World w(windowOf(c.elements));
    EXPECT_EQ(described(w.readFront()), c.pieces);
    EXPECT_GT(w.reader.lastRead().elements, 0) << "the walk's cost is kept, also when it finds nothing";
  }
}

// The cyclic form lists an element again beneath itself. Without the memory of visited elements
// the walk would go round until a limit stopped it and give the same texts many times.
TEST(LiveCaptureReader, AnElementListedAgainIsWalkedOnceSoACycleGivesEachPieceOnce) {
  World w(testing::cyclicForm("Notes", "Ada Lovelace", "ada@example.com"));
  EXPECT_EQ(described(w.readFront()),
            (std::vector<std::string>{"t1 'Ada Lovelace' text page", "t2 'ada@example.com' text page"}));
  // The window, the group and its two fields.
  EXPECT_EQ(w.reader.lastRead().elements, 4);
}

// The blocks are element numbers. Counting the window as 1 and the web area as 2, the first group
// is 3, and the link, though an element of its own, keeps that number for its text. The second
// group begins a new block, so "Next" stands apart.
TEST(LiveCaptureReader, TheTextOfALinkSharesTheBlockOfItsParagraph) {
  World w(windowOf({E::webArea({0, 0, 600, 500},
                               {E::group({20, 20, 500, 18},
                                         {E::staticText("Read the ", {20, 20, 70, 18}),
                                          FormElement{.role = "AXLink", .frame = {90, 20, 40, 18}, .title = "more",
                                                      .children = {E::staticText("notes", {90, 20, 40, 18})}}}),
                                E::group({20, 60, 500, 18}, {E::staticText("Next", {20, 60, 70, 18})})})}));
  const Pieces pieces = w.readFront();
  ASSERT_TRUE(pieces && pieces->size() == 3);
  EXPECT_TRUE((*pieces)[0].block());
  EXPECT_EQ((*pieces)[0].block(), (*pieces)[1].block());
  EXPECT_NE((*pieces)[0].block(), (*pieces)[2].block());
  // The shared block is what lets the pick join the two pieces into one value.
  EXPECT_EQ(kit::CapturePick::values(*pieces).front().text(), "Read the notes");
}

TEST(LiveCaptureReader, AFieldThatWillNotSayWhetherItIsAPasswordFieldIsSecureAndNeverRead) {
  World w(windowOf({E::textArea("Note", {20, 20, 300, 200})}));
  const AXElement note = *w.apps.fieldElement("Notes", "Note");
  // Gives the area a visible range, so there would be something to read if the walk went on to its
  // paragraphs.
  w.ax.setAttribute(note, "AXVisibleCharacterRange", platform::AXRange{0, 5});
  // The role can still be read and says it is a text area; only the question about passwords
  // fails.
  w.ax.failAttribute(note, "AXSubrole", AXError::cannotComplete);
  EXPECT_EQ(described(w.readFront()), std::vector<std::string>{"t1 '' secure page"});
  // An empty text in the piece would not prove that the value was left alone, so the requests
  // themselves are counted, for the whole value and for each of the ways to read it in parts.
  for (const char* attribute : {"AXValue", "AXVisibleCharacterRange", "AXNumberOfCharacters", "AXStringForRange",
                                "AXBoundsForRange"}) {
    EXPECT_EQ(w.ax.requests(note, attribute), 0) << attribute;
  }
}

// A text area whose text lies in lines of 16 points from its top, as its
// application tells them over character ranges; `visible` is what a test
// scrolled into view.
void lined(platform::sim::Accessibility& ax, const AXElement& area, const std::string& text, Rect frame,
           platform::AXRange visible, bool countsCharacters = true) {
  ax.setAttribute(area, "AXValue", text);
  ax.setAttribute(area, "AXVisibleCharacterRange", visible);
  if (countsCharacters) ax.setAttribute(area, "AXNumberOfCharacters", static_cast<double>(platform::utf16Length(text)));
  // The number of line breaks before a character, so the first line is 0. Locations count UTF-16
  // units while the string is UTF-8, hence the conversion before counting.
  const auto lineOf = [text](int64_t location) {
    const std::size_t upTo = platform::utf8Offset(text, static_cast<std::size_t>(location));
    return static_cast<double>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(upTo), '\n'));
  };
  // Puts the first visible line at the frame's top and earlier lines above it. With a visible
  // range from 16, which is in the third line, and a frame at y 70, the text begins at 70 - 2 * 16
  // = 38.
  const double top = frame.y - lineOf(visible.location) * 16;
  // The answers are given after this function has returned, so the function keeps its own copies
  // of the frame, the top and the line counter. A range is answered with the one line it starts
  // in, 16 points high.
  ax.setParameterized(area, "AXBoundsForRange", [frame, top, lineOf](const AXValue& parameter) -> platform::AXResult {
    const auto* range = std::get_if<platform::AXRange>(&parameter);
    if (!range) return AXError::illegalArgument;
    return AXValue(platform::AXRect{{frame.x, top + 16 * lineOf(range->location)}, {frame.width, 16}});
  });
  ax.setParameterized(area, "AXStringForRange", [text](const AXValue& parameter) -> platform::AXResult {
    const auto* range = std::get_if<platform::AXRange>(&parameter);
    if (!range) return AXError::illegalArgument;
    // Both ends are converted separately, because a character may take a different number of units
    // in the two encodings.
    const std::size_t from = platform::utf8Offset(text, static_cast<std::size_t>(range->location));
    const std::size_t to = platform::utf8Offset(text, static_cast<std::size_t>(range->location + range->length));
    return AXValue(text.substr(from, to - from));
  });
}

std::string paragraphs(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += (i == 1 ? "" : "\n") + std::string("Line ") + std::to_string(i);
  return text;
}

TEST(LiveCaptureReader, ATextAreaGivesItsVisibleParagraphs) {
  World w(windowOf({E::textArea("Note", {20, 20, 300, 200})}));
  const AXElement note = *w.apps.fieldElement("Notes", "Note");
  const Rect frame{120, 70, 300, 200};
  // Lines 3 to 5 are in view, the third and fifth only partly; the blank one is passed over.
  const std::string text = "Line 1\nLine 2\nLine 3\n \t\nLine 5\nLine 6";
  lined(w.ax, note, text, frame, {16, 10});
  EXPECT_EQ(described(w.readFront()), (std::vector<std::string>{"t1 'Line 3' text page", "t2 'Line 5' text page"}));

  // Without a count of characters only the visible range is fetched.
  lined(w.ax, note, text, frame, {0, 10}, false);
  const Pieces fetched = w.readFront();
  EXPECT_EQ(described(fetched), (std::vector<std::string>{"t1 'Line 1' text page", "t2 'Line 2' text page"}));
  // The second paragraph starts one line below the frame's top: 70 + 16 = 86.
  EXPECT_EQ((*fetched)[1].frame(), (ui::Rect{120, 86, 300, 16}));
}

TEST(LiveCaptureReader, ATextAreaKeeps400ParagraphsAndFallsBackToItsValueOnAnUnreadableFrame) {
  World w(windowOf({E::textArea("Note", {20, 20, 300, 400})}));
  const AXElement note = *w.apps.fieldElement("Notes", "Note");
  const std::string text = paragraphs(500);
  // Every paragraph in view, lines 1 point apart so they all lie in the window.
  lined(w.ax, note, text, {120, 70, 300, 1}, {0, static_cast<int64_t>(platform::utf16Length(text))});
  // Replaces the answer set up by `lined` with one fixed frame inside the window, so that no
  // paragraph is lost for lying outside it and only the limit on their number can leave some out.
  w.ax.setParameterized(note, "AXBoundsForRange", [](const AXValue&) -> platform::AXResult {
    return AXValue(platform::AXRect{{120, 80}, {300, 16}});
  });
  const Pieces kept = w.readFront();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->size(), 400u);
  // The first 400 are kept and the rest dropped, not the other way round.
  EXPECT_EQ(kept->back().text(), "Line 400");
  // One question for each paragraph kept: the last 100 cost no messages at all.
  EXPECT_EQ(w.ax.requests(note, "AXBoundsForRange"), 400);

  int asked = 0;
  w.ax.setParameterized(note, "AXBoundsForRange", [&asked](const AXValue&) -> platform::AXResult {
    // The first two frames are readable and the third is not. The two already read must not be
    // given as if they were the whole area.
    if (++asked == 3) return AXError::cannotComplete;
    return AXValue(platform::AXRect{{120, 80}, {300, 16}});
  });
  const Pieces whole = w.readFront();
  ASSERT_TRUE(whole && whole->size() == 1);
  // The area falls back to a single piece, with its full value for text and the area's own frame
  // instead of a paragraph's.
  EXPECT_EQ(whole->front().text(), text);
  EXPECT_EQ(whole->front().frame(), (ui::Rect{120, 70, 300, 400}));
}

TEST(LiveCaptureReader, AnotherProcessOrNoWindowGivesNothing) {
  World w(windowOf({E::staticText("Hello", {20, 20, 100, 18})}));
  auto window = w.reader.frontWindow();
  ASSERT_TRUE(window);
  kit::FormWindow other = *window;
  // One more than the held process is enough to differ from it. The rest of the window is the
  // same, so the process alone causes the refusal.
  other.processID += 1;
  EXPECT_EQ(w.read(other), std::nullopt);
  // Now the window is the right one, but the reader no longer holds it.
  w.reader.forget();
  EXPECT_EQ(w.read(*window), std::nullopt);
  // Both requests were turned down before a walk began, so the figures are still those of a new
  // reader.
  EXPECT_EQ(w.reader.lastRead(), kit::FormReadStats{}) << "no walk ran";
}

TEST(LiveCaptureReader, TheWalkStopsAtItsElementAndTimeLimitsAndTheLatestWins) {
  World w(testing::bigForm("Browser", 200, 7000));
  const auto window = w.reader.frontWindow();
  ASSERT_TRUE(window);
  const Pieces all = w.read(*window);
  // The walk ends exactly at the limit, as an element is counted only after the limit has been
  // checked.
  EXPECT_EQ(w.reader.lastRead().elements, LiveCaptureReader::maxElements);

  // With 5 ms for a message, 2 seconds allow about 400 messages, far too few for 6000 elements, so
  // this time the clock ends the walk and not the count.
  w.ax.setDelay(window->processID, 5ms);
  const Pieces some = w.read(*window);
  ASSERT_TRUE(some && all);
  EXPECT_LT(some->size(), all->size());
  EXPECT_GE(w.reader.lastRead().milliseconds, 2000);
  // The time is checked before an element and not between its messages, so the walk may run over
  // by what one element costs. The 100 ms leave room for that.
  EXPECT_LT(w.reader.lastRead().milliseconds, 2000 + 100);

  w.ax.setDelay(window->processID, 0ms);
  std::optional<Pieces> first, second;
  // Both readings are started before the desktop runs on, so the second draws its number while the
  // first is still waiting and the first is out of date.
  platform::spawn(w.desktop.executor(), collect(w.reader, *window, &first));
  platform::spawn(w.desktop.executor(), collect(w.reader, *window, &second));
  w.desktop.runUntilIdle();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(*first, std::nullopt);
  // The later walk is not harmed by the one it replaced: it finds as much as the undisturbed walk
  // did.
  EXPECT_EQ((*second)->size(), all->size());
}

TEST(LiveCaptureReader, AsksTwiceAndPutsBackTheLastFirst) {
  TextApps::Form form = windowOf({E::staticText("Hello", {20, 20, 100, 18})});
  // The application has the switch for publishing its elements and it is off, so the reader has
  // something to ask for.
  form.manualAccessibility = TextApps::Switch::off;
  World w(form);
  const auto window = w.reader.frontWindow();
  ASSERT_TRUE(window);
  // Each call passes what the one before returned, and so climbs from the manual switch to the
  // enhanced one, until nothing is left to ask.
  EXPECT_EQ(w.reader.askForText(*window, kit::FormAsk::none), kit::FormAsk::manual);
  EXPECT_EQ(w.reader.askForText(*window, kit::FormAsk::manual), kit::FormAsk::enhanced);
  EXPECT_EQ(w.reader.askForText(*window, kit::FormAsk::enhanced), kit::FormAsk::none);
  const AXElement application{window->processID, 0};
  EXPECT_EQ(w.ax.written(application, "AXEnhancedUserInterface"), AXValue(true));
  w.reader.putBackWhatWasAsked();
  EXPECT_EQ(w.ax.written(application, "AXEnhancedUserInterface"), AXValue(false));
  EXPECT_EQ(w.ax.written(application, "AXManualAccessibility"), AXValue(false));
  // One write to turn the switch on and one to put it back. Asking for the enhanced switch did not
  // write the manual one again.
  EXPECT_EQ(w.ax.writes(application, "AXManualAccessibility"), 2);
}

TEST(LiveCaptureReader, APasswordIsTypedWhileTheWindowsProcessOrAnUnknownOneHoldsSecureInput) {
  World w(windowOf({E::staticText("Hello", {20, 20, 100, 18})}));
  const auto window = w.reader.frontWindow();
  ASSERT_TRUE(window);
  platform::sim::System& system = w.desktop.system();
  struct Case {
    const char* name;
    std::function<void()> arrange;
    bool typing;
  };
  // The cases share one desktop, so each sets the whole state it needs and does not lean on the
  // one before.
  const Case cases[] = {
      {"secure input off", [&] { system.releaseSecureInput(); }, false},
      {"held by the window's process", [&] { system.holdSecureInput(window->processID); }, true},
      {"held by another", [&] { system.holdSecureInput(window->processID + 7); }, false},
      {"the holder cannot be told", [&] { system.holdSecureInput(std::nullopt); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    EXPECT_EQ(w.reader.isTypingAPassword(*window), c.typing);
  }
}

TEST(LiveCaptureReader, BrowsersAndEmbeddedBrowsersPublishOnlyWhenAsked) {
  World w(windowOf({E::staticText("Hello", {20, 20, 100, 18})}));
  auto window = w.reader.frontWindow();
  ASSERT_TRUE(window);
  EXPECT_FALSE(w.reader.publishesOnlyWhenAsked(*window));
  w.desktop.workspace().setFrameworks(window->processID, std::vector<std::string>{"Electron Framework.framework"});
  EXPECT_TRUE(w.reader.publishesOnlyWhenAsked(*window));
  // With the frameworks unreadable, only the bundle identifier can decide, and this one does not
  // belong to a browser.
  w.desktop.workspace().setFrameworks(window->processID, std::nullopt);
  EXPECT_FALSE(w.reader.publishesOnlyWhenAsked(*window)) << "a folder that cannot be listed holds nothing";
  // The frameworks are still unreadable here, so the answer changes through the bundle identifier
  // alone.
  window->bundleID = "com.google.Chrome.beta";
  EXPECT_TRUE(w.reader.publishesOnlyWhenAsked(*window));
}

// Runs the capture reader beside the working paste coordinator. A long walk is started, then a
// paste chord is pressed in another application, and the text must arrive without the key tap
// noting a late answer or a busy main thread.
TEST(LiveCaptureReader, AKeyHopIsAnsweredWhileALargeWindowIsWalked) {
  testing::CoordinatorHarness h;
  h.copy("Ada");
  h.desktop.system().setAccessibility(true);
  ASSERT_TRUE(h.desktop.textApps().launch(testing::bigForm("Browser", 200, 6000)));
  h.start();
  // Uses the application's own key budget, so the reader and the key tap reckon with the same one,
  // as they would in the running program.
  LiveCaptureReader reader{{.accessibility = h.desktop.accessibility(),
                            .workspace = h.desktop.workspace(),
                            .system = h.desktop.system(),
                            .clock = h.desktop.clock(),
                            .executor = h.desktop.executor(),
                            .keyBudget = h.app->keyBudget()}};
  const auto window = reader.frontWindow();
  ASSERT_TRUE(window);
  h.desktop.accessibility().setDelay(window->processID, 1ms);
  // The walk's waiting then happens on a thread of its own. Without this the simulated executor
  // would not show whether the main thread is free during the walk.
  h.desktop.executor().giveOwnThread(h.desktop.executor().serialQueue(std::string(LiveCaptureReader::readQueue)));
  std::optional<Pieces> read;
  platform::spawn(h.desktop.executor(), collect(reader, *window, &read));
  h.desktop.advance(200ms);
  // The walk must still be going when the key is pressed, or the rest would prove nothing.
  ASSERT_FALSE(read.has_value());

  h.desktop.workspace().activate(testing::CoordinatorHarness::notes);
  h.pressPasteChord();
  h.settle();
  // Time enough for the paste, yet with the 200 ms before it still well short of the walk's limit
  // of 2 seconds.
  h.desktop.advance(50ms);
  h.settle();
  EXPECT_EQ(h.typed(), "Ada");
  EXPECT_TRUE(h.events("tap.lateAnswer").empty());
  EXPECT_TRUE(h.events("tap.mainBusy").empty());

  // Longer than the walk may take, so it has ended by its own limits and its answer has come back
  // to the main thread.
  h.desktop.advance(3s);
  ASSERT_TRUE(read.has_value());
  // The paste did not cancel the walk: it still gives pieces, though another application is in
  // front by now.
  EXPECT_TRUE(read->has_value());
  if (h.coordinator) h.coordinator->stop();
}

}  // namespace
}  // namespace live_capture_reader_test
}  // namespace tavilune::app

// The form reader over simulated forms: ids and their reset, which fields
// belong to the page, the walk's limits, the field under a point, asking an
// application to publish its tree and putting that back, whether the window
// is in front, one field at a time, and a read that never holds up the main
// thread.
#include "app/Services/live_form_reader.h"

#include <gtest/gtest.h>

#include "app/Services/testing/big_form.h"
#include "app/Services/testing/cyclic_form.h"
#include "app/testing/paste_coordinator_harness.h"
#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace {

using namespace std::chrono_literals;
using platform::AXElement;
using platform::AXError;
using platform::AXValue;
using platform::sim::FormElement;
using platform::sim::TextApps;
using Fields = std::optional<std::vector<kit::FormField>>;
using Nature = kit::FormField::Nature;

// Keeps three outcomes apart in `*out`: empty while the read is running, nullopt inside when it
// ended without a result, or the fields. `reader` and `out` are held by reference and pointer, so
// both must outlive the task.
platform::Task<> collect(kit::FormReading& reader, kit::FormWindow window,
                         std::optional<Fields>* out) {
  platform::Task<Fields> reading = reader.fields(std::move(window));
  *out = co_await std::move(reading);
}

// Element frames count from the window's corner at (100, 50). Five fields are meant to be listed
// and three left out: Thin is 1 high, Outside starts at x = 500 in a window 400 wide, and Deep is
// nested too far. Tests address children by position, so inserting an element shifts their paths
// and indexes.
TextApps::Form signIn() {
  using E = FormElement;
  E email = E::textField("Email", {20, 60, 200, 24});
  email.labelledBy = "Email:";
  email.identifier = "email";
  E note = E::textArea("Note", {20, 140, 200, 60});
  // The expected name is "Anything else": the blanks and the asterisk are dropped.
  note.placeholder = "  Anything else *";
  E deep = E::group({0, 0, 10, 10}, {});
  // Each group gets its single child before `inner` moves down to it, so no vector grows after a
  // pointer into it was taken. The outermost group and the 95 added here put Deep below 96 groups.
  E* inner = &deep;
  for (int level = 0; level < 95; ++level) {
    inner->children.push_back(E::group({0, 0, 10, 10}, {}));
    inner = &inner->children.back();
  }
  inner->children.push_back(E::textField("Deep", {0, 0, 10, 10}));
  return TextApps::Form{
      .name = "Browser",
      .version = "17.2",
      .windows = {{.title = "Sign in",
                   .frame = {100, 50, 400, 300},
                   .elements = {E::toolbar({0, 0, 400, 30}, {E::searchField("Search", {200, 4, 150, 22})}),
                                E::webArea({0, 30, 400, 270},
                                           {E::staticText("Email:", {20, 40, 100, 16}), email,
                                            E::secureField("Password", {20, 100, 200, 24}), note,
                                            E::checkBox("Remember me", {20, 210, 100, 20}),
                                            E::textField("Thin", {20, 240, 200, 1}),
                                            E::textField("Outside", {500, 40, 100, 24}), deep})}}},
  };
}

// Declaration order matters: `apps` and `ax` refer into `desktop`, and `reader` is given `ax` and
// `budget`, so it is built last and destroyed first. `budget` captures `this`, so a world has to
// stay where it was constructed.
struct ReaderWorld {
  platform::sim::Desktop desktop;
  TextApps& apps = desktop.textApps();
  platform::sim::Accessibility& ax = desktop.accessibility();
  kit::KeyBudget budget{desktop.clock(), [this] { return desktop.executor().isMainThread(); }};
  LiveFormReader reader{{.accessibility = ax,
                         .workspace = desktop.workspace(),
                         .clock = desktop.clock(),
                         .executor = desktop.executor(),
                         .keyBudget = budget}};

  explicit ReaderWorld(const TextApps::Form& form = signIn()) {
    desktop.system().setAccessibility(true);
    EXPECT_TRUE(apps.launch(form));
    desktop.runUntilIdle();
  }
  // Drives one read to its end on the simulated executor. An unfinished read fails the expectation
  // and comes back as nullopt, like a read that gave nothing.
  Fields read(const kit::FormWindow& window) {
    std::optional<Fields> out;
    platform::spawn(desktop.executor(), collect(reader, window, &out));
    desktop.runUntilIdle();
    EXPECT_TRUE(out.has_value());
    return out.value_or(std::nullopt);
  }
  // One string per field, such as "f2 Email text page". A missing name shows as "-", and a read
  // without a result gives an empty list.
  std::vector<std::string> names(const Fields& fields) {
    std::vector<std::string> found;
    for (const auto& f : fields.value_or(std::vector<kit::FormField>{})) {
      found.push_back(f.id + " " + f.fingerprint.name().value_or("-") + " " +
                      std::string(kit::FormField::natureNames.name(f.nature)) +
                      (f.isInPage ? " page" : " bar"));
    }
    return found;
  }
  AXElement element(std::string_view field) { return *apps.fieldElement("Browser", field); }
};

TEST(LiveFormReader, ReadsTheFrontWindowsFieldsWithIdsKeptUntilReset) {
  ReaderWorld w;
  const auto window = w.reader.frontWindow();
  ASSERT_TRUE(window);
  EXPECT_EQ(*window, (kit::FormWindow{.appName = "Browser",
                                      .bundleID = "com.example.browser",
                                      .appVersion = "17.2",
                                      .processID = w.apps.app("Browser")->pid,
                                      .frame = {100, 50, 400, 300}}));
  // Ids count listed fields alone: Thin, Outside and Deep use up no number, so the ids run from f1
  // to f5 without a gap.
  const Fields fields = w.read(*window);
  // The thin field, the one outside the window and the one 90 levels down are not listed.
  EXPECT_EQ(w.names(fields), (std::vector<std::string>{"f1 - text bar", "f2 Email text page",
                                                       "f3 - secure page",
                                                       "f4 Anything else text page",
                                                       "f5 Remember me notText page"}));
  EXPECT_EQ((*fields)[1].fingerprint.identifier(), "email");
  // Indexes start at 0 from the window down: the web area is child 1 of the window, and Email is
  // child 1 of the web area.
  EXPECT_EQ((*fields)[1].fingerprint.path(), (std::vector<int>{1, 1}));
  // Window origin plus the field's own offset: 100 + 20 and 50 + 60. The web area's offset of 30
  // is not added.
  EXPECT_EQ((*fields)[1].frame, (ui::Rect{120, 110, 200, 24}));
  EXPECT_TRUE((*fields)[3].multiline);
  EXPECT_EQ(w.ax.secureValueRequests(), 0);
  EXPECT_GT(w.reader.lastRead().elements, 90);

  EXPECT_EQ(w.names(w.read(*window))[1], "f2 Email text page");
  // A successful frontWindow() is what resets the ids; the next read hands out f1 again rather
  // than going on from f6.
  ASSERT_TRUE(w.reader.frontWindow());
  EXPECT_EQ(w.read(*window)->front().id, "f1");
  EXPECT_EQ(w.reader.value("f2"), "");
  EXPECT_EQ(w.reader.value("f9"), std::nullopt);
}

// A field costs its role and children, then one request for what decides
// and names it; a linked label's element, besides its own, one for its
// words. A slow field answering each message in 300 ms is read in 0.6 s.
TEST(LiveFormReader, EachFieldIsReadInTwoRequests) {
  ReaderWorld w;
  const auto window = w.reader.frontWindow();
  ASSERT_TRUE(w.read(*window));
  for (const char* field : {"Search", "Email", "Password", "Note"}) {
    SCOPED_TRACE(field);
    EXPECT_EQ(w.ax.messages(w.element(field)), 2);
  }
  EXPECT_EQ(w.ax.secureValueRequests(), 0);
}

TEST(LiveFormReader, WithoutAWebAreaOnlyBarsLeaveThePage) {
  using E = FormElement;
  ReaderWorld w(TextApps::Form{
      .name = "Browser",
      .windows = {{.title = "Find",
                   .frame = {0, 0, 400, 300},
                   .elements = {E::toolbar({0, 0, 400, 30}, {E::searchField("Search", {200, 4, 150, 22})}),
                                E::textField("Name", {20, 60, 200, 24})}}}});
  const auto window = w.reader.frontWindow();
  EXPECT_EQ(w.names(w.read(*window)), (std::vector<std::string>{"f1 - text bar", "f2 - text page"}));
}

TEST(LiveFormReader, ThisApplicationInFrontOrAnEmptyWindowGivesNoWindowAndKeepsTheOldOne) {
  ReaderWorld w;
  const auto window = w.reader.frontWindow();
  ASSERT_TRUE(w.read(*window));
  // Bringing this process itself to the front makes frontWindow() give nothing, yet f2 still
  // answers: a look that finds no window must not throw away ids a caller holds.
  w.desktop.workspace().activate(w.desktop.workspace().ownPid());
  w.desktop.runUntilIdle();
  EXPECT_EQ(w.reader.frontWindow(), std::nullopt);
  EXPECT_EQ(w.reader.value("f2"), "");
  w.apps.activate("Browser");
  w.apps.resizeWindow("Browser", 0, {400, 0});
  EXPECT_EQ(w.reader.frontWindow(), std::nullopt);
  EXPECT_EQ(w.reader.value("f2"), "");
}

TEST(LiveFormReader, TheWalkStopsAtItsElementAndTimeLimits) {
  ReaderWorld w(testing::bigForm("Browser", 200, 7000));
  const auto window = w.reader.frontWindow();
  const Fields all = w.read(*window);
  // No delay is set yet, so the element limit ends this walk. The result is still a list, with
  // fewer than 200 fields.
  EXPECT_EQ(w.reader.lastRead().elements, LiveFormReader::maxElements);
  EXPECT_LT(all->size(), 200u);

  // 5 ms a message: the walk ends once 2 s have passed, with what it found.
  w.ax.setDelay(w.apps.app("Browser")->pid, 5ms);
  const Fields some = w.read(*window);
  ASSERT_TRUE(some);
  EXPECT_LT(some->size(), all->size());
  EXPECT_GE(w.reader.lastRead().milliseconds, 2000);
  // Tested before each element: one field's few messages may carry it past.
  EXPECT_LT(w.reader.lastRead().milliseconds, 2000 + 100);
  EXPECT_EQ((*some)[1].id, (*all)[1].id);
}

TEST(LiveFormReader, AnElementListedAgainIsWalkedOnceSoACycleCostsNothing) {
  ReaderWorld w(testing::cyclicForm("Browser"));
  const auto window = w.reader.frontWindow();
  ASSERT_TRUE(window);
  // A walk that did not remember visited elements would circle until a limit stopped it, so the
  // count of 4 below matters as much as the two fields.
  const Fields fields = w.read(*window);
  EXPECT_EQ(w.names(fields), (std::vector<std::string>{"f1 - text page", "f2 - text page"}));
  // The window, the group and its two fields.
  EXPECT_EQ(w.reader.lastRead().elements, 4);
}

TEST(LiveFormReader, TheLatestWalkWins) {
  ReaderWorld w;
  const auto window = w.reader.frontWindow();
  std::optional<Fields> first, second;
  platform::spawn(w.desktop.executor(), collect(w.reader, *window, &first));
  platform::spawn(w.desktop.executor(), collect(w.reader, *window, &second));
  w.desktop.runUntilIdle();
  ASSERT_TRUE(first && second);
  // The overtaken read does finish, but with nullopt instead of a partial list, so a caller
  // waiting on it is released.
  EXPECT_EQ(*first, std::nullopt);
  EXPECT_EQ((*second)->size(), 5u);
}

TEST(LiveFormReader, AFieldWhoseSubroleCannotBeReadIsTakenForAPasswordField) {
  ReaderWorld w;
  // A subrole of another kind does not say the field is no password field.
  w.ax.setAttribute(w.element("Email"), "AXSubrole", AXValue(2.0));
  const auto window = w.reader.frontWindow();
  const Fields fields = w.read(*window);
  // The number 2.0 is an answer of the wrong type and counts like a failed read. The refusals
  // below follow from it, and they come before the field's text is requested.
  EXPECT_EQ((*fields)[1].nature, Nature::Secure);
  EXPECT_EQ(w.reader.value("f2"), std::nullopt);
  EXPECT_FALSE(w.reader.selectAll("f2"));
  EXPECT_FALSE(w.reader.empty("f2"));
  EXPECT_EQ(w.ax.requests(w.element("Email"), "AXValue"), 0);
  w.apps.focus("Browser", "Email");
  const kit::FieldKeyboard keyboard = w.reader.keyboard("f2");
  EXPECT_FALSE(keyboard.isPlainText);
  ASSERT_TRUE(keyboard.focused);
  EXPECT_TRUE(keyboard.focused->isSecure);
  EXPECT_FALSE(keyboard.focused->selectsAll);
}

TEST(LiveFormReader, PerFieldRequestsOnTextSecureGoneAndUnknownFields) {
  ReaderWorld w;
  const auto window = w.reader.frontWindow();
  ASSERT_TRUE(w.read(*window));
  // The emoji takes two UTF-16 units, so the text is 1 + 2 + 1 = 4 units long and selectAll() has
  // to write the range {0, 4}. Counting characters would give 3 and leave the "b" unselected.
  EXPECT_EQ(w.ax.setAttributeValue(w.element("Email"), "AXValue", std::string("a😀b")),
            std::nullopt);
  EXPECT_TRUE(w.reader.focus("f2"));
  EXPECT_TRUE(w.reader.hasFocus("f2"));
  EXPECT_TRUE(w.reader.selectAll("f2"));
  EXPECT_EQ(w.ax.written(w.element("Email"), "AXSelectedTextRange"),
            AXValue(platform::AXRange{0, 4}));
  kit::FieldKeyboard keyboard = w.reader.keyboard("f2");
  EXPECT_EQ(keyboard.way(), kit::FieldKeyboard::Way::same);
  EXPECT_TRUE(keyboard.replacesAll());
  EXPECT_TRUE(w.reader.empty("f2"));
  EXPECT_EQ(w.apps.text("Browser", "Email"), "");

  // The password field: never read, selected or emptied.
  EXPECT_TRUE(w.reader.focus("f3"));
  EXPECT_EQ(w.reader.value("f3"), std::nullopt);
  EXPECT_FALSE(w.reader.selectAll("f3"));
  EXPECT_FALSE(w.reader.empty("f3"));
  keyboard = w.reader.keyboard("f3");
  EXPECT_TRUE(keyboard.focused->isSecure);
  EXPECT_EQ(keyboard.way(), kit::FieldKeyboard::Way::none);
  EXPECT_EQ(w.ax.secureValueRequests(), 0);

  // A field gone from the window, and an id never handed out.
  w.apps.removeElement(w.element("Email"));
  // f2 is still a known id, but its element is gone, so these requests fail. f7 lies beyond the
  // five ids given out.
  EXPECT_EQ(w.reader.frame("f2"), std::nullopt);
  EXPECT_FALSE(w.reader.focus("f2"));
  EXPECT_FALSE(w.reader.hasFocus("f2"));
  EXPECT_EQ(w.reader.keyboard("f7"), kit::FieldKeyboard::none());
  EXPECT_FALSE(w.reader.focus("f7"));
}

TEST(LiveFormReader, TheFieldUnderAPointIsFoundUpToThreeAncestorsAbove) {
  using E = FormElement;
  // Puts `levels` groups inside the field, one within the other and with the field's own frame, so
  // the point lands on the innermost one.
  auto nested = [](int levels) {
    E field = E::textField("Name", {20, 20, 200, 24});
    E* inner = &field;
    for (int level = 0; level < levels; ++level) {
      inner->children.push_back(E::group({20, 20, 200, 24}, {}));
      inner = &inner->children.back();
    }
    return TextApps::Form{.name = "Browser",
                          .windows = {{.title = "W", .frame = {0, 0, 400, 300}, .elements = {field}}}};
  };
  // With 0 groups the point hits the field itself. With 3 the field is the third ancestor of the
  // innermost group and is found; with 4 it is the fourth and out of reach.
  for (const auto& [levels, found] : {std::pair{0, true}, {3, true}, {4, false}}) {
    SCOPED_TRACE(levels);
    ReaderWorld w(nested(levels));
    const auto window = w.reader.frontWindow();
    const auto field = w.reader.field({30, 30}, *window);
    EXPECT_EQ(field.has_value(), found);
    if (field) {
      EXPECT_EQ(field->id, "f1");
      // Found by climbing from the point, not by a walk from the window, so it carries no path. No
      // earlier read is needed for its id.
      EXPECT_TRUE(field->fingerprint.path().empty());
      EXPECT_TRUE(field->isInPage);
    }
  }
}

TEST(LiveFormReader, AsksTheFirstWayNotInForceAndPutsBackWhatItKnewLastFirst) {
  using Switch = TextApps::Switch;
  // `answers` lists what successive askForFields() calls return. The two `After` values tell a
  // switch that was set and put back (false) from one left alone (nullopt).
  struct Case {
    const char* name;
    Switch manual;
    Switch enhanced;
    std::vector<kit::FormAsk> answers;
    // What each switch holds once put back; none: never written.
    std::optional<bool> manualAfter;
    std::optional<bool> enhancedAfter;
  } cases[] = {
      {"both off", Switch::off, Switch::off, {kit::FormAsk::manual, kit::FormAsk::enhanced},
       false, false},
      {"manual missing", Switch::missing, Switch::off,
       {kit::FormAsk::enhanced, kit::FormAsk::none}, std::nullopt, false},
      {"manual already on", Switch::on, Switch::off, {kit::FormAsk::enhanced, kit::FormAsk::none},
       std::nullopt, false},
      {"both on", Switch::on, Switch::on, {kit::FormAsk::none}, std::nullopt, std::nullopt},
      // A switch that does not answer is never set, so never turned off
      // afterwards; after that time-out nothing more is asked.
      {"manual unreadable", Switch::failing, Switch::off, {kit::FormAsk::none}, std::nullopt,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextApps::Form form = signIn();
    form.manualAccessibility = c.manual;
    form.enhancedUserInterface = c.enhanced;
    ReaderWorld w(form);
    const auto window = w.reader.frontWindow();
    kit::FormAsk beyond = kit::FormAsk::none;
    for (kit::FormAsk expected : c.answers) {
      // Each answer is passed back in as the way already tried, so the next call looks beyond it.
      // With both off, none leads to manual and manual to enhanced.
      beyond = w.reader.askForFields(*window, beyond);
      EXPECT_EQ(beyond, expected);
    }
    const AXElement app = w.ax.application(window->processID);
    w.reader.putBackWhatWasAsked();
    // The write count is needed besides the value: a switch that was off and left untouched would
    // read false as well.
    const auto after = [&](const char* name) -> std::optional<bool> {
      if (w.ax.writes(app, name) == 0) return std::nullopt;
      return platform::axValueAs<bool>(w.ax.copyAttribute(app, name));
    };
    EXPECT_EQ(after("AXManualAccessibility"), c.manualAfter);
    EXPECT_EQ(after("AXEnhancedUserInterface"), c.enhancedAfter);
  }
}

TEST(LiveFormReader, ASwitchHoldingAnotherKindOfValueIsSkippedAndNeverWritten) {
  // Neither on nor known to be off: setting it, and putting "false" back
  // afterwards, could change what the application meant by it.
  TextApps::Form form = signIn();
  form.manualAccessibility = TextApps::Switch::off;
  form.enhancedUserInterface = TextApps::Switch::off;
  ReaderWorld w(form);
  const auto window = w.reader.frontWindow();
  const AXElement app = w.ax.application(window->processID);
  // setAttribute() changes the simulation's state without adding to writes(), so the zero expected
  // below speaks of the reader alone.
  w.ax.setAttribute(app, "AXManualAccessibility", AXValue(std::string("yes")));
  EXPECT_EQ(w.reader.askForFields(*window, kit::FormAsk::none), kit::FormAsk::enhanced);
  w.reader.putBackWhatWasAsked();
  EXPECT_EQ(w.ax.writes(app, "AXManualAccessibility"), 0);
  EXPECT_EQ(w.ax.copyAttribute(app, "AXManualAccessibility"), platform::AXResult(AXValue(std::string("yes"))));
  EXPECT_EQ(platform::axValueAs<bool>(w.ax.copyAttribute(app, "AXEnhancedUserInterface")), false);
}

TEST(LiveFormReader, HiddenFieldsShowOnceAskedAndGoAwayWhenPutBack) {
  TextApps::Form form = signIn();
  form.windows[0].elements[1].children[1].unpublished = true;  // the Email field
  form.enhancedUserInterface = TextApps::Switch::off;
  ReaderWorld w(form);
  const auto window = w.reader.frontWindow();
  EXPECT_EQ(w.read(*window)->size(), 4u);
  // Passing `manual` as already tried takes the reader on to the enhanced switch, which was set to
  // off above. Once that is on, Email joins the other four fields.
  EXPECT_EQ(w.reader.askForFields(*window, kit::FormAsk::manual), kit::FormAsk::enhanced);
  EXPECT_EQ(w.read(*window)->size(), 5u);
  w.reader.forget();
  EXPECT_FALSE(w.ax.isPublishing(window->processID));
}

TEST(LiveFormReader, IsInFrontUnlessAnotherWindowOrApplicationOrATimeOut) {
  ReaderWorld w;
  const auto window = w.reader.frontWindow();
  EXPECT_TRUE(w.reader.isInFront(*window));
  const AXElement app = w.ax.application(window->processID);
  // Having no focused window is no sign of another window, so the answer stays true. A time-out
  // leaves the question open and gives false.
  w.ax.clearAttribute(app, "AXFocusedWindow");
  EXPECT_TRUE(w.reader.isInFront(*window));
  w.ax.hang(window->processID, true);
  EXPECT_FALSE(w.reader.isInFront(*window));
  w.ax.hang(window->processID, false);
  w.apps.launch("Notes", {"Body"});
  EXPECT_FALSE(w.reader.isInFront(*window));
}

TEST(LiveFormReader, AMainThreadMessageWaitsAtMostItsShareAndNoMoreAreSentAfterATimeOut) {
  ReaderWorld w;
  const auto window = w.reader.frontWindow();
  ASSERT_TRUE(w.read(*window));
  w.ax.hang(window->processID, true);
  auto start = w.desktop.clock().uptime();
  // The first message uses up the whole 100 ms, and the count of 1 shows that nothing is retried
  // or asked further after that.
  int before = w.ax.messages();
  EXPECT_EQ(w.reader.keyboard("f2").focused, std::nullopt);
  EXPECT_EQ(w.desktop.clock().uptime() - start, 100ms);
  EXPECT_EQ(w.ax.messages() - before, 1);

  // Answering a key, the wait shrinks to what is left of the key budget.
  w.budget.deadline = static_cast<uint64_t>((w.desktop.clock().uptime() + 30ms).count());
  start = w.desktop.clock().uptime();
  EXPECT_EQ(w.reader.value("f2"), std::nullopt);
  EXPECT_EQ(w.desktop.clock().uptime() - start, 30ms);
  // `start` is not taken anew: with the deadline reached, this request adds no time and the total
  // stays at 30 ms.
  EXPECT_EQ(w.reader.frame(*window), std::nullopt);
  EXPECT_EQ(w.desktop.clock().uptime() - start, 30ms);
}

// The outer optional says whether the look has ended, the inner one whether it found a window.
// `out` must outlive the task.
platform::Task<> collectFront(kit::FormReading& reader, std::optional<std::optional<kit::FormWindow>>* out) {
  platform::Task<std::optional<kit::FormWindow>> lookingAtFront = reader.awaitFrontWindow();
  *out = co_await std::move(lookingAtFront);
}

TEST(LiveFormReader, TheAwaitedFrontWindowSendsNothingFromTheMainThreadAndTheLatestWins) {
  ReaderWorld w;
  const auto window = w.reader.frontWindow();
  ASSERT_TRUE(window);
  std::optional<std::optional<kit::FormWindow>> first, second;
  platform::spawn(w.desktop.executor(), collectFront(w.reader, &first));
  platform::spawn(w.desktop.executor(), collectFront(w.reader, &second));
  w.desktop.runUntilIdle();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(*first, std::nullopt);
  ASSERT_TRUE(second->has_value());
  EXPECT_EQ((*second)->processID, window->processID);
  EXPECT_EQ((*second)->frame, window->frame);

  // Against an application that never answers, the main thread's own turn
  // sends no message and spends no time; the read gives nothing and the
  // window held stays.
  w.ax.hang(window->processID, true);
  const auto start = w.desktop.clock().uptime();
  const int before = w.ax.messages();
  std::optional<std::optional<kit::FormWindow>> hung;
  platform::spawn(w.desktop.executor(), collectFront(w.reader, &hung));
  // Checked before the executor is drained, so these two see what the spawn itself did and leave
  // out what happens later in runUntilIdle().
  EXPECT_EQ(w.ax.messages(), before);
  EXPECT_EQ(w.desktop.clock().uptime(), start);
  w.desktop.runUntilIdle();
  ASSERT_TRUE(hung);
  EXPECT_EQ(*hung, std::nullopt);
  EXPECT_EQ(w.reader.heldProcessID(), window->processID);
}

TEST(LiveFormReader, ACommandVInAnotherApplicationPastesDuringASlowRead) {
  testing::CoordinatorHarness h;
  h.copy("Ada");
  h.desktop.system().setAccessibility(true);
  ASSERT_TRUE(h.desktop.textApps().launch(testing::bigForm("Browser", 200, 2000)));
  h.start();
  LiveFormReader reader{{.accessibility = h.desktop.accessibility(),
                         .workspace = h.desktop.workspace(),
                         .clock = h.desktop.clock(),
                         .executor = h.desktop.executor(),
                         .keyBudget = h.app->keyBudget()}};
  const auto window = reader.frontWindow();
  ASSERT_TRUE(window);
  h.desktop.accessibility().setDelay(window->processID, 1ms);
  // With a thread of its own, the read queue can wait on slow messages while the main thread stays
  // free for the key.
  h.desktop.executor().giveOwnThread(
      h.desktop.executor().serialQueue(std::string(LiveFormReader::readQueue)));
  std::optional<Fields> read;
  platform::spawn(h.desktop.executor(), collect(reader, *window, &read));
  h.desktop.advance(200ms);
  // The read must still be under way here, or the paste below would prove nothing.
  ASSERT_FALSE(read.has_value());

  h.desktop.workspace().activate(testing::CoordinatorHarness::notes);
  h.pressPasteChord();
  h.settle();
  h.desktop.advance(50ms);
  h.settle();
  EXPECT_EQ(h.typed(), "Ada");
  // The right text is not enough: neither a late answer nor a busy main thread may have been
  // recorded on the way.
  EXPECT_TRUE(h.events("tap.lateAnswer").empty());
  EXPECT_TRUE(h.events("tap.mainBusy").empty());

  // Longer than the walk's 2 s limit, so the read has ended by now. It gives fields although
  // another application came to the front meanwhile.
  h.desktop.advance(3s);
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(read->has_value());
  if (h.coordinator) h.coordinator->stop();
}

}  // namespace
}  // namespace tavilune::app

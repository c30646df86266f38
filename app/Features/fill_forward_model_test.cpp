// Fill Forward through the composition root on the simulated desktop: the
// chooser's refusals and choices, and runs over the real paste chain into a
// form's fields and into a spreadsheet, with every way a run stops.
#include "app/Features/fill_forward_model.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <variant>

#include "app/testing/test_application.h"
#include "kit/Interface/forward_say.h"
#include "platform/sim/pasteboard.h"
#include "platform/sim/picture_data.h"
#include "platform/sim/text_apps.h"

namespace tavilune::app {
namespace {

using namespace std::chrono_literals;
using platform::sim::FormElement;
using platform::sim::TextApps;

constexpr int64_t kCommandKey = 55;

class FillForwardTest : public ::testing::Test, public testing::TestApplication {
 public:
  void SetUp() override {
    app = startWithNotes();
    FormElement notes = FormElement::textField("Notes", {20, 180, 200, 22});
    notes.keepsFocusOnTab = true;
    TextApps::Form shop{.name = "Shop",
                        .windows = {{.title = "Checkout",
                                     .frame = {100, 100, 600, 400},
                                     .elements = {FormElement::textField("Name", {20, 20, 200, 22}),
                                                  FormElement::textField("E-mail", {20, 60, 200, 22}),
                                                  FormElement::textField("City", {20, 100, 200, 22}),
                                                  FormElement::secureField("Password", {20, 140, 200, 22}), notes,
                                                  FormElement::textField("Zip", {20, 220, 200, 22})}}}};
    desktop.textApps().launch(shop);
  }
  void TearDown() override {
    if (app) app->prepareForTermination();
  }
  void copy(const std::string& text) {
    TestApplication::copy(*app, text);
    desktop.runUntilIdle();
  }
  // A copy of `bytes` as `type` alone, as a file or picture is copied.
  void copyAs(const std::string& type, std::vector<uint8_t> bytes) {
    app->store().setOn(true);
    app->store().observeCopy({{type, std::move(bytes)}}, false, std::nullopt);
    desktop.runUntilIdle();
  }
  // The next field or copy pasted as a ⌘V elsewhere would paste it.
  void pasteOneElsewhere() {
    ASSERT_TRUE(std::holds_alternative<PasteFlowStore::PreparedPaste>(app->store().prepareNextPaste(false)));
    const std::optional<core::PasteTicket> ticket = app->store().beginPaste();
    ASSERT_TRUE(ticket);
    ASSERT_TRUE(app->store().commitPaste(ticket->tx));
    desktop.runUntilIdle();
  }
  void focus(const std::string& field) {
    desktop.textApps().focus("Shop", field);
    desktop.runUntilIdle();
  }
  void open() {
    app->forward().open("key");
    desktop.runUntilIdle();
  }
  // Opens the chooser and answers Yes; the run goes on for `after`.
  void fill(platform::Nanoseconds after = 10s) {
    open();
    app->forward().fill();
    desktop.advance(after);
    desktop.runUntilIdle();
  }
  std::string field(const std::string& name) {
    return desktop.textApps().text("Shop", name).value_or("(no field)");
  }
  std::vector<std::string> waiting() {
    std::vector<std::string> previews;
    for (const core::EntryView& view : app->store().views()) {
      if (!view.consumed && !view.skipped) previews.push_back(view.preview);
    }
    return previews;
  }
  // The run's end as journalled: done, of, stop.
  std::vector<std::string> end() {
    const auto ends = events("forward.end");
    if (ends.empty()) return {};
    const auto& f = ends.back().fields;
    return {f.at("done"), f.at("of"), f.at("stop")};
  }
  const std::optional<kit::FormNotif>& line() { return bar(*app).forwardSays(); }
  // The Flow emptied and the bar's line gone, for the next case.
  void clearAll() {
    app->flow().clearSequence();
    desktop.advance(10s);
    desktop.runUntilIdle();
  }
  std::string clipboardText() {
    for (const auto& item : desktop.pasteboards().general().items()) {
      for (const auto& entry : item.entries) {
        if (entry.type == "public.utf8-plain-text" && entry.bytes) return {entry.bytes->begin(), entry.bytes->end()};
      }
    }
    return "(none)";
  }

  std::unique_ptr<testing::AppUnderTest> app;
};

TEST_F(FillForwardTest, ThreeCopiesGoIntoThreeFieldsWithTwoTabs) {
  copy("Ada");
  copy("ada@example.com");
  copy("London");
  focus("Name");
  fill(3s);
  EXPECT_EQ(field("Name"), "Ada");
  EXPECT_EQ(field("E-mail"), "ada@example.com");
  EXPECT_EQ(field("City"), "London");
  EXPECT_TRUE(waiting().empty());
  EXPECT_EQ(events("forward.tab").size(), 2u);
  EXPECT_EQ(end(), (std::vector<std::string>{"3", "3", "none"}));
  const auto fills = events("forward.fill");
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].fields.at("how"), "tabBetween");
  EXPECT_EQ(fills[0].fields.at("target"), "fields");
  ASSERT_TRUE(line());
  EXPECT_EQ(line()->content.primary, "3 filled forward");
  EXPECT_FALSE(app->destinations().runElsewhere);
  // The result line goes after 8 s.
  desktop.advance(8s);
  desktop.runUntilIdle();
  EXPECT_FALSE(line());
}

TEST_F(FillForwardTest, ACopyArrivingTakesTheResultLineAwayAtOnce) {
  copy("Ada");
  focus("Name");
  fill(2s);
  ASSERT_TRUE(line());
  EXPECT_EQ(line()->content.primary, "1 filled forward");
  copy("Grace");
  EXPECT_FALSE(line());
}

TEST_F(FillForwardTest, TenFieldsTakingTheFocusAtOnceFillWithinTheirSettleAndLooks) {
  TextApps::Form long_{.name = "Long", .windows = {{.title = "Ten", .frame = {100, 100, 600, 600}, .elements = {}}}};
  for (int i = 0; i < 10; ++i) {
    long_.windows[0].elements.push_back(FormElement::textField("F" + std::to_string(i), {20, 20.0 + 40 * i, 200, 22}));
  }
  desktop.textApps().launch(long_);
  for (int i = 0; i < 10; ++i) copy("v" + std::to_string(i));
  desktop.textApps().focus("Long", "F0");
  desktop.runUntilIdle();
  open();
  const auto began = desktop.clock().uptime();
  app->forward().fill();
  while (app->forward().isRunning && desktop.clock().uptime() - began < 20s) desktop.advance(10ms);
  const auto took = desktop.clock().uptime() - began;
  EXPECT_EQ(end(), (std::vector<std::string>{"10", "10", "none"}));
  EXPECT_EQ(desktop.textApps().text("Long", "F9"), "v9");
  EXPECT_LE(took, 10 * std::chrono::milliseconds(app->settleMs()) + 9 * 90ms + 10ms);
}

TEST_F(FillForwardTest, TheCommandTogglesTheChooserAndRefusesWhatCannotBeFilled) {
  copy("Ada");
  focus("Name");
  open();
  ASSERT_TRUE(app->forward().chooser());
  EXPECT_EQ(app->forward().chooser()->count(), 1);
  EXPECT_TRUE(bar(*app).forward());
  open();
  EXPECT_FALSE(app->forward().chooser());
  EXPECT_FALSE(bar(*app).forward());
  ASSERT_EQ(events("forward.close").size(), 1u);
  EXPECT_EQ(events("forward.close")[0].fields.at("reason"), "again");
  open();
  EXPECT_TRUE(app->forward().chooser());
  app->notif().escapeKeyPressed();
  desktop.runUntilIdle();
  EXPECT_FALSE(app->forward().chooser());

  // Without Accessibility: refused, and said.
  desktop.system().setAccessibility(false);
  open();
  EXPECT_FALSE(app->forward().chooser());
  ASSERT_EQ(events("forward.refused").size(), 1u);
  EXPECT_EQ(events("forward.refused")[0].fields.at("reason"), "noKeys");
  desktop.system().setAccessibility(true);

  // With the Flow off the command is journalled and refused by the Flow's own notice.
  app->flow().setFlowMode(false);
  desktop.runUntilIdle();
  open();
  EXPECT_FALSE(app->forward().chooser());
  EXPECT_EQ(events("forward.open").size(), 4u);
  EXPECT_EQ(events("forward.refused").size(), 1u);
}

TEST_F(FillForwardTest, OnlyFilesAndPicturesWaitingIsRefusedAsNothingToFill) {
  const std::string file = "file:///Users/ada/report.pdf";
  copyAs("public.file-url", {file.begin(), file.end()});
  copyAs("public.png", platform::sim::pictureData(8, 8, platform::sim::PictureFormat::Png));
  ASSERT_EQ(waiting().size(), 2u);
  focus("Name");
  open();
  EXPECT_FALSE(app->forward().chooser());
  EXPECT_FALSE(bar(*app).forward());
  ASSERT_EQ(events("forward.refused").size(), 1u);
  EXPECT_EQ(events("forward.refused")[0].fields.at("reason"), "nothingToFill");
  EXPECT_EQ(waiting().size(), 2u) << "a refusal consumes nothing";

  // A text behind them is offered, the two passed over.
  copy("Ada");
  open();
  ASSERT_TRUE(app->forward().chooser());
  ASSERT_EQ(app->forward().chooser()->cells.size(), 1u);
  EXPECT_EQ(app->forward().chooser()->cells[0].number, 3);
  EXPECT_EQ(app->forward().chooser()->passedOver, 2);
}

TEST_F(FillForwardTest, ARecordStartedElsewhereOffersItsFieldsFromTheThirdAndFillsThem) {
  copy("Name\tCity\tZip\tCountry\nAda\tLondon\tN1\tUK");
  ASSERT_TRUE(std::holds_alternative<core::records_keep::Kept>(
      app->store().keepAsRecords(app->store().views().at(0).id, true)));
  desktop.runUntilIdle();
  pasteOneElsewhere();
  pasteOneElsewhere();
  focus("Name");
  open();
  ASSERT_TRUE(app->forward().chooser());
  const kit::ForwardChooser& chooser = *app->forward().chooser();
  std::vector<std::pair<int64_t, std::string>> cells;
  for (const auto& cell : chooser.cells) cells.emplace_back(cell.number, cell.title);
  EXPECT_EQ(cells, (std::vector<std::pair<int64_t, std::string>>{{3, "N1"}, {4, "UK"}}));
  ASSERT_TRUE(chooser.record);
  EXPECT_EQ(*chooser.record, (kit::ForwardChooser::Record{.row = 1, .of = 1}));

  app->forward().fill();
  desktop.advance(10s);
  desktop.runUntilIdle();
  EXPECT_EQ(field("Name"), "N1");
  EXPECT_EQ(field("E-mail"), "UK");
  EXPECT_EQ(end(), (std::vector<std::string>{"2", "2", "none"}));
  EXPECT_TRUE(waiting().empty()) << "the record's last field consumed it";
}

TEST_F(FillForwardTest, CellsAreNumberedByTheirPlaceInTheWholeFlowAndADirectionIsKept) {
  for (const char* text : {"one", "two", "three", "four", "five"}) copy(text);
  focus("Name");
  app->store().consumeSelected({app->store().views()[0].id, app->store().views()[1].id});
  app->store().refresh();
  desktop.runUntilIdle();
  open();
  ASSERT_TRUE(app->forward().chooser());
  std::vector<int64_t> numbers;
  for (const auto& cell : app->forward().chooser()->cells) numbers.push_back(cell.number);
  EXPECT_EQ(numbers, (std::vector<int64_t>{3, 4, 5}));

  // Down in a form needs a spreadsheet: Yes does nothing.
  app->forward().choose({kit::ForwardHit::Direction{kit::FillDirection::down}});
  EXPECT_EQ(app->forward().chooser()->how(), kit::ForwardChooser::How::needsASheet);
  app->forward().fill();
  desktop.advance(2s);
  desktop.runUntilIdle();
  EXPECT_TRUE(events("forward.fill").empty());
  EXPECT_EQ(field("Name"), "");
  open();
  EXPECT_FALSE(app->forward().chooser());
  open();
  ASSERT_TRUE(app->forward().chooser());
  EXPECT_EQ(app->forward().chooser()->direction, kit::FillDirection::down);
}

TEST_F(FillForwardTest, CommandHeldAtYesWaitsUpToOneAndAHalfSeconds) {
  struct Case {
    const char* name;
    platform::Nanoseconds held;
    std::vector<std::string> end;
    const char* field;
    const char* pasted;
  };
  const Case cases[] = {{"released at 1.2 s", 1200ms, {"1", "1", "none"}, "Name", "Ada"},
                        {"held 1.6 s", 1600ms, {"0", "1", "keyHeld"}, "Zip", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    copy("Ada");
    focus(c.field);
    desktop.keyEvents().keyDown(kCommandKey);
    open();
    app->forward().fill();
    desktop.advance(c.held);
    desktop.keyEvents().keyUp(kCommandKey);
    desktop.advance(3s);
    desktop.runUntilIdle();
    EXPECT_EQ(end(), c.end);
    EXPECT_EQ(field(c.field), c.pasted);
    const auto starts = events("forward.start");
    ASSERT_FALSE(starts.empty());
    EXPECT_NE(starts.back().fields.at("waitedMs"), "0");
    clearAll();
  }
}

TEST_F(FillForwardTest, ARunStopsWhereTheFormIsNoLongerWhatItBeganWith) {
  struct Case {
    const char* name;
    const char* start;
    std::function<void(FillForwardTest&)> during;
    std::vector<std::string> end;
    // When `during` acts: by default past the first paste and its Tab, before
    // the second paste; the Tab follows the first paste 60 ms after it.
    platform::Nanoseconds at = 120ms;
  };
  const auto command = platform::EventFlags::command;
  const Case cases[] = {
      {"a password field at the start", "Password", nullptr, {"0", "3", "secureField"}},
      {"a password field reached by Tab", "City", nullptr, {"1", "3", "secureField"}},
      {"Tab not moving", "Notes", nullptr, {"1", "3", "tabDidNotMove"}},
      {"Escape on the bar", "Name",
       [](FillForwardTest& t) { t.app->notif().escapeKeyPressed(); }, {"1", "3", "person"}},
      {"the bar's Stop button", "Name", [](FillForwardTest& t) { t.line()->answer(); }, {"1", "3", "person"}},
      {"a click into another field with the monitor refused", "Name",
       [](FillForwardTest& t) {
         t.desktop.textApps().press({130, 180});
         t.desktop.keyEvents().click();
       },
       {"1", "3", "person"}},
      {"a modifier held before the Tab", "Name", [command](FillForwardTest& t) { t.desktop.keyEvents().hold(command); },
       {"1", "3", "keyHeld"}, 20ms},
      {"a Tab that cannot be posted", "Name",
       [](FillForwardTest& t) { t.desktop.keyEvents().failEventCreation(true); }, {"1", "3", "tabNotSent"}, 20ms},
      {"Accessibility taken away", "Name", [](FillForwardTest& t) { t.desktop.system().setAccessibility(false); },
       {"1", "3", "permission"}},
      {"the Flow turned off", "Name", [](FillForwardTest& t) { t.app->store().setOn(false); },
       {"1", "3", "flowOff"}},
      {"the window moved", "Name", [](FillForwardTest& t) { t.desktop.textApps().moveWindow("Shop", 0, {150, 100}); },
       {"1", "3", "windowChanged"}},
      {"another application in front", "Name", [](FillForwardTest& t) { t.desktop.textApps().activate("Notes"); },
       {"1", "3", "frontChanged"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    desktop.eventMonitors().refuse(std::string_view(c.name).find("refused") != std::string_view::npos);
    copy("a");
    copy("b");
    copy("c");
    focus(c.start);
    open();
    app->forward().fill();
    if (c.during) {
      desktop.advance(c.at);
      c.during(*this);
    }
    desktop.advance(5s);
    desktop.runUntilIdle();
    desktop.keyEvents().hold(0);
    desktop.keyEvents().failEventCreation(false);
    desktop.system().setAccessibility(true);
    app->store().setOn(true);
    EXPECT_EQ(end(), c.end);
    if (c.end[2] == "keyHeld") {
      EXPECT_EQ(events("forward.held").size(), 1u);
    }
    const int64_t done = std::stoll(c.end[0]);
    EXPECT_EQ(static_cast<int64_t>(waiting().size()), 3 - done) << "what was not pasted still waits";
    EXPECT_EQ(field("Password"), "") << "never a password field";
    ASSERT_TRUE(line());
    EXPECT_EQ(line()->content.primary, done == 0 ? "The fill stopped before the first paste"
                                                 : "The fill stopped after " + std::to_string(done) + " of 3");
    clearAll();
  }
}

TEST_F(FillForwardTest, ACopyPutFirstIsPutBackWhenItsPasteFails) {
  copy("first");
  copy("second");
  focus("Name");
  open();
  const std::string second = app->forward().ids().at(1);
  // The clipboard cannot be written: the first paste fails, nothing is consumed.
  desktop.pasteboards().general().failWrites(100);
  app->forward().fill();
  desktop.advance(3s);
  desktop.runUntilIdle();
  desktop.pasteboards().general().failWrites(0);
  EXPECT_EQ(end(), (std::vector<std::string>{"0", "2", "pasteNotSent"}));
  EXPECT_EQ(waiting(), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(field("Name"), "");
  EXPECT_FALSE(second.empty());
}

TEST_F(FillForwardTest, AnotherPasteFirstGivesTheRunTheWrongCopyWhichGoesBackUnsent) {
  copy("a");
  copy("b");
  copy("c");
  focus("Name");
  open();
  app->forward().fill();
  // The second paste waits out the settle time after the first; a ⌘V
  // elsewhere in that time takes the copy the run meant.
  while (events("forward.tab").empty()) desktop.advance(10ms);
  desktop.advance(60ms);
  ASSERT_EQ(events("paste.sent").size(), 1u);
  pasteOneElsewhere();
  desktop.advance(5s);
  desktop.runUntilIdle();
  EXPECT_EQ(end(), (std::vector<std::string>{"1", "3", "flowChanged"}));
  EXPECT_EQ(field("Name"), "a");
  EXPECT_EQ(field("E-mail"), "");
  EXPECT_EQ(waiting(), (std::vector<std::string>{"c"})) << "the copy handed out by mistake still waits";
  pasteOneElsewhere();  // and is the next a ⌘V pastes
  EXPECT_TRUE(waiting().empty());
}

TEST_F(FillForwardTest, PastesThatDoNotGoOutStopBeforeTheFirstAndPasteNothing) {
  struct Case {
    const char* name;
    std::function<void(FillForwardTest&)> before;  // just before Yes
    const char* stop;
  };
  const Case cases[] = {
      {"a copy still being read", [](FillForwardTest& t) {
         t.desktop.pasteboards().general().copy({platform::sim::OfferedItem().lazy(
             "public.utf8-plain-text",
             platform::sim::Provider{.takes = 200ms, .gives = platform::pasteboardBytes("slow")})});
       }, "copyBeingRead"},
      {"another copy between our clear and our write", [](FillForwardTest& t) {
         t.desktop.pasteboards().general().at(platform::sim::Moment::AfterClear,
                                             [&t] { t.desktop.pasteboards().general().copyText("theirs"); });
       }, "clipboardChanged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    copy("a");
    copy("b");
    focus("Name");
    open();
    c.before(*this);
    app->forward().fill();
    desktop.advance(3s);
    desktop.runUntilIdle();
    EXPECT_EQ(end(), (std::vector<std::string>{"0", "2", c.stop}));
    EXPECT_EQ(field("Name"), "");
    const std::vector<std::string> left = waiting();
    ASSERT_GE(left.size(), 2u);
    EXPECT_EQ((std::vector<std::string>{left[0], left[1]}), (std::vector<std::string>{"a", "b"}))
        << "nothing of the run was consumed";
    clearAll();
  }
}

TEST_F(FillForwardTest, AnApplicationAskedToPublishItsFieldsIsAskedAgainAfterThreeReadsAndPutBack) {
  using Switch = TextApps::Switch;
  ASSERT_TRUE(desktop.textApps().publishOnlyWhenAsked("Shop", Switch::off, Switch::off));
  const int32_t pid = desktop.textApps().app("Shop")->pid;
  // Asked the first way, it shows its fields only after 2 s.
  desktop.accessibility().showPublishedAfter(pid, 2s, 0);
  copy("Ada");
  copy("ada@example.com");
  focus("Name");
  open();
  app->forward().fill();
  desktop.advance(1s);
  ASSERT_TRUE(line());
  EXPECT_EQ(line()->content.primary, "Tavilune is reading this window");
  desktop.advance(8s);
  desktop.runUntilIdle();
  const auto reads = events("forward.read");
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0].fields.at("asked"), "enhanced") << "the second way was asked after three reads";
  EXPECT_EQ(reads[0].fields.at("text"), "true");
  EXPECT_EQ(end(), (std::vector<std::string>{"2", "2", "none"}));
  EXPECT_EQ(field("Name"), "Ada");
  EXPECT_EQ(field("E-mail"), "ada@example.com");
  // Both switches are put back when the run ends.
  const platform::AXElement shopApp = desktop.accessibility().application(pid);
  for (const char* name : {"AXManualAccessibility", "AXEnhancedUserInterface"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(platform::axValueAs<bool>(desktop.accessibility().copyAttribute(shopApp, name)), false);
  }
  EXPECT_FALSE(desktop.accessibility().isPublishing(pid));
}

TEST_F(FillForwardTest, YesAfterAnotherApplicationCameInFrontShowsItsChooserAndPastesNothing) {
  for (const char* text : {"a", "b"}) copy(text);
  bringToFront("com.microsoft.Excel", "Sheet");
  desktop.runUntilIdle();
  open();
  ASSERT_TRUE(app->forward().chooser());
  EXPECT_EQ(app->forward().chooser()->target, kit::ForwardTarget::sheet);
  // ⌘Tab to the form before Yes.
  focus("Name");
  app->forward().fill();
  desktop.advance(3s);
  desktop.runUntilIdle();
  EXPECT_TRUE(events("forward.fill").empty());
  ASSERT_TRUE(app->forward().chooser());
  EXPECT_EQ(app->forward().chooser()->target, kit::ForwardTarget::fields);
  EXPECT_EQ(waiting(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(field("Name"), "");
}

TEST_F(FillForwardTest, FiveCopiesGoIntoASpreadsheetAsOneBlockOfTwoColumns) {
  desktop.textApps().launchSheet("Sheet", 10, 6);
  for (const char* text : {"a", "b\tc", "d", "e", "f"}) copy(text);
  desktop.textApps().focus("Sheet", "B2");
  desktop.runUntilIdle();
  open();
  ASSERT_TRUE(app->forward().chooser());
  EXPECT_EQ(app->forward().chooser()->target, kit::ForwardTarget::sheet);
  app->forward().choose({kit::ForwardHit::Direction{kit::FillDirection::grid}});
  app->forward().choose({kit::ForwardHit::Fewer{}});
  ASSERT_EQ(app->forward().chooser()->columns(), 2);
  app->forward().fill();
  desktop.advance(3s);
  desktop.runUntilIdle();
  EXPECT_EQ(end(), (std::vector<std::string>{"5", "5", "none"}));
  EXPECT_EQ(clipboardText(), "a\t\"b\tc\"\nd\te\nf");
  const auto cells = desktop.textApps().cells("Sheet");
  ASSERT_TRUE(cells);
  EXPECT_EQ((std::vector<std::string>{(*cells)[1][1], (*cells)[1][2], (*cells)[2][1], (*cells)[2][2], (*cells)[3][1],
                                      (*cells)[3][2]}),
            (std::vector<std::string>{"a", "b\tc", "d", "e", "f", ""}));
  EXPECT_TRUE(waiting().empty());
  ASSERT_TRUE(line());
  EXPECT_EQ(line()->content.primary, "5 filled forward");
}

TEST_F(FillForwardTest, ASpreadsheetPasteThatFailsConsumesNothing) {
  for (const char* text : {"a", "b", "c"}) copy(text);
  bringToFront("com.microsoft.Excel", "Sheet");
  desktop.runUntilIdle();
  open();
  desktop.pasteboards().general().failWrites(100);
  app->forward().fill();
  desktop.advance(3s);
  desktop.runUntilIdle();
  desktop.pasteboards().general().failWrites(0);
  EXPECT_EQ(end(), (std::vector<std::string>{"0", "3", "pasteNotSent"}));
  EXPECT_EQ(waiting(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(FillForwardTest, ASpreadsheetPasteChecksTheApplicationTheChooserWasMadeFor) {
  desktop.textApps().launchSheet("Sheet", 10, 6);
  for (const char* text : {"a", "b"}) copy(text);
  desktop.textApps().focus("Sheet", "B2");
  desktop.runUntilIdle();
  open();
  ASSERT_EQ(app->forward().chooser()->target, kit::ForwardTarget::sheet);
  // ⌘ still held at Yes: the run waits, and meanwhile the form comes in front.
  desktop.keyEvents().keyDown(kCommandKey);
  app->forward().fill();
  desktop.advance(300ms);
  focus("Name");
  desktop.keyEvents().keyUp(kCommandKey);
  desktop.advance(3s);
  desktop.runUntilIdle();
  EXPECT_EQ(end(), (std::vector<std::string>{"0", "2", "frontChanged"}));
  EXPECT_EQ(waiting(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(field("Name"), "");
}

}  // namespace
}  // namespace tavilune::app

// Paste What Fits through the composition root on the simulated desktop: the
// refusals before and after the field is read, a copy pasted out of its turn,
// a rewritten value proposed and pasted on Yes, and the shared work line.
#include "app/Features/paste_what_fits.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "app/Features/work_slot.h"
#include "app/testing/test_application.h"
#include "platform/sim/text_apps.h"

namespace tavilune::app {
namespace {

using namespace std::chrono_literals;
using platform::sim::FormElement;
using platform::sim::TextApps;

kit::FormNotif formsLine(const std::string& primary) {
  kit::NotifContent content;
  content.primary = primary;
  return kit::FormNotif{.content = content};
}

// A field labelled by its name, as a form's field is.
FormElement labelled(FormElement field) {
  field.title = field.field;
  return field;
}

class PasteWhatFitsTest : public ::testing::Test, public testing::TestApplication {
 public:
  void SetUp() override {
    app = startWithNotes();
    TextApps::Form shop{.name = "Shop",
                        .windows = {{.title = "Checkout",
                                     .frame = {100, 100, 600, 400},
                                     .elements = {labelled(FormElement::textField("E-mail", {20, 20, 200, 22})),
                                                  labelled(FormElement::textField("Phone, digits only", {20, 60, 200, 22})),
                                                  labelled(FormElement::secureField("Password", {20, 100, 200, 22})),
                                                  FormElement::textField("Notes", {20, 140, 200, 22})}}}};
    desktop.textApps().launch(shop);
  }
  void TearDown() override {
    if (app) app->prepareForTermination();
  }
  void copy(const std::string& text) {
    desktop.pasteboards().general().copyText(text);
    desktop.advance(1s);
    desktop.runUntilIdle();
  }
  void focus(const std::string& field) {
    desktop.textApps().focus("Shop", field);
    desktop.runUntilIdle();
  }
  void run() {
    platform::spawn(desktop.executor(), app->fits().run("menu"));
    desktop.advance(500ms);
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
  std::vector<std::string> fitsKinds() const {
    std::vector<std::string> out;
    for (const std::string& kind : kinds()) {
      if (kind.starts_with("fits.")) out.push_back(kind);
    }
    return out;
  }
  const std::optional<kit::FormNotif>& workLine() { return bar(*app).workSays(); }

  std::unique_ptr<testing::AppUnderTest> app;
};

TEST_F(PasteWhatFitsTest, ACopyThatFitsAsCopiedIsPastedOutOfTurn) {
  copy("Ada");
  copy("ada@example.com");
  copy("Grace");
  focus("E-mail");
  run();
  EXPECT_EQ(field("E-mail"), "ada@example.com");
  EXPECT_EQ(waiting(), (std::vector<std::string>{"Ada", "Grace"}));
  const auto pasted = events("fits.pasted");
  ASSERT_EQ(pasted.size(), 1u);
  EXPECT_EQ(pasted[0].fields.at("asks"), "email");
  EXPECT_EQ(pasted[0].fields.at("fitted"), "false");
  EXPECT_EQ(pasted[0].fields.at("waiting"), "2");
  // The pasting line ends after the bar's notice time.
  desktop.advance(6s);
  desktop.runUntilIdle();
  EXPECT_FALSE(workLine());
}

TEST_F(PasteWhatFitsTest, ADigitsOnlyProposalPastesTheWrittenTextOnYes) {
  struct Case {
    const char* name;
    std::function<void(testing::AppUnderTest&)> yes;
  };
  const Case cases[] = {
      {"the bar's button", [](testing::AppUnderTest& a) { a.notif().answerTheOffer(); }},
      {"the Yes key", [](testing::AppUnderTest& a) { a.notif().yesKeyPressed(); }},
  };
  copy("Ada");
  focus("Phone, digits only");
  std::string written;
  const char* const numbers[][2] = {{"+1 (555) 010-0123", "+15550100123"}, {"+1 (555) 010-0124", "+15550100124"}};
  for (std::size_t i = 0; i < 2; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    copy(numbers[i][0]);
    focus("Phone, digits only");
    run();
    ASSERT_TRUE(app->fits().proposal());
    const std::string copyID = app->fits().proposal()->copyID;
    ASSERT_TRUE(workLine());
    EXPECT_NE(workLine()->content.primary.find(std::string(" will be written ") + numbers[i][1]), std::string::npos)
        << workLine()->content.primary;
    EXPECT_EQ(field("Phone, digits only"), written);
    c.yes(*app);
    desktop.advance(500ms);
    desktop.runUntilIdle();
    written += numbers[i][1];
    EXPECT_EQ(field("Phone, digits only"), written);
    EXPECT_EQ(app->store().textPayload(copyID), numbers[i][0]);
    const auto pasted = events("fits.pasted");
    ASSERT_EQ(pasted.size(), i + 1);
    EXPECT_EQ(pasted.back().fields.at("fitted"), "true");
    EXPECT_EQ(waiting(), std::vector<std::string>{"Ada"});
  }
}

TEST_F(PasteWhatFitsTest, EachReasonNotToPasteIsJournalledOrSaid) {
  struct Case {
    const char* name;
    std::function<void(PasteWhatFitsTest&)> setUp;
    std::vector<std::string> fits;  // the run's "fits." events
    std::optional<std::string> reason;
  };
  const Case cases[] = {
      {"a fill under way", [](PasteWhatFitsTest& t) { t.app->destinations().fillIsOn = true; },
       {"fits.run"}, std::nullopt},
      {"a run elsewhere", [](PasteWhatFitsTest& t) { t.app->destinations().runElsewhere = true; },
       {"fits.run"}, std::nullopt},
      {"a password field", [](PasteWhatFitsTest& t) { t.focus("Password"); },
       {"fits.run", "fits.refused"}, "password"},
      {"a field that says nothing", [](PasteWhatFitsTest& t) { t.focus("Notes"); },
       {"fits.run", "fits.refused"}, "saysNothing"},
      {"nothing fits", [](PasteWhatFitsTest& t) { t.focus("Phone, digits only"); },
       {"fits.run", "fits.refused"}, "nothingFits"},
      {"three fit equally",
       [](PasteWhatFitsTest& t) {
         t.copy("b@example.com");
         t.copy("c@example.com");
         t.copy("d@example.com");
         t.focus("E-mail");
       },
       {"fits.run", "fits.refused"}, "severalFit"},
      {"no field",
       [](PasteWhatFitsTest& t) {
         platform::sim::Accessibility& ax = t.desktop.accessibility();
         ax.failAttribute(ax.application(t.desktop.workspace().frontmostApplication()->pid),
                          "AXFocusedUIElement", platform::AXError::noValue);
       },
       {"fits.run", "fits.refused"}, "noField"},
      {"the Flow off", [](PasteWhatFitsTest& t) { t.app->flow().setFlowMode(false); }, {"fits.run"},
       std::nullopt},
  };
  copy("Ada");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    focus("E-mail");
    journal.clear();
    c.setUp(*this);
    run();
    EXPECT_EQ(fitsKinds(), c.fits);
    const auto refused = events("fits.refused");
    if (c.reason) {
      ASSERT_EQ(refused.size(), 1u);
      EXPECT_EQ(refused[0].fields.at("reason"), *c.reason);
    }
    EXPECT_EQ(field("E-mail"), "");
    app->destinations().fillIsOn = false;
    app->destinations().runElsewhere = false;
  }
}

TEST_F(PasteWhatFitsTest, APasswordFieldIsNeverAskedWhatItSays) {
  copy("Ada");
  focus("Password");
  platform::sim::Accessibility& ax = desktop.accessibility();
  const int before = ax.reads();
  run();
  EXPECT_EQ(events("fits.refused").at(0).fields.at("reason"), "password");
  EXPECT_EQ(ax.secureValueRequests(), 0);
  EXPECT_EQ(field("Password"), "");
  EXPECT_GT(ax.reads(), before);
}

TEST_F(PasteWhatFitsTest, ARunAndItsLateTimerLeaveTheRememberedFormsLineAlone) {
  copy("Ada");
  copy("+1 (555) 010-0123");
  // The remembered forms ask on the bar first.
  app->workSlot().set(WorkSlot::Owner::forms, formsLine("Remember this form?"));
  focus("Notes");
  run();
  ASSERT_TRUE(workLine());
  EXPECT_EQ(workLine()->content.primary, "Remember this form?");

  // A proposal takes the line; the forms' later clear leaves it.
  focus("Phone, digits only");
  run();
  ASSERT_TRUE(app->fits().proposal());
  EXPECT_FALSE(app->workSlot().clear(WorkSlot::Owner::forms));
  ASSERT_TRUE(workLine());
  EXPECT_NE(workLine()->content.primary, "Remember this form?");

  // The forms ask again over the proposal: it ends as replaced, and its timer
  // firing later leaves the forms' line.
  app->workSlot().set(WorkSlot::Owner::forms, formsLine("Remember this form?"));
  EXPECT_FALSE(app->fits().proposal());
  const auto left = events("fits.proposal.left");
  ASSERT_FALSE(left.empty());
  EXPECT_EQ(left.back().fields.at("reason"), "replaced");
  desktop.advance(30s);
  desktop.runUntilIdle();
  ASSERT_TRUE(workLine());
  EXPECT_EQ(workLine()->content.primary, "Remember this form?");
}

}  // namespace
}  // namespace tavilune::app

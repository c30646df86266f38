// Paste What Fits through the composition root on the simulated desktop: the
// refusals before and after the field is read, a copy pasted out of its turn,
// a rewritten value proposed and pasted on Yes, and the shared work line.
#include "app/Features/paste_what_fits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <set>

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

// The application launched with Notes and then Shop in front, whose checkout
// form has a field of each kind.
class Shop : public testing::TestApplication {
 public:
  Shop() {
    app = startWithNotes();
    TextApps::Form shop{.name = "Shop",
                        .windows = {{.title = "Checkout",
                                     .frame = {100, 100, 600, 400},
                                     .elements = {labelled(FormElement::textField("E-mail", {20, 20, 200, 22})),
                                                  labelled(FormElement::textField("Phone, digits only", {20, 60, 200, 22})),
                                                  labelled(FormElement::secureField("Password", {20, 100, 200, 22})),
                                                  FormElement::textField("Notes", {20, 140, 200, 22}),
                                                  labelled(FormElement::textField("Card PIN", {20, 180, 200, 22}))}}}};
    desktop.textApps().launch(shop);
  }
  ~Shop() {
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
  std::optional<Notice> commandNotice() {
    const Feedback::Shown& shown = app->feedback().shown().value();
    const auto found = shown.find(Notice::Slot::command);
    if (found == shown.end()) return std::nullopt;
    return found->second;
  }
  // A proposal to write the copy's digits into the phone field, standing.
  std::string propose(const std::string& number) {
    copy(number);
    focus("Phone, digits only");
    run();
    return app->fits().proposal() ? app->fits().proposal()->copyID : std::string();
  }
  // "Ada" waits before the phone number proposed for the phone field; the
  // journal starts after the proposal.
  std::string proposeAfterAda() {
    copy("Ada");
    const std::string copyID = propose("+1 (555) 010-0123");
    journal.clear();
    return copyID;
  }
  std::vector<std::string> leftReasons() {
    std::vector<std::string> reasons;
    for (const auto& event : events("fits.proposal.left")) reasons.push_back(event.fields.at("reason"));
    return reasons;
  }

  std::unique_ptr<testing::AppUnderTest> app;
};

class PasteWhatFitsTest : public ::testing::Test, public Shop {};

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
      {"a field for a secret", [](PasteWhatFitsTest& t) { t.focus("Card PIN"); },
       {"fits.run", "fits.refused"}, "secret"},
      {"no field",
       [](PasteWhatFitsTest& t) {
         platform::sim::Accessibility& ax = t.desktop.accessibility();
         ax.failAttribute(ax.application(t.desktop.workspace().frontmostApplication()->pid),
                          "AXFocusedUIElement", platform::AXError::noValue);
       },
       {"fits.run", "fits.refused"}, "noField"},
      // Last: the Flow stays off.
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
    EXPECT_EQ(field("Card PIN"), "");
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

TEST_F(PasteWhatFitsTest, ARunWhilePasteAllGoesOnOnlyJournalsItself) {
  copy("Ada");
  copy("ada@example.com");
  focus("Notes");
  app->flow().pasteAllTriggered();
  ASSERT_TRUE(app->flow().state().value().batch);
  journal.clear();
  // Else the field, which says nothing, would be refused.
  platform::spawn(desktop.executor(), app->fits().run("key"));
  desktop.runUntilIdle();
  EXPECT_EQ(fitsKinds(), std::vector<std::string>{"fits.run"});
}

TEST_F(PasteWhatFitsTest, APasteStillQueuedWhenTheApplicationGoesEndsWithoutAWord) {
  copy("ada@example.com");
  propose("+1 (555) 010-0123");
  app->notif().yesKeyPressed();
  for (int step = 0; step < 100 && events("fits.pasted").empty(); ++step) {
    desktop.advance(5ms);
    desktop.runUntilIdle();
  }
  ASSERT_EQ(events("fits.pasted").size(), 1u);
  // Right after a paste, the next waits for the target to settle; the run is
  // started as the command starts it, owned by no one.
  focus("E-mail");
  platform::spawn(desktop.executor(), app->fits().run("menu"));
  desktop.runUntilIdle();
  ASSERT_EQ(events("fits.pasted").size(), 1u);
  ASSERT_TRUE(events("fits.notSent").empty());
  app->prepareForTermination();
  app.reset();
  desktop.advance(1s);
  desktop.runUntilIdle();
  EXPECT_EQ(events("fits.pasted").size(), 1u);
  EXPECT_TRUE(events("fits.notSent").empty());
}

TEST(PasteWhatFits, AReasonFoundBeforeTheFieldIsReadIsTheFlowsNotice) {
  struct Case {
    const char* name;
    bool withACopy;
    std::function<void(Shop&)> setUp;
    Notice said;
  };
  const Case cases[] = {
      // The waiting copies are looked at before Accessibility.
      {"no copy, no Accessibility", false,
       [](Shop& t) { t.desktop.system().setAccessibility(false); }, Notice::nothingToPaste},
      {"no Accessibility", true, [](Shop& t) { t.desktop.system().setAccessibility(false); },
       Notice::pasteNeedsAccessibility},
      {"this application in front", true,
       [](Shop& t) {
         t.bringToFront(t.desktop.workspace().ownBundleID().value_or(""), "Tavilune");
       },
       Notice::noPasteTarget},
      {"this application holding the keyboard", true,
       [](Shop& t) { t.desktop.workspace().setOwnWindowKey(true); }, Notice::noPasteTarget},
      {"the Flow off", true, [](Shop& t) { t.app->flow().setFlowMode(false); },
       Notice::flowOff},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto world = std::make_unique<Shop>();
    Shop& t = *world;
    if (c.withACopy) t.copy("ada@example.com");
    t.focus("E-mail");
    c.setUp(t);
    t.journal.clear();
    platform::sim::Accessibility& ax = t.desktop.accessibility();
    const int before = ax.reads();
    t.run();
    EXPECT_EQ(t.commandNotice(), std::optional<Notice>(c.said));
    EXPECT_EQ(t.fitsKinds(), std::vector<std::string>{"fits.run"});
    EXPECT_EQ(ax.reads(), before) << "the field was read";
    EXPECT_EQ(t.field("E-mail"), "");
  }
}

TEST(PasteWhatFits, EachWayAProposalEndsIsJournalled) {
  struct Case {
    const char* name;
    // Done while the proposal stands; it answers the proposal itself when it
    // should.
    std::function<void(Shop&, const std::string& copyID)> then;
    std::vector<std::string> left;
    std::optional<Notice> said;
  };
  const Case cases[] = {
      {"a new run",
       [](Shop& t, const std::string&) {
         t.focus("Notes");
         t.run();
       },
       {"again"}, std::nullopt},
      {"a new copy", [](Shop& t, const std::string&) { t.copy("Grace"); }, {"flowChanged"},
       std::nullopt},
      {"the copy pasted by the next paste",
       [](Shop& t, const std::string& copyID) {
         t.app->store().setAsNext(copyID);
         t.app->store().consumeNext();
         t.desktop.runUntilIdle();
       },
       {"flowChanged"}, std::nullopt},
      {"the Flow turned off",
       [](Shop& t, const std::string&) {
         t.app->flow().setFlowMode(false);
         t.desktop.runUntilIdle();
       },
       {"flowChanged"}, std::nullopt},
      // Yes came before the Flow's change was heard: the proposal was taken
      // by the answer, so no line tells it left.
      {"Yes for a copy removed meanwhile",
       [](Shop& t, const std::string& copyID) {
         t.app->notif().answerTheOffer();
         t.app->store().remove(copyID);
         t.desktop.advance(500ms);
         t.desktop.runUntilIdle();
       },
       {}, Notice::itemGone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto world = std::make_unique<Shop>();
    Shop& t = *world;
    const std::string copyID = t.proposeAfterAda();
    ASSERT_FALSE(copyID.empty());
    c.then(t, copyID);
    EXPECT_EQ(t.leftReasons(), c.left);
    EXPECT_FALSE(t.app->fits().proposal());
    EXPECT_EQ(t.commandNotice(), c.said);
    EXPECT_TRUE(t.events("fits.pasted").empty());
    EXPECT_EQ(t.field("Phone, digits only"), "");
    EXPECT_FALSE(t.workLine());
  }
}

TEST_F(PasteWhatFitsTest, TheFirstProposalStandsUntilAnsweredAndALaterOneForItsStay) {
  // The proposal rules as the settings give them: 5 s, and the first of a
  // kind stays until it is answered.
  PilePresenter& presenter = app->notif();
  presenter.proposalRules = [] { return kit::ProposalRules{.isOn = true, .seconds = 5.0, .assistive = false}; };
  auto shown = std::make_shared<std::set<std::string>>();
  presenter.firstProposal = [shown](const std::string& kind) { return shown->insert(kind).second; };

  copy("Ada");
  propose("+1 (555) 010-0123");
  ASSERT_TRUE(app->fits().proposal());
  desktop.advance(60s);
  desktop.runUntilIdle();
  EXPECT_TRUE(app->fits().proposal());
  EXPECT_TRUE(workLine());
  EXPECT_TRUE(leftReasons().empty());

  journal.clear();
  run();
  ASSERT_TRUE(app->fits().proposal());
  ASSERT_EQ(events("proposal.stay").size(), 1u);
  EXPECT_EQ(events("proposal.stay")[0].fields.at("kind"), "fit");
  // The run itself took 0.5 s of it.
  desktop.advance(4400ms);
  desktop.runUntilIdle();
  EXPECT_TRUE(app->fits().proposal());
  desktop.advance(200ms);
  desktop.runUntilIdle();
  EXPECT_FALSE(app->fits().proposal());
  EXPECT_FALSE(workLine());
  EXPECT_EQ(leftReasons(), (std::vector<std::string>{"again", "time"}));
}

TEST_F(PasteWhatFitsTest, ASentPasteStaysOnTheBarUntilTheFlowChanges) {
  copy("Ada");
  copy("ada@example.com");
  focus("E-mail");
  run();
  ASSERT_EQ(events("fits.pasted").size(), 1u);
  ASSERT_TRUE(workLine());
  desktop.advance(2s);
  desktop.runUntilIdle();
  ASSERT_TRUE(workLine());
  copy("Grace");
  EXPECT_FALSE(workLine());
  EXPECT_TRUE(leftReasons().empty());
}

TEST(PasteWhatFits, APasteNotSentSaysWhyAndConsumesNothing) {
  using Moment = platform::sim::Moment;
  struct Case {
    const char* name;
    std::function<void(Shop&, const std::string& copyID)> meanwhile;
    std::optional<Notice> said;  // none: the field-moved refusal
    bool moved;
    bool gone;
  };
  const auto moveBy = [](double points) {
    return [points](Shop& t, const std::string&) {
      t.desktop.textApps().moveWindow("Shop", 0, {100 + points, 100});
    };
  };
  const Case cases[] = {
      {"the window moved 1.5 points", moveBy(1.5), std::nullopt, true, false},
      {"the keyboard in another field",
       [](Shop& t, const std::string&) { t.focus("Notes"); }, std::nullopt, true, false},
      {"another application in front",
       [](Shop& t, const std::string&) { t.bringToFront("com.example.mail", "Mail"); },
       Notice::targetNotInFront, false, false},
      // Taken out of the Flow once the paste looks at its target.
      {"the copy gone before its payload",
       [](Shop& t, const std::string& copyID) {
         t.desktop.accessibility().whenRequests(1, [&t, copyID] { t.app->store().remove(copyID); });
       },
       Notice::itemGone, false, true},
      {"a copy still being read",
       [](Shop& t, const std::string&) {
         t.desktop.pasteboards().general().copy(
             {platform::sim::OfferedItem().lazy("public.utf8-plain-text",
                                                {.takes = 200ms, .gives = platform::pasteboardBytes("late")})});
       },
       Notice::copyStillBeingRead, false, false},
      {"the clipboard overwritten",
       [](Shop& t, const std::string&) {
         platform::sim::Pasteboard& board = t.desktop.pasteboards().general();
         board.at(Moment::AfterClear, [&board] { board.copyText("theirs"); });
       },
       Notice::clipboardChangedWhilePasting, false, false},
      {"the key not posted",
       [](Shop& t, const std::string&) { t.desktop.keyEvents().failEventCreation(true); },
       Notice::pasteNotSent, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto world = std::make_unique<Shop>();
    Shop& t = *world;
    const std::string copyID = t.proposeAfterAda();
    ASSERT_FALSE(copyID.empty());
    c.meanwhile(t, copyID);
    platform::spawn(t.desktop.executor(), t.app->fits().answerAndWait());
    t.desktop.runUntilIdle();
    const auto notSent = t.events("fits.notSent");
    ASSERT_EQ(notSent.size(), 1u);
    EXPECT_EQ(notSent[0].fields, (kit::Journal::Fields{{"asks", "phone"},
                                                       {"moved", c.moved ? "true" : "false"},
                                                       {"gone", c.gone ? "true" : "false"}}));
    EXPECT_TRUE(t.events("fits.pasted").empty());
    if (c.said) {
      EXPECT_EQ(t.commandNotice(), c.said);
    } else {
      const auto refused = t.events("fits.refused");
      ASSERT_EQ(refused.size(), 1u);
      EXPECT_EQ(refused[0].fields.at("reason"), "fieldMoved");
      EXPECT_EQ(refused[0].fields.at("asks"), "phone");
    }
    EXPECT_FALSE(t.workLine());
    EXPECT_EQ(t.field("Phone, digits only"), "");
    if (!c.gone) {
      // A copy that came meanwhile waits after them.
      std::vector<std::string> waiting = t.waiting();
      waiting.resize(std::min<std::size_t>(waiting.size(), 2));
      EXPECT_EQ(waiting, (std::vector<std::string>{"Ada", "+1 (555) 010-0123"}));
    }
  }
}

TEST_F(PasteWhatFitsTest, AWindowMovedByOnePointStillTakesThePaste) {
  copy("Ada");
  propose("+1 (555) 010-0123");
  desktop.textApps().moveWindow("Shop", 0, {101, 101});
  app->notif().yesKeyPressed();
  desktop.advance(500ms);
  desktop.runUntilIdle();
  EXPECT_EQ(field("Phone, digits only"), "+15550100123");
  EXPECT_TRUE(events("fits.notSent").empty());
}

}  // namespace
}  // namespace tavilune::app

// The remembered forms over the real store and Flow, with Destination Mode's
// hooks called as the mode calls them; journals compared line by line.
#include "app/Features/remembered_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/Features/testing/remembered_forms_world.h"
#include "app/Features/waiting_form_copies.h"
#include "app/Services/paste_flow_store.h"
#include "app/testing/remembered_forms_filling.h"
#include "base/overloaded.h"
#include "kit/Interface/pile_metrics.h"

namespace tavilune::app {
namespace {

using testing::goodFill;
using testing::RememberedFormsWorld;
using Lines = std::vector<std::string>;

// Drives the remembered forms through a simulated world in which fills end for a given reason,
// copies arrive, applications come to the front and time passes on demand. Each test then checks
// the proposal, the bar or the journal, and often all three. Many start by remembering the shop's
// form and clearing the journal, so that the lines compared are those of the step under test. The
// Looking fixture adds two waiting copies and a window in front, for the delayed reads made
// between fills. The fill built here, an email and a phone, is the form most tests share.
FormFilled shopFill() {
  return goodFill({{"Email", "ann@example.com"}, {"Phone", "+1 555 0100"}});
}

// The shop's form remembered through a Yes, the journal cleared after it.
void rememberTheShop(RememberedFormsWorld& w, const FormFilled& fill = shopFill()) {
  w.fillAndLeave(fill, "undoOver");
  w.forms.answer();
  // Six seconds outlast the line shown after a Yes, which is gone by 5.1 s, so a test starts with
  // no proposal on the bar.
  w.wait(6);
  w.journalFromHere();
}

// Gives the proposal as a short word, with the form's id where it concerns a stored form. Each
// alternative has its own lambda, so a new kind of proposal does not compile until it is given a
// word here.
std::string whatIsProposed(const RememberedForms& forms) {
  if (!forms.proposal()) return "none";
  return std::visit(base::overloaded{[](const FormsProposal::Remember&) { return std::string("remember"); },
                                     [](const FormsProposal::Recognized& r) { return "recognized " + r.formID; },
                                     [](const FormsProposal::Changed& c) { return "changed " + c.formID; },
                                     [](const FormsProposal::Said&) { return std::string("said"); }},
                    forms.proposal()->what);
}

TEST(RememberedForms, TheSettingsListFollowsTheStoreAndItsCallsReachIt) {
  RememberedFormsWorld w;
  RememberedForms& forms = w.forms;
  // Puts the records straight into the store, without a fill or a question, so the ids "a" and "b"
  // are known to the test.
  testing::rememberForms(w.app->formsStore(),
                         {{"a", "Order", "Mail", {"Name", "Street"}}, {"b", "Sign-up", "Safari", {"Email"}}});
  EXPECT_EQ(forms.forms().value().at(0),
            (RememberedFormRow{.id = "a", .name = "Order", .appName = "Mail", .fields = {"Name", "Street"},
                               .holds = "2 fields: Name (text), Street (text)."}));
  // Counting starts after the two forms are in, so only the edits below are counted.
  int lists = 0;
  auto watch = forms.forms().changes().connect([&](const auto&) { ++lists; });
  w.journalFromHere();
  // The blanks and the line break around the name are trimmed off before it is stored.
  forms.rename("a", "  Orders \n");
  // No record has this id, so the call neither publishes a list nor adds a journal line.
  forms.rename("zzz", "Nothing");
  EXPECT_EQ(forms.forms().value().at(0).name, "Orders");
  forms.forget("b");
  forms.forget("b");
  ASSERT_EQ(forms.forms().value().size(), 1u);
  EXPECT_EQ(forms.forms().value().at(0).id, "a");
  forms.forgetAll();
  forms.forgetAll();
  EXPECT_TRUE(forms.forms().value().empty());
  // Six calls were made, but only the first rename, the first forget and the first forgetAll
  // changed something, which gives three lists and three journal lines.
  EXPECT_EQ(lists, 3) << "a call that changes nothing publishes nothing";
  EXPECT_EQ(w.formsJournal(), (Lines{"forms.rename count=2", "forms.forget all=false left=1",
                                     "forms.forget all=true forgotten=1 left=0"}));
  // An empty list leaves no file behind, rather than a file with no forms in it.
  EXPECT_FALSE(w.desktop.files().exists(w.app->formsStore().fileURL()));
}

// Whether a good fill is asked about depends on how Destination Mode ended.
TEST(RememberedForms, AGoodFillIsAskedAboutOnlyAfterAnEndThatMeansDone) {
  // One way of leaving Destination Mode, with the exact journal and the proposal it must lead to.
  struct Case {
    const char* name;
    FormFilled fill;
    std::string reason;
    bool proposalsOn;
    Lines journal;
    std::string proposed;
  };
  // A fill that did not end well is passed over without a journal line, unlike the refusals, which
  // each write their reason.
  FormFilled stopped = shopFill();
  stopped.endedWell = false;
  // The second row loses its copy and is left to the user, so one of two fields was filled; that
  // is too little to ask about although the form has two fields.
  FormFilled oneLanded = shopFill();
  oneLanded.rows[1].copy.reset();
  oneLanded.states[1] = core::fill_row_state::ForYou{};
  const Case cases[] = {
      {"after the undo window", shopFill(), "undoOver", true,
       {"forms.ask after=undoOver fields=2 filled=2"}, "remember"},
      {"after the line was pressed", shopFill(), "body", true, {"forms.ask after=body fields=2 filled=2"}, "remember"},
      {"picked again", shopFill(), "again", true, {"forms.notAsked reason=again"}, "none"},
      {"undone", shopFill(), "undone", true, {"forms.notAsked reason=undone"}, "none"},
      {"escaped", shopFill(), "esc", true, {"forms.notAsked reason=esc"}, "none"},
      {"proposals off", shopFill(), "undoOver", false, {"forms.notAsked reason=proposalsOff"}, "none"},
      {"one field with a kind", oneLanded, "undoOver", true, {"forms.notAsked fields=2 reason=tooLittle"}, "none"},
      {"a fill that did not end well", stopped, "undoOver", true, {}, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RememberedFormsWorld w;
    // The flag is copied into the callback, and the rules are set before the fill so that they
    // hold when the fill is left.
    w.bar.proposalRules = [on = c.proposalsOn] { return kit::ProposalRules{.isOn = on}; };
    w.journalFromHere();
    w.fillAndLeave(c.fill, c.reason);
    // The whole list is compared, so an extra line fails the case as much as a missing one.
    EXPECT_EQ(w.formsJournal(), c.journal);
    EXPECT_EQ(whatIsProposed(w.forms), c.proposed);
    EXPECT_FALSE(w.forms.learned()) << "a learned form is asked about once at most";
  }
}

TEST(RememberedForms, TheSameFormIsAskedAboutOncePerRun) {
  RememberedFormsWorld w;
  // Leaving with "again" asks nothing, and so must not use up the one question this form gets; the
  // next fill still asks.
  w.fillAndLeave(shopFill(), "again");
  w.fillAndLeave(shopFill(), "undoOver");
  w.forms.forgetAll();  // nothing stored: the question stays
  EXPECT_EQ(whatIsProposed(w.forms), "remember");
  w.journalFromHere();
  // The same form is asked about a second time here, which works only because forgetAll also
  // cleared the list of forms already asked about.
  w.fillAndLeave(shopFill(), "time");
  EXPECT_EQ(w.formsJournal(), (Lines{"forms.ask after=time fields=2 filled=2"}))
      << "forgetting every form forgets what was asked";
  // Nothing was forgotten since the last question, so this time the form is refused, even though
  // that question was not answered.
  w.fillAndLeave(shopFill(), "time");
  EXPECT_EQ(w.formsJournal().back(), "forms.notAsked reason=askedBefore");
}

TEST(RememberedForms, YesRemembersTheFormAndSaysSoForTheNoticeTime) {
  RememberedFormsWorld w;
  // This stay belongs to the question; the line that follows the Yes keeps its own, shorter time.
  w.bar.workProposalStay = 8;
  w.fillAndLeave(shopFill(), "undoOver");
  ASSERT_TRUE(w.bar.workSays);
  EXPECT_EQ(w.bar.calls.lines().back(), "stayOfAWorkProposal rememberForm");
  w.journalFromHere();
  // Answered through the bar's own callback rather than forms.answer(), so the link between the
  // two is tested as well.
  w.bar.workSays->answer();
  ASSERT_EQ(w.app->formsStore().forms().value().size(), 1u);
  const kit::RememberedFormRecord stored = w.app->formsStore().forms().value().front();
  EXPECT_EQ(stored.name, "Form in Shop");
  EXPECT_EQ(whatIsProposed(w.forms), "said");
  ASSERT_TRUE(w.bar.workSays);
  EXPECT_FALSE(w.bar.workSays->answer) << "the remembered line asks nothing";
  EXPECT_EQ(w.forms.forms().value().front().holds, kit::FormMemory::holds(stored));
  // The line is still there at 4.9 s and gone at 5.1 s, so it stays about five seconds and not the
  // eight set above.
  w.wait(4.9);
  EXPECT_TRUE(w.bar.workSays);
  w.wait(0.2);
  EXPECT_FALSE(w.bar.workSays);
  EXPECT_EQ(w.formsJournal(), (Lines{"forms.remember count=1 fields=2 filled=2 others=0 replaced=false",
                                     "forms.proposal.left reason=time"}));
}

// A Yes whose form cannot be written keeps it in memory and says on the bar
// that the remembered forms were not saved.
TEST(RememberedForms, AFormThatCouldNotBeSavedIsSaidSoOnTheBar) {
  RememberedFormsWorld w;
  w.fillAndLeave(shopFill(), "undoOver");
  ASSERT_TRUE(w.bar.workSays);
  // Set between the question and the answer, so that the write failing is the one the Yes causes.
  w.desktop.files().failNext(platform::sim::Files::Operation::write,
                             std::make_error_code(std::errc::no_space_on_device));
  w.bar.workSays->answer();
  // The outcome of the write reaches the bar a little later than the answer, so time has to pass
  // before the line is checked.
  w.wait(0.1);
  ASSERT_TRUE(w.bar.workSays);
  EXPECT_EQ(w.bar.workSays->content.primary, "Remembered forms not saved");
  EXPECT_FALSE(w.bar.workSays->answer);
  // The failed write does not undo the Yes: the form stays in the list for this run.
  EXPECT_EQ(w.app->formsStore().forms().value().size(), 1u);
}

TEST(RememberedForms, YesToAChangedFormKeepsItsNameAndWritesOnce) {
  RememberedFormsWorld w;
  // The form is remembered with Email, Phone and Name and later filled with City in place of Name,
  // so two of three fields still agree.
  rememberTheShop(w, goodFill({{"Email", "ann@example.com"}, {"Phone", "+1 555 0100"}, {"Name", "Ann Lee"}}));
  const std::string id = w.app->formsStore().forms().value().front().id;
  // A name of the user's own shows whether the replacement keeps it; the name a new form is given,
  // "Form in Shop", would hide the difference.
  w.app->formsStore().rename(id, "My shop");
  w.journalFromHere();
  w.fillAndLeave(goodFill({{"Email", "ann@example.com"}, {"Phone", "+1 555 0100"}, {"City", "Oslo"}}), "undoOver");
  ASSERT_TRUE(w.forms.proposal());
  const auto& remember = std::get<FormsProposal::Remember>(w.forms.proposal()->what);
  // The question already carries the id of the record it will replace, so the answer need not look
  // for it again.
  EXPECT_EQ(remember.replaces, id);
  w.forms.answer();
  ASSERT_EQ(w.app->formsStore().forms().value().size(), 1u);
  EXPECT_EQ(w.app->formsStore().forms().value().front().id, id);
  EXPECT_EQ(w.app->formsStore().forms().value().front().name, "My shop");
  // Replacing must be one write: a single remember line with replaced=true, and no second one for
  // the name. The blank after the event's name keeps longer event names out of the count.
  const Lines journal = w.formsJournal();
  EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                          [](const std::string& l) { return l.starts_with("forms.remember "); }),
            1);
  EXPECT_EQ(journal.back(), "forms.remember count=1 fields=3 filled=3 others=0 replaced=true");
}

TEST(RememberedForms, APastedValueIsNeverKeptAsAFieldsName) {
  RememberedFormsWorld w;
  // A field labelled with the person's own name, filled with that name; its
  // identifier still finds it.
  FormFilled fill = goodFill({{"Email", "ann@example.com"}, {"Ann Lee", " ann lee "}, {"Phone", "+1 555 0100"}});
  const kit::DestinationFieldFingerprint named(
      {.role = "AXTextField", .identifier = "fullName", .label = "Ann Lee", .path = {0, 2}});
  // The fingerprint is held twice, in the list of all fields and in the filled row, so both must
  // be changed for the fill to agree with itself.
  fill.all[1].fingerprint = named;
  fill.rows[1].field.fingerprint = named;
  rememberTheShop(w, fill);
  ASSERT_EQ(w.app->formsStore().forms().value().size(), 1u);
  const kit::RememberedFormRecord& stored = w.app->formsStore().forms().value().front();
  ASSERT_EQ(stored.fields.size(), 3u);
  // The pasted " ann lee " equals the label "Ann Lee" once case and outer blanks are ignored, so
  // the label is dropped and the identifier is left to find the field by.
  EXPECT_EQ(stored.fields[1].fingerprint.label(), std::nullopt);
  EXPECT_EQ(stored.fields[1].fingerprint.identifier(), "fullName");
  // A label that matches no pasted value is kept, so the check does not strip names in general.
  EXPECT_EQ(stored.fields[0].fingerprint.label(), "Email");
}

TEST(RememberedForms, TheFileHoldsNoTextAFillPasted) {
  RememberedFormsWorld w;
  const std::vector<std::pair<std::string, std::string>> pasted = {
      {"Email", "ann@example.com"}, {"Phone", "+1 555 0100"}, {"Postal code", "0150"}, {"Street", "Storgata 1"}};
  rememberTheShop(w, goodFill(pasted));
  const auto bytes = w.desktop.files().read(w.app->formsStore().fileURL());
  ASSERT_TRUE(std::holds_alternative<std::string>(bytes));
  const std::string& file = std::get<std::string>(bytes);
  // Finding a label first shows that the form really is in the file; without this the checks below
  // would also pass on an empty file.
  EXPECT_NE(file.find("Postal code"), std::string::npos);
  for (const auto& [label, text] : pasted) {
    EXPECT_EQ(file.find(text), std::string::npos) << text;
  }
}

TEST(RememberedForms, ARecognisedFormIsPickedAtOncePlannedAndAsksNothingAfterItsFill) {
  RememberedFormsWorld w;
  rememberTheShop(w);
  const FormFilled form = shopFill();
  // Values other than the remembered ones, since a form is recognised by its fields and not by
  // what was once typed into them.
  const std::string email = w.copy("bob@example.com");
  const std::string phone = w.copy("+1 555 0199");
  w.journalFromHere();
  // From here the hooks are called in the mode's order: recognise, pair, word the plan, report the
  // fill, leave. The pairing and the wording rely on the form recognised first.
  const DestinationHooks& hooks = w.destinations.hooks();
  const auto picked = hooks.recognizes(form.all, form.window);
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->size(), 2u);
  const std::vector<kit::FormCopy> copies = WaitingFormCopies::of(w.store);
  const auto pairings = w.forms.pairings(copies, *picked, form.window);
  ASSERT_TRUE(pairings);
  ASSERT_EQ(pairings->size(), 2u);
  EXPECT_EQ((*pairings)[0].copyID, email);
  EXPECT_EQ((*pairings)[1].copyID, phone);
  // Two to fill, none left to the user and no field missing, so the wording has no field names to
  // list.
  EXPECT_EQ(hooks.planSays(kit::NotifContent{}, 2, 0),
            kit::NotifContent::recognizedPlan("Form in Shop", 2, 0, 0, {}, kit::PileMetrics::standard(), w.measurer));
  hooks.onFilled(form);
  hooks.onLeft("undoOver");
  // The fill was good and ended with "undoOver", which would raise a question for an unknown form;
  // the absence of any forms.ask line shows that a recognised one is not asked about.
  EXPECT_EQ(w.formsJournal(), (Lines{"forms.recognized by=destination fields=2 stillToCopy=0 toFill=2",
                                     "forms.plan arrived=0 stillToCopy=0 toFill=2"}));
  EXPECT_FALSE(w.forms.proposal());
}

TEST(RememberedForms, AFieldStillToCopyWaitsForItsKindAndTheBarNamesIt) {
  RememberedFormsWorld w;
  rememberTheShop(w, goodFill({{"Email", "ann@example.com"}, {"Phone", "+1 555 0100"}, {"Zip", "0150"}}));
  // One copy for three fields: the email is paired, while the phone and the postal code have
  // nothing waiting for them.
  w.copy("bob@example.com");
  const FormFilled form = goodFill({{"Email", ""}, {"Phone", ""}, {"Zip", ""}});
  const DestinationHooks& hooks = w.destinations.hooks();
  ASSERT_TRUE(hooks.recognizes(form.all, form.window));
  ASSERT_TRUE(w.forms.current());
  // The ids follow the order of the fields, f1 for Email, f2 for Phone and f3 for Zip.
  EXPECT_EQ(w.forms.current()->plan.missing, (std::vector<std::string>{"f2", "f3"}));
  // f1 already has its copy, so it waits for nothing.
  EXPECT_EQ(hooks.stillToCopy("f1"), std::nullopt);
  EXPECT_EQ(hooks.stillToCopy("f2"), kit::ItemKind::phone);
  EXPECT_EQ(hooks.stillToCopy("f3"), kit::ItemKind::text) << "a postal code waits for text";
  // The mode counts one field for the user while the plan misses two, so 1 - 2 is held at 0 and
  // the bar shows two fields still to copy and none besides.
  const auto says = hooks.planSays(kit::NotifContent{}, 1, 1);
  ASSERT_TRUE(says);
  EXPECT_EQ(*says, kit::NotifContent::recognizedPlan("Form in Shop", 1, 2, 0, {"Phone", "Zip"},
                                                     kit::PileMetrics::standard(), w.measurer));
}

TEST(RememberedForms, FieldsOtherThanTheRecognisedOnesArePairedByLabel) {
  RememberedFormsWorld w;
  rememberTheShop(w);
  w.copy("bob@example.com");
  const std::string phoneCopy = w.copy("+1 555 0199");
  const FormFilled form = shopFill();
  ASSERT_TRUE(w.destinations.hooks().recognizes(form.all, form.window));
  // The same two fields in reverse; the order alone is enough for the pick to differ from the
  // recognised one.
  std::vector<kit::FormField> swapped = {form.all[1], form.all[0]};
  w.journalFromHere();
  const auto pairings = w.forms.pairings(WaitingFormCopies::of(w.store), swapped, form.window);
  EXPECT_FALSE(w.forms.current()) << "the recognised form is dropped";
  ASSERT_TRUE(pairings);
  ASSERT_EQ(pairings->size(), 2u);
  // Looked up by field id, since the swapped pick leaves the order of the pairings open.
  const auto phone = std::find_if(pairings->begin(), pairings->end(),
                                  [](const kit::FormPairing& p) { return p.fieldID == "f2"; });
  ASSERT_NE(phone, pairings->end());
  EXPECT_EQ(phone->copyID, phoneCopy);
  EXPECT_EQ(phone->how, (kit::FormPairing::How{kit::FormPairing::Label{.text = "Phone"}}));
  // The journal has a fits.plan line and no forms.plan line, which shows that the general pairing
  // did the work and not the stored plan.
  EXPECT_EQ(w.formsJournal(),
            (Lines{"fits.plan byLabel=2 byOrder=0 fitted=0 joined=false pairs=2 split=false"}));
}

// Every way a proposal leaves the bar, each journalled with its reason.
TEST(RememberedForms, EveryDropReasonEndsTheProposal) {
  struct Case {
    const char* name;
    std::function<void(RememberedFormsWorld&)> act;
    std::string reason;
  };
  // Each act ends a question that is on the bar with a stay of eight seconds; apart from the last,
  // none lets that time run out, so the reason must come from the act itself.
  const Case cases[] = {
      {"a copy arrives", [](RememberedFormsWorld& w) { w.copy("later"); }, "flowChanged"},
      {"the Flow goes off",
       [](RememberedFormsWorld& w) {
         w.store.setOn(false);
         // Lets the work already queued run, so the change of the Flow has reached the forms
         // before the journal is read.
         w.desktop.runUntilIdle();
       },
       "flowChanged"},
      {"Destination Mode starts",
       [](RememberedFormsWorld& w) { w.destinations.phase.set(DestinationModel::Phase::picking); }, "destination"},
      {"proposals are switched off",
       [](RememberedFormsWorld& w) {
         w.bar.proposalRules = [] { return kit::ProposalRules{.isOn = false}; };
         // The rules are a callback that tells nobody when its answer changes, so the forms have
         // to be told.
         w.forms.proposalSettingsChanged();
       },
       "proposalsOff"},
      {"its stay runs out", [](RememberedFormsWorld& w) { w.wait(8.1); }, "time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RememberedFormsWorld w;
    w.bar.workProposalStay = 8;
    w.fillAndLeave(shopFill(), "undoOver");
    ASSERT_TRUE(w.bar.workSays);
    w.journalFromHere();
    c.act(w);
    EXPECT_EQ(w.formsJournal(), (Lines{"forms.proposal.left reason=" + c.reason}));
    // Both are checked, because a proposal dropped by the forms but still shown on the bar would
    // offer an answer to nothing.
    EXPECT_FALSE(w.forms.proposal());
    EXPECT_FALSE(w.bar.workSays);
  }
}

TEST(RememberedForms, ForgettingEveryFormKeepsTheQuestionButDropsTheRememberedLine) {
  RememberedFormsWorld w;
  w.fillAndLeave(shopFill(), "undoOver");
  // The question is about a form not yet stored, so emptying the store takes nothing away from it.
  w.forms.forgetAll();
  EXPECT_EQ(whatIsProposed(w.forms), "remember");
  w.forms.answer();
  EXPECT_EQ(whatIsProposed(w.forms), "said");
  w.journalFromHere();
  // Now the line on the bar speaks of a stored form, and forgetting that form makes the line
  // untrue, so it goes.
  w.forms.forgetAll();
  EXPECT_EQ(whatIsProposed(w.forms), "none");
  EXPECT_EQ(w.formsJournal().back(), "forms.proposal.left reason=forgotten");
}

TEST(RememberedForms, AnOlderTimerLeavesANewerProposalAlone) {
  RememberedFormsWorld w;
  w.bar.workProposalStay = 8;
  w.fillAndLeave(shopFill(), "undoOver");
  w.wait(5);
  // A second form asked about replaces the first question with its own stay.
  w.fillAndLeave(goodFill({{"Email", "ann@example.com"}, {"Website", "https://example.com"}}), "undoOver");
  w.journalFromHere();
  // Now 9 s: the first question's time ran out at 8 s, but the second was asked at 5 s and may
  // stay until 13 s. Nothing may leave yet, and the wait to 13.1 s then ends it.
  w.wait(4);
  EXPECT_EQ(whatIsProposed(w.forms), "remember");
  EXPECT_TRUE(w.formsJournal().empty());
  w.wait(4.1);
  EXPECT_EQ(w.formsJournal(), (Lines{"forms.proposal.left reason=time"}));
}

// The look between fills, 0.6 s after another application comes to the front.
class Looking : public ::testing::Test {
 protected:
  // Each test begins with the form remembered, one waiting copy for each of its two fields, and
  // its window in front but not yet activated. The journal is cleared last, so none of this shows
  // in it.
  void SetUp() override {
    rememberTheShop(w);
    w.copy("bob@example.com");
    w.copy("+1 555 0199");
    w.inFront(shopFill());
    w.journalFromHere();
  }
  void activate() { w.bringToFront("com.example.shop", "Shop"); }
  // Counts the reads of a window's fields since the test began; a look that stops earlier does not
  // add to it.
  int readsNow() const { return w.reader->reads; }

  RememberedFormsWorld w;
};

TEST_F(Looking, ABurstOfActivationsGivesOneLookAfterTheLast) {
  activate();
  w.wait(0.3);
  activate();
  // At 0.8 s the first activation is more than 0.6 s old but the second, made at 0.3 s, is not.
  // The second restarted the wait, so the read comes at 0.9 s and is there when checked at 1 s.
  w.wait(0.5);
  EXPECT_EQ(readsNow(), 0);
  w.wait(0.2);
  EXPECT_EQ(readsNow(), 1);
  EXPECT_EQ(w.formsJournal(), (Lines{"forms.look fields=2 found=same ms=3 reason=front stillToCopy=0 toFill=2"}));
  EXPECT_EQ(whatIsProposed(w.forms), "recognized " + w.app->formsStore().forms().value().front().id);
  EXPECT_EQ(w.reader->forgets, 1) << "a look lets the elements go";
}

TEST_F(Looking, AnUnchangedWindowIsReadOnceUntilACopyArrives) {
  activate();
  w.wait(0.7);
  activate();
  w.wait(0.7);
  // The second activation finds the same window and the same copies, so the earlier result still
  // holds and the fields are not read again.
  EXPECT_EQ(readsNow(), 1);
  // A new copy can change the plan, so it brings a look of its own without any activation,
  // journalled with reason=copy. This one fits neither field, and toFill stays 2.
  w.copy("third");
  w.wait(0.7);
  EXPECT_EQ(readsNow(), 2);
  EXPECT_EQ(w.formsJournal().back(), "forms.look fields=2 found=same ms=3 reason=copy stillToCopy=0 toFill=2");
}

TEST(RememberedFormsLook, AReadOverTheLimitGivesTheApplicationUpButStillCounts) {
  struct Case {
    int ms;
    bool givenUp;
  };
  // 250 ms is still within the limit and 251 ms is the first value over it. Each case has its own
  // world, as an application given up stays so for later looks.
  for (const Case c : {Case{250, false}, Case{251, true}}) {
    SCOPED_TRACE(c.ms);
    RememberedFormsWorld x;
    rememberTheShop(x);
    x.copy("bob@example.com");
    x.inFront(shopFill());
    x.reader->stats = {.elements = 30, .milliseconds = c.ms};
    x.journalFromHere();
    x.bringToFront("com.example.shop", "Shop");
    x.wait(0.7);
    EXPECT_EQ(x.forms.slowApps().contains("com.example.shop"), c.givenUp);
    EXPECT_TRUE(x.forms.proposal()) << "the look proposes what it found";
    const Lines journal = x.formsJournal();
    // Compares two truths: the line must come first in the journal at 251 ms and must not at 250
    // ms.
    EXPECT_EQ(journal.front() == "forms.look.givenUp elements=30 ms=251", c.givenUp);
  }
}

TEST_F(Looking, WhatTheLookFindsDecidesItsProposal) {
  // A changed form is said once a run.
  w.reader->fields_.push_back(kit::FormField{
      .id = "f9",
      .frame = {120, 400, 200, 24},
      .fingerprint = kit::DestinationFieldFingerprint({.role = "AXTextField", .label = "Coupon", .path = {0, 9}}),
      .isInPage = true});
  activate();
  w.wait(0.7);
  // Email and Phone are both still there, so nothing is gone, and Coupon is the one new field:
  // three fields, gone=0, new=1.
  EXPECT_EQ(w.formsJournal(), (Lines{"forms.look fields=3 found=changed gone=0 ms=3 new=1 reason=front"}));
  EXPECT_TRUE(whatIsProposed(w.forms).starts_with("changed"));
  w.copy("again");
  w.wait(0.7);
  EXPECT_EQ(whatIsProposed(w.forms), "none") << "the copy ended the proposal, and it is not said again";
}

TEST_F(Looking, APlanProposalLeavesWhenAnotherApplicationIsInFront) {
  activate();
  w.wait(0.7);
  ASSERT_TRUE(whatIsProposed(w.forms).starts_with("recognized"));
  w.journalFromHere();
  // Mail has no remembered form: the look ends before it reads anything.
  w.reader->front = kit::FormWindow{.appName = "Mail", .bundleID = "com.example.mail", .processID = 9};
  w.bringToFront("com.example.mail", "Mail");
  w.wait(0.7);
  EXPECT_EQ(whatIsProposed(w.forms), "none");
  EXPECT_EQ(w.formsJournal(), (Lines{"forms.proposal.left reason=notThisWindow"}));
  // The one read is the shop's from the first look; Mail added none.
  EXPECT_EQ(readsNow(), 1);
}

TEST_F(Looking, YesToAPlanStartsDestinationModeAndTheWindowIsReadAfresh) {
  activate();
  w.wait(0.7);
  // The bar must offer an answer here, unlike the line after a Yes, which has none.
  ASSERT_TRUE(w.bar.workSays && w.bar.workSays->answer);
  w.journalFromHere();
  w.bar.workSays->answer();
  EXPECT_EQ(w.formsJournal(), (Lines{"forms.proposal.left reason=answered"}));
  // The Yes takes the same way into Destination Mode as the shortcut does.
  EXPECT_EQ(w.destinations.calls.last(), "handleShortcut");
  activate();
  w.wait(0.7);
  // Without the Yes, an unchanged window would not be read a second time, so the answer must also
  // clear what was remembered of the last read.
  EXPECT_EQ(readsNow(), 2) << "the same window is read again after a Yes";
}

TEST_F(Looking, ForgettingTheFormInTheSettingsEndsItsProposalAndItsFile) {
  activate();
  w.wait(0.7);
  ASSERT_TRUE(w.forms.proposal());
  w.journalFromHere();
  w.forms.forget(w.forms.forms().value().front().id);
  // The order counts: the store's forgetting is journalled first, and the proposal leaves because
  // of it.
  EXPECT_EQ(w.formsJournal(),
            (Lines{"forms.forget all=false left=0", "forms.proposal.left reason=forgotten"}));
  EXPECT_FALSE(w.bar.workSays);
  EXPECT_TRUE(w.forms.forms().value().empty());
  w.app->formsStore().drain();  // the file goes on the store's queue
  EXPECT_FALSE(w.desktop.files().exists(w.app->formsStore().fileURL()));
}

TEST_F(Looking, NoLookWhileRememberThisFormIsAsked) {
  // A form other than the remembered one, so that its fill raises a question while the shop's
  // window stays in front.
  w.fillAndLeave(goodFill({{"Email", "ann@example.com"}, {"Website", "https://example.com"}}), "undoOver");
  w.journalFromHere();
  activate();
  w.wait(0.7);
  // A look could replace the question with a plan before the user has answered, so none is made
  // while it stands.
  EXPECT_EQ(readsNow(), 0);
  EXPECT_EQ(whatIsProposed(w.forms), "remember");
}

TEST_F(Looking, ASlowReadHoldsNoKeyHopAndCountsOnlyIfNothingChanged) {
  // The look starts 0.6 s after the activation, so this read runs from 0.6 s to 0.8 s and the
  // steps below fall inside it.
  w.reader->takes = std::chrono::milliseconds(200);
  activate();
  w.wait(0.6);
  ASSERT_EQ(readsNow(), 1);
  // The main queue answers while the read goes on.
  bool answered = false;
  platform::Timer hop = w.desktop.executor().main().startTimer(std::chrono::milliseconds(10), [&] { answered = true; });
  // At 0.65 s the read is still under way; the 10 ms timer can have fired only if the read does
  // not block the main queue.
  w.wait(0.05);
  EXPECT_TRUE(answered);
  // A copy joins meanwhile: the window read no longer shows what waits.
  w.copy("third");
  // At 0.85 s the read is over and its result thrown away. The look the new copy asks for is not
  // due before 1.25 s, so there is neither a proposal nor a journal line.
  w.wait(0.2);
  EXPECT_FALSE(w.forms.proposal());
  EXPECT_EQ(w.formsJournal(), Lines{});
}

// A look overtaken while it reads leaves the reader to the look that
// overtook it, whose front read then still answers, and gives up the slow
// application it read all the same.
TEST_F(Looking, AnOvertakenLookLeavesTheReaderToTheLaterOneAndStillGivesUpASlowApplication) {
  activate();
  w.wait(0.7);
  ASSERT_TRUE(whatIsProposed(w.forms).starts_with("recognized"));
  w.journalFromHere();
  // The window moved: the next look reads it again, slowly.
  w.reader->front->frame.x += 40;
  w.reader->frontTakes = std::chrono::milliseconds(300);
  w.reader->takes = std::chrono::seconds(1);
  // The reported 1000 ms is over the 250 ms limit, so the application is to be given up even
  // though the look itself is overtaken.
  w.reader->stats = {.elements = 30, .milliseconds = 1000};
  activate();
  // The first look reads the front window from 0.6 s to 0.9 s and the
  // fields until 1.9 s; the second one's front read runs from 1.7 s to 2 s.
  w.wait(1.1);
  activate();
  w.wait(3);
  // One read from the first look and one from the overtaken look; the later look finds the
  // application given up and reads no fields.
  EXPECT_EQ(readsNow(), 2) << "no later look reads an application given up";
  EXPECT_TRUE(w.forms.slowApps().contains("com.example.shop"));
  // No forms.look line appears, since the overtaken look reports no find; giving up the
  // application is all that remains of it.
  EXPECT_EQ(w.formsJournal(), (Lines{"forms.look.givenUp elements=30 ms=1000"}));
  EXPECT_TRUE(whatIsProposed(w.forms).starts_with("recognized")) << "the same application stays in front";
}

TEST_F(Looking, AFrontReadThatAnswersNothingLeavesAPlanProposalStanding) {
  activate();
  w.wait(0.7);
  ASSERT_TRUE(whatIsProposed(w.forms).starts_with("recognized"));
  w.journalFromHere();
  // No answer about the front window does not mean that another application is there, so it gives
  // no ground for taking the plan away, as Mail in front would.
  w.reader->front.reset();
  activate();
  w.wait(0.7);
  EXPECT_TRUE(whatIsProposed(w.forms).starts_with("recognized"));
  EXPECT_EQ(w.formsJournal(), Lines{});
}

}  // namespace
}  // namespace tavilune::app

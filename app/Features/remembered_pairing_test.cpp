// Which waiting copy goes into which picked field, asked of the remembered
// forms as Destination Mode asks: from a recognised form (each value in its
// remembered shape, copies that came later placed where no kind claims them)
// or by the fields' labels (a split copy named by its place in the Flow, a
// joined pair, a field with no name called by its kind).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/Features/remembered_forms.h"
#include "app/Features/testing/remembered_forms_world.h"
#include "app/Features/waiting_form_copies.h"
#include "app/Services/paste_flow_store.h"
#include "app/testing/remembered_forms_filling.h"

namespace tavilune::app {
namespace {

using testing::goodFill;
using testing::RememberedFormsWorld;
using Lines = std::vector<std::string>;
using Pairings = std::vector<kit::FormPairing>;

// A field of Shop's window, named as given.
kit::FormField field(int n, kit::DestinationFieldFingerprint::Parts parts) {
  // Role and path are set before the fingerprint is built, since `parts` is moved into it; a role
  // or path given by the caller is overwritten. The number tells fields apart: `field(2, ...)` has
  // id "f2", path {0, 2} and its top at 160, 30 points below `field(1, ...)`.
  parts.role = "AXTextField";
  parts.path = {0, n};
  return kit::FormField{.id = "f" + std::to_string(n),
                        .frame = {120, 100.0 + 30 * n, 200, 24},
                        .fingerprint = kit::DestinationFieldFingerprint(std::move(parts)),
                        .isInPage = true};
}

// The frame encloses the fields that `field` makes for the numbers used here: x from 120 to 320,
// and tops at 130 and 160.
const kit::FormWindow shop{.appName = "Shop", .bundleID = "com.example.shop", .processID = 7,
                           .frame = {100, 100, 600, 800}};

// `form`'s fields remembered with the kinds and shapes given, as a Yes keeps them.
void remember(RememberedFormsWorld& w, const FormFilled& form,
              const std::vector<std::pair<kit::FitKind, std::optional<kit::FitShape>>>& kinds) {
  // Kinds are matched to `form.all` by index, so `kinds` must not be longer than the form. Fields
  // past the end of `kinds` are left out of the record.
  std::vector<kit::RememberedFormRecord::Field> fields;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    // Every field is kept with the Text nature; just the kind and the shape differ from case to
    // case.
    fields.emplace_back(form.all[i].fingerprint, kit::FormField::Nature::Text, kinds[i].first, kinds[i].second);
  }
  // App name and bundle ID come from the form's own window, the same window the tests then pass to
  // `recognizes`.
  w.app->formsStore().remember(kit::RememberedFormRecord("shop", "Order", form.window.appName, form.window.bundleID,
                                                         {}, std::move(fields), {}));
}

// The waiting copies are taken from the store at the moment of the call, so a test has to make its
// copies first. None is passed on as it comes, which is why each test asserts the answer before
// reading into it.
std::optional<Pairings> ask(RememberedFormsWorld& w, const std::vector<kit::FormField>& fields) {
  return w.forms.pairings(WaitingFormCopies::of(w.store), fields, shop);
}

// The phone field asks for digits only, yet a leading plus survives: "+1 555 0199" is written
// "+15550199", while "(555) 019-9" loses its brackets, space and dash. A copy that already has the
// asked shape leaves `written` empty.
TEST(RememberedPairing, ARecognisedFormWritesEachValueInTheShapeItsFieldAsks) {
  struct Case {
    const char* name;
    std::string phone;
    std::optional<std::string> written;
  };
  const Case cases[] = {
      {"an international number with spaces keeps its plus", "+1 555 0199", "+15550199"},
      {"a number with brackets and a dash", "(555) 019-9", "5550199"},
      {"already digits only", "5550199", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a world of its own, so no copy or remembered form from one case can be paired
    // in the next.
    RememberedFormsWorld w;
    const FormFilled form = goodFill({{"Email", ""}, {"Phone", ""}});
    remember(w, form, {{kit::FitKind::Email, std::nullopt}, {kit::FitKind::Phone, kit::FitShape::digitsOnly}});
    const std::string email = w.copy("bob@example.com");
    const std::string phone = w.copy(c.phone);
    // Both copies are already waiting when the form is recognised, and so the plan below says
    // arrived=0.
    ASSERT_TRUE(w.destinations.hooks().recognizes(form.all, form.window));
    // The journal is started after the setup, so the line expected below is the one the question
    // itself writes.
    w.journalFromHere();
    const std::optional<Pairings> pairings = ask(w, form.all);
    ASSERT_TRUE(pairings);
    ASSERT_EQ(pairings->size(), 2u);
    EXPECT_EQ((*pairings)[0].copyID, email);
    EXPECT_EQ((*pairings)[0].written, std::nullopt) << "a field with no shape takes the copy as it was made";
    EXPECT_EQ((*pairings)[1].copyID, phone);
    EXPECT_EQ((*pairings)[1].written, c.written);
    EXPECT_EQ(w.formsJournal(), (Lines{"forms.plan arrived=0 stillToCopy=0 toFill=2"}));
  }
}

// The remembered kinds claim the e-mail address for the first field. The later sentence goes to
// the field of kind Text, and the plan counts both fields in toFill but just the one late copy in
// arrived.
TEST(RememberedPairing, ACopyThatCameAfterTheFormWasRecognisedIsCountedAsArrived) {
  RememberedFormsWorld w;
  const FormFilled form = goodFill({{"Email", ""}, {"Note", ""}});
  remember(w, form, {{kit::FitKind::Email, std::nullopt}, {kit::FitKind::Text, std::nullopt}});
  const std::string email = w.copy("bob@example.com");
  // Recognition has to stand between the two copies. Made before it, the note would not count as
  // arrived.
  ASSERT_TRUE(w.destinations.hooks().recognizes(form.all, form.window));
  const std::string later = w.copy("Leave it at the door");
  w.journalFromHere();
  const std::optional<Pairings> pairings = ask(w, form.all);
  ASSERT_TRUE(pairings);
  ASSERT_EQ(pairings->size(), 2u);
  EXPECT_EQ((*pairings)[0].fieldID, "f1");
  EXPECT_EQ((*pairings)[0].copyID, email);
  EXPECT_EQ((*pairings)[1].fieldID, "f2");
  EXPECT_EQ((*pairings)[1].copyID, later);
  EXPECT_EQ(w.formsJournal(), (Lines{"forms.plan arrived=1 stillToCopy=0 toFill=2"}));
  // The current form is asserted before it is read, since `current()` can be empty.
  ASSERT_TRUE(w.forms.current());
  EXPECT_EQ(w.forms.current()->plan.pairings, *pairings) << "the plan the bar reads is the one answered";
}

// No form is remembered here, so the labels decide. Both pairs name the same copy, the third one
// made, and the remark calls it "Item 3" for that place in the Flow.
TEST(RememberedPairing, AFullNameSplitOverTwoFieldsIsNamedByItsPlaceInTheFlow) {
  RememberedFormsWorld w;
  w.copy("ann@example.com");
  w.copy("+1 555 0100");
  const std::string name = w.copy("Ada Lovelace");
  const std::vector<kit::FormField> fields = {field(1, {.label = "First name"}), field(2, {.label = "Last name"})};
  w.journalFromHere();
  const std::optional<Pairings> pairings = ask(w, fields);
  ASSERT_TRUE(pairings);
  ASSERT_EQ(pairings->size(), 2u);
  // The first half carries `keepsItsCopy` because the second pair still draws on the same copy;
  // the second half leaves it unset. "Ada Lovelace" is cut into "Ada" and "Lovelace", each in its
  // own `written`.
  EXPECT_EQ((*pairings)[0], (kit::FormPairing{.fieldID = "f1",
                                              .copyID = name,
                                              .how = kit::FormPairing::Split{.first = true},
                                              .written = "Ada",
                                              .keepsItsCopy = true}));
  EXPECT_EQ((*pairings)[1], (kit::FormPairing{.fieldID = "f2",
                                              .copyID = name,
                                              .how = kit::FormPairing::Split{.first = false},
                                              .written = "Lovelace"}));
  EXPECT_EQ(w.forms.remark(), "Item 3 is split over two fields.");
  // The count fitted=2 is of fields, not copies: one name fills both, while the address and the
  // number stay unpaired.
  EXPECT_EQ(w.formsJournal(), (Lines{"fits.plan byLabel=0 byOrder=0 fitted=2 joined=false pairs=2 split=true"}));
}

// One field takes two copies: the street is the pair's own copy and the town is listed in `also`.
// The e-mail address made before them is passed over, so order alone does not decide.
TEST(RememberedPairing, AStreetAndItsTownJoinedInOneFieldKeepTheTownAsAlso) {
  RememberedFormsWorld w;
  w.copy("ann@example.com");
  const std::string street = w.copy("1 Main Street");
  const std::string town = w.copy("Springfield");
  const std::vector<kit::FormField> fields = {field(1, {.label = "Address"})};
  w.journalFromHere();
  const std::optional<Pairings> pairings = ask(w, fields);
  ASSERT_TRUE(pairings);
  ASSERT_EQ(pairings->size(), 1u);
  // The expected value is wrapped in `How` so that the comparison covers which alternative is held
  // as well as its content.
  EXPECT_EQ((*pairings)[0].how, (kit::FormPairing::How{kit::FormPairing::Joined{}}));
  EXPECT_EQ((*pairings)[0].copyID, street);
  EXPECT_EQ((*pairings)[0].also, (std::vector<std::string>{town}));
  ASSERT_TRUE(w.forms.remark());
  // Two copies in one field still count as one pair and one fitted field; joined=true is what
  // tells it from a plain fit.
  EXPECT_EQ(w.formsJournal(), (Lines{"fits.plan byLabel=0 byOrder=0 fitted=1 joined=true pairs=1 split=false"}));
}

// The field has just an identifier, "email". The address is chosen although the name was copied
// first, and the pair's label text becomes "E-mail", the name of the kind rather than the raw
// identifier.
TEST(RememberedPairing, AFieldWithNeitherLabelNorPlaceholderIsCalledByItsKind) {
  RememberedFormsWorld w;
  w.copy("Ada Lovelace");
  const std::string email = w.copy("ada@example.com");
  const std::vector<kit::FormField> fields = {field(1, {.identifier = "email"})};
  const std::optional<Pairings> pairings = ask(w, fields);
  ASSERT_TRUE(pairings);
  ASSERT_EQ(pairings->size(), 1u);
  EXPECT_EQ((*pairings)[0].copyID, email);
  EXPECT_EQ((*pairings)[0].how, (kit::FormPairing::How{kit::FormPairing::Label{.text = "E-mail"}}));
}

}  // namespace
}  // namespace tavilune::app

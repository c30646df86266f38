// The remembered forms over the real Destination Mode filling a simulated
// form: a good fill is asked about once the undo window closes, and the
// same form is picked at once the next time.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/Features/remembered_forms.h"
#include "app/Features/testing/destination_fill_world.h"
#include "app/Features/testing/remembered_forms_world.h"
#include "app/Services/paste_flow_store.h"

namespace tavilune::app {
namespace {

using Phase = DestinationModel::Phase;

// Puts RememberedForms on top of the base world's Destination Mode model, sharing its bar and
// journal, so a test drives the mode and then reads the outcome from the journal and the bar. A
// fill first leaves a learned form in the controller; only when the mode returns to idle is that
// form asked about or dropped. The clock is a constant, so records do not depend on when the test
// runs.
struct FormsOverTheMode : testing::DestinationFillWorld {
  FormsOverTheMode() {
    app->environment().overrideKeyTapIsRunning([] { return true; });
    app->environment().refreshCapabilities();
    forms = std::make_unique<RememberedForms>(RememberedForms::Needs{
        .forms = app->formsStore(),
        .flow = app->flow(),
        .store = app->store(),
        .destinations = *model,
        .slot = slot,
        .reader = std::make_unique<testing::SetFormReader>(),
        .accessibilityGranted = [] { return true; },
        .workspace = desktop.workspace(),
        .executor = desktop.executor(),
        .journal = journal,
        .measurer = measurer,
        .now = [] { return kit::RememberedFormRecord::Time{} + std::chrono::hours(24 * 365 * 50); },
        .notif = &bar});
  }
  // The controller goes before the slot and the base's model, bar and journal, because its Needs
  // hold references or pointers to them.
  ~FormsOverTheMode() { forms.reset(); }

  void fillWith(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) copy(text);
  }

  // Declared before forms, so it exists when the constructor body hands out a reference to it.
  WorkSlot slot{bar};
  std::unique_ptr<RememberedForms> forms;
};

TEST(RememberedFormsOverDestinationMode, AGoodFillIsAskedAboutAndTheFormIsPickedAtOnceNextTime) {
  FormsOverTheMode w;
  w.fillWith({"Ada Lovelace", "ada@example.com", "Paris"});
  w.pickAll();
  ASSERT_EQ(w.model->phase.value(), Phase::plan);
  w.fillToTheEnd();
  ASSERT_EQ(w.model->phase.value(), Phase::result);
  // The learned form stays in the controller until the mode is left, which is why it can be seen
  // here although nothing was journaled.
  EXPECT_TRUE(w.forms->learned()) << "a good fill is learned at once";
  EXPECT_TRUE(w.destJournal("forms.").empty()) << "nothing is asked while the undo is open";
  // Long enough for the undo window to run out; the mode then goes idle by itself with the reason
  // undoOver.
  w.wait(61);
  ASSERT_EQ(w.model->phase.value(), Phase::idle);
  EXPECT_EQ(w.destJournal("forms."), (std::vector<std::string>{"forms.ask after=undoOver fields=3 filled=3"}));
  ASSERT_TRUE(w.bar.workSays && w.bar.workSays->answer);
  w.bar.workSays->answer();
  ASSERT_EQ(w.app->formsStore().forms().value().size(), 1u);

  w.fillWith({"Bob Stone", "bob@example.com", "Rome"});
  w.model->handleShortcut();
  w.runUntil([&] { return w.model->phase.value() == Phase::plan; });
  const std::vector<std::string> picks = w.destJournal("dest.pick");
  ASSERT_FALSE(picks.empty());
  // The pick is credited to the remembered form, with no pickAll() this time.
  EXPECT_EQ(picks.back(), "dest.pick by=remembered dropped=0 fields=3");
  EXPECT_EQ(w.model->look().picked.size(), 3u);
  ASSERT_TRUE(w.forms->current());
  const std::vector<std::string> recognized = w.destJournal("forms.recognized");
  EXPECT_EQ(recognized, (std::vector<std::string>{"forms.recognized by=destination fields=3 stillToCopy=0 toFill=3"}));
  ASSERT_TRUE(w.bar.formSays);
  EXPECT_EQ(w.bar.formSays->content.primary,
            kit::NotifContent::recognizedPlan("Form in " + w.forms->current()->form.appName, 3, 0, 0, {},
                                              kit::PileMetrics::standard(), w.measurer)
                .primary);
}

TEST(RememberedFormsOverDestinationMode, AnUndoneFillIsNeverOffered) {
  FormsOverTheMode w;
  w.fillWith({"Ada Lovelace", "ada@example.com", "Paris"});
  w.pickAll();
  w.fillToTheEnd();
  // Undoing leaves the mode with the reason undone, which asksAfter() does not accept, so left()
  // journals that reason and proposes nothing.
  w.model->undoFill("menu");
  w.runUntil([&] { return w.model->phase.value() != Phase::undoing; });
  w.wait(61);
  ASSERT_EQ(w.model->phase.value(), Phase::idle);
  const std::vector<std::string> journal = w.destJournal("forms.");
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.back(), "forms.notAsked reason=undone");
  EXPECT_FALSE(w.forms->proposal());
}

}  // namespace
}  // namespace tavilune::app

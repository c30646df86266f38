// Destination Mode's Fill and Undo Fill over a simulated form: the result
// lines (filled, missed, stopped), their timing, Escape with the undo still
// open, the refusals of Undo and what the clipboard holds after one.
#include <gtest/gtest.h>

#include "app/Features/testing/destination_fill_world.h"
#include "app/Services/paste_flow_store.h"
#include "kit/Destination/form_refusal.h"
#include "kit/Destination/form_words.h"
#include "kit/Destination/forms_words.h"
#include "kit/Interface/notif_content.h"
#include "kit/Interface/pile_metrics.h"

namespace tavilune::app {
namespace {

using Phase = DestinationModel::Phase;
using platform::sim::FormElement;
using testing::DestinationFillWorld;
using Written = kit::PasteTransaction::Written;
using Cleared = DestinationModeModel::Cleared;

// Keeps journal lines of exactly this kind, in order. The space added to the kind matters:
// "dest.undo" takes "dest.undo copies=3" but not "dest.undo.over" or "dest.undo.clipboard".
std::vector<std::string> only(const std::vector<std::string>& lines, std::string_view kind) {
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    if (line.starts_with(std::string(kind) + " ")) kept.push_back(line);
  }
  return kept;
}

// A fill world that also checks the bar's line. It keeps the ids of its copies and builds the
// content it expects from the same words and measures as the bar, so a test states what is said
// and not how it is laid out.
struct FillLine : DestinationFillWorld {
  // The key tap runs: nothing keeps ⌘V from the Flow.
  explicit FillLine(platform::sim::TextApps::Form shown = form(threeFields()), bool tapRuns = true)
      : DestinationFillWorld(std::move(shown)) {
    // The answer is replaced before the refresh, so that the refreshed capabilities already rest
    // on it.
    app->environment().overrideKeyTapIsRunning([tapRuns] { return tapRuns; });
    app->environment().refreshCapabilities();
  }
  // In the order copied, to compare with what a fill consumed or what still waits.
  std::vector<std::string> ids;
  void copies(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) ids.push_back(copy(text));
  }
  // What the bar would show for `say`, with the Undo button or none.
  kit::NotifContent content(const kit::FormSay& say, bool undo) {
    // The form content may bring its own button; without an undo it is taken off, so the
    // comparison also fails if the bar still offers one.
    kit::NotifContent c = kit::NotifContent::form(say, kit::PileMetrics::standard(), measurer);
    if (!undo) c.button.reset();
    return c;
  }
  // Spells a content out for the failure message; a missing button, kind or key shows as "-".
  static std::string shown(const kit::NotifContent& c) {
    std::string out = c.primary + " |";
    for (const kit::NotifContent::Run& run : c.reason) out += " " + run.text;
    out += " | " + c.button.value_or("-") + " | kind " +
           (c.kind ? std::to_string(static_cast<int>(*c.kind)) : "-") + " key " +
           (c.key ? std::to_string(static_cast<int>(*c.key)) : "-");
    return out;
  }
  // Compares the whole content, and also that the line has something to call when pressed exactly
  // when an undo is offered. A button with no answer, or an answer with no button, fails.
  void expectLine(const kit::FormSay& say, bool undo) {
    ASSERT_TRUE(bar.formSays);
    EXPECT_EQ(bar.formSays->content, content(say, undo))
        << shown(bar.formSays->content) << "\n" << shown(content(say, undo));
    EXPECT_EQ(static_cast<bool>(bar.formSays->answer), undo);
  }
};

TEST(DestinationFill, FillsEveryPlannedFieldAndKeepsTheUndoOpenASMinute) {
  FillLine w;
  w.copies({"Ada", "ada@example.com", "Paris"});
  w.pickAll();
  ASSERT_EQ(w.model->phase.value(), Phase::plan);
  ASSERT_TRUE(w.bar.formSays && w.bar.formSays->answer);
  w.bar.formSays->answer();  // the plan line's Fill
  EXPECT_EQ(w.model->phase.value(), Phase::filling);
  EXPECT_TRUE(w.model->fillIsOn);
  w.runUntil([&] { return w.model->phase.value() == Phase::result; });
  EXPECT_FALSE(w.model->fillIsOn);
  EXPECT_EQ(w.text("Name"), "Ada");
  EXPECT_EQ(w.text("Email"), "ada@example.com");
  EXPECT_EQ(w.text("City"), "Paris");
  EXPECT_EQ(only(w.destJournal(), "dest.fill"), (std::vector<std::string>{"dest.fill fields=3 forYou=0"}));
  // Three fields took three copies in Flow order, so the consumed list is the copies' own list.
  EXPECT_EQ(w.model->look().consumed, w.ids);
  w.expectLine(kit::FormSay{kit::FormSay::Filled{.tally = {.filled = 3}}}, true);
  EXPECT_TRUE(w.model->canUndoFill());
  EXPECT_TRUE(w.model->holdsTheFlowsEnd());
  for (const kit::FormMark& mark : w.overlay->shown->marks) {
    EXPECT_EQ(mark.state, kit::FormMark::State(kit::FormMark::Checked{}));
  }

  // The line leaves after 8 s; the undo stays possible, quietly, until 60 s.
  w.wait(8.4);
  EXPECT_EQ(only(w.destJournal(), "dest.result.gone"), (std::vector<std::string>{"dest.result.gone reason=time"}));
  EXPECT_FALSE(w.bar.formSays);
  EXPECT_FALSE(w.overlay->shown);
  // The line and the marks are gone, yet the phase stays at the result: that is what keeps the
  // undo reachable from the menu.
  EXPECT_EQ(w.model->phase.value(), Phase::result);
  EXPECT_TRUE(w.model->canUndoFill());
  w.wait(52);
  // 8.4 s and 52 s make 60.4 s, just past the minute, and the mode ends by itself.
  EXPECT_EQ(w.model->phase.value(), Phase::idle);
  EXPECT_EQ(only(w.destJournal(), "dest.leave"), (std::vector<std::string>{"dest.leave reason=undoOver told=undoOver"}));
}

// After the fill the result's marks stay on the fields as the window moves.
TEST(DestinationFill, TheResultsMarksFollowAMovedWindow) {
  FillLine w;
  w.copies({"Ada", "ada@example.com", "Paris"});
  w.pickAll();
  w.fillToTheEnd();
  ASSERT_EQ(w.model->phase.value(), Phase::result);
  ASSERT_TRUE(w.overlay->shown);
  // Taken as a copy, since what the overlay shows changes once the window has moved.
  const std::vector<kit::FormMark> before = w.overlay->shown->marks;
  ASSERT_EQ(before.size(), 3u);
  ASSERT_TRUE(w.desktop.textApps().moveWindow(DestinationFillWorld::appName, 0, {100, 90}));
  // The marks follow after a short while and not at the move itself, so time has to pass before
  // they are compared.
  w.wait(1);
  ASSERT_TRUE(w.overlay->shown);
  EXPECT_FALSE(w.overlay->shown->isHidden);
  ASSERT_EQ(w.overlay->shown->marks.size(), before.size());
  for (std::size_t n = 0; n < before.size(); ++n) {
    EXPECT_EQ(w.overlay->shown->marks[n].frame.x, before[n].frame.x) << n;
    // The new place leaves x alone and lies 40 lower, so each mark must shift by exactly that and
    // keep its check.
    EXPECT_EQ(w.overlay->shown->marks[n].frame.y, before[n].frame.y + 40) << n;
    EXPECT_EQ(w.overlay->shown->marks[n].state, kit::FormMark::State(kit::FormMark::Checked{})) << n;
  }
}

// Fill refused, each time before anything is pasted: the plan stands.
TEST(DestinationFill, FillIsRefusedWithoutAccessibilityOrTheWindowInFront) {
  {
    FillLine w;
    w.copies({"Ada"});
    w.pickAll();
    w.model->stop();  // nothing runs: nothing to stop
    // A stop with no run must leave no request behind, or the next run would find itself already
    // asked to stop.
    EXPECT_FALSE(w.app->fills().stopAsked);
    // Taken away once the plan stands, so the refusal comes from Fill and not from the picking
    // before it.
    w.desktop.system().setAccessibility(false);
    w.model->fill();
    EXPECT_EQ(w.bar.notices.back(), kit::notice(kit::FormRefusal::needsAccessibility));
    EXPECT_EQ(w.model->phase.value(), Phase::plan);
  }
  {
    FillLine w;
    w.copies({"Ada"});
    w.pickAll();
    // Launching a second application puts it in front, and the form's window is no longer the one
    // a paste would reach.
    w.apps.launch("Notes", {"body"});
    w.desktop.runUntilIdle();
    w.model->fill();
    EXPECT_EQ(w.bar.notices.back(), kit::notice(kit::FormRefusal::notInFront));
    EXPECT_EQ(w.model->phase.value(), Phase::plan);
    // The run's journal line is missing, which shows the refusal came before the run began.
    EXPECT_TRUE(only(w.destJournal(), "dest.fill").empty());
  }
}

// Each way a run ends, with the line it leaves on the bar.
TEST(DestinationFill, TheResultLineSaysWhatWasFilledMissedOrStopped) {
  for (const bool tapRuns : {true, false}) {
    // The field never takes the cursor: its copy still waits, next in the
    // Flow, and ⌘V pastes it unless something keeps the key from the Flow.
    SCOPED_TRACE(tapRuns);
    std::vector<FormElement> fields = DestinationFillWorld::threeFields();
    fields.resize(2);
    // Of the two fields left, this is Email, so the line below names Email as the waiting field
    // and counts one filled, one not reached.
    fields[1].focusFrom = 0;
    FillLine w(DestinationFillWorld::form(fields), tapRuns);
    w.copies({"Ada", "ada@example.com"});
    w.pickAll();
    w.fillToTheEnd();
    // Both passes expect the same tally and the same undo; what differs is `armed`, which follows
    // whether the key tap runs.
    w.expectLine(kit::FormSay{kit::FormSay::Missed{.tally = {.filled = 1, .notReached = 1},
                                                   .waits = "Email",
                                                   .kind = kit::ItemKind::email,
                                                   .armed = tapRuns}},
                 true);
    ASSERT_TRUE(w.overlay->shown);
    EXPECT_EQ(w.overlay->shown->marks.at(1).state,
              kit::FormMark::State(kit::FormMark::NotReached{.why = std::string(kit::FormWords::noCursor)}));
    // A missed field can also be reported, with the reason that it was not reached.
    EXPECT_EQ(w.model->reportable()->what, kit::DestinationReport::What::notReached);
  }
  {
    // A password field is the person's; it is named on the line.
    std::vector<FormElement> fields = DestinationFillWorld::threeFields();
    // It takes the place of City. The two copies go to Name and Email, which gives two filled and
    // one left to the person.
    fields[2] = FormElement::secureField("Password", {20, 100, 200, 24});
    FillLine w(DestinationFillWorld::form(fields));
    w.copies({"Ada", "ada@example.com"});
    w.pickAll();
    w.fillToTheEnd();
    w.expectLine(kit::FormSay{kit::FormSay::Filled{.tally = {.filled = 2, .forYou = 1}, .yours = {"Password"}}},
                 true);
  }
  {
    // Stopped after the first field: the second is named as the next.
    FillLine w;
    w.copies({"Ada", "ada@example.com", "Paris"});
    w.pickAll();
    w.model->fill();
    // The stop is asked for after the first field has its text and before the second has begun.
    w.runUntil([&] { return w.text("Name") == "Ada"; });
    w.model->stop();
    w.runUntil([&] { return w.model->phase.value() == Phase::result; });
    EXPECT_EQ(w.text("Email"), "");
    // Three planned, one filled: the two waiting are Email and City, and the first of them is the
    // next.
    w.expectLine(kit::FormSay{kit::FormSay::Stopped{.tally = {.filled = 1, .waiting = 2},
                                                    .cause = kit::FormStopCause::Person,
                                                    .next = "Email",
                                                    .kind = kit::ItemKind::email,
                                                    .armed = true}},
                 true);
    EXPECT_EQ(only(w.destJournal(), "dest.stop"), (std::vector<std::string>{"dest.stop reason=person"}));
  }
}

TEST(DestinationFill, TheLineStaysWhileThePointerRestsOnItAndWhenLinesAreUntimed) {
  FillLine w;
  w.copies({"Ada", "ada@example.com", "Paris"});
  w.pickAll();
  w.fillToTheEnd();
  w.bar.pointerRests = true;
  // Well past the 8 s after which an unattended line leaves.
  w.wait(20);
  EXPECT_TRUE(w.bar.formSays);
  // Once the pointer has gone the line is timed again, and 8.4 s is enough for it to leave.
  w.bar.pointerRests = false;
  w.wait(8.4);
  EXPECT_FALSE(w.bar.formSays);

  FillLine u;
  // Set before the fill, so the result line is already untimed when it comes up.
  u.lineIsTimed = false;
  u.copies({"Ada", "ada@example.com", "Paris"});
  u.pickAll();
  u.fillToTheEnd();
  u.wait(30);
  // The timed line would have left long before 30 s.
  EXPECT_TRUE(u.bar.formSays);
  // At a minute the undo closes and the line is said again without it.
  u.wait(30.4);
  EXPECT_EQ(only(u.destJournal(), "dest.undo.over"), (std::vector<std::string>{"dest.undo.over line=true"}));
  // Same words, but neither button nor answer, since the undo can no longer be taken.
  u.expectLine(kit::FormSay{kit::FormSay::Filled{.tally = {.filled = 3}}}, false);
  u.model->undoFill("undo");
  // A press that comes too late is still journaled, with the reason it was refused.
  EXPECT_EQ(only(u.destJournal(), "dest.result.press").back(), "dest.result.press part=undo taken=false why=tooLate");
}

TEST(DestinationFill, EscapeWithTheUndoOpenHidesTheLineAndTheModeEndsAtAMinute) {
  FillLine w;
  w.copies({"Ada", "ada@example.com", "Paris"});
  w.pickAll();
  w.fillToTheEnd();
  ASSERT_TRUE(w.bar.formSays && w.bar.formSays->escape);
  w.bar.formSays->escape();
  EXPECT_EQ(only(w.destJournal(), "dest.result.gone"), (std::vector<std::string>{"dest.result.gone reason=esc"}));
  EXPECT_FALSE(w.overlay->shown);
  EXPECT_FALSE(w.bar.formSays);
  // Escape puts away what is shown and not the undo itself.
  EXPECT_TRUE(w.model->canUndoFill());
  w.model->marks();
  // Marks asked for again after Escape must stay empty, or they could return to the overlay while
  // the undo waits.
  EXPECT_TRUE(w.model->marks().empty());
  w.wait(59);
  // At 59 s the mode is still there; the 1.4 s that follow carry it past the minute, so Escape
  // neither shortened nor restarted the undo's time.
  EXPECT_EQ(w.model->phase.value(), Phase::result);
  w.wait(1.4);
  // The reason is why the mode ended, while `told` keeps the Escape that had already put the line
  // away.
  EXPECT_EQ(only(w.destJournal(), "dest.leave"), (std::vector<std::string>{"dest.leave reason=undoOver told=esc"}));
}

TEST(DestinationFill, UndoPutsTheFieldsBackAndTheCopiesFirstInTheirPlannedOrder) {
  FillLine w;
  w.copies({"Ada", "ada@example.com", "Paris"});
  // Taken before the fill, which empties the list; the undo has to bring back this very order.
  const std::vector<std::string> before = w.waiting();
  w.pickAll();
  w.fillToTheEnd();
  EXPECT_TRUE(w.waiting().empty());
  w.bar.formSays->answer();  // Undo
  EXPECT_EQ(w.model->phase.value(), Phase::undoing);
  // An undo counts as a running fill too, so whatever holds back during a fill holds back here.
  EXPECT_TRUE(w.model->fillIsOn);
  w.runUntil([&] { return w.model->phase.value() == Phase::result; });
  EXPECT_EQ(w.text("Name"), "");
  EXPECT_EQ(w.text("City"), "");
  EXPECT_EQ(w.waiting(), before);
  EXPECT_EQ(only(w.destJournal(), "dest.result.press"),
            (std::vector<std::string>{"dest.result.press part=undo taken=true why="}));
  EXPECT_EQ(only(w.destJournal(), "dest.undo"),
            (std::vector<std::string>{"dest.undo copies=3 notRestored=0 restored=3"}));
  // All three counted both as fields restored and as copies returned, with no second undo offered.
  w.expectLine(kit::FormSay{kit::FormSay::Undone{.restored = 3, .copies = 3}}, false);
  EXPECT_TRUE(w.model->marks().empty());
  // The undone line leaves after 4 s, even with the pointer on it.
  w.bar.pointerRests = true;
  w.wait(4.4);
  // The mode ends together with this line, because nothing is left to undo after it.
  EXPECT_EQ(only(w.destJournal(), "dest.leave"), (std::vector<std::string>{"dest.leave reason=undone told=undone"}));
}

TEST(DestinationFill, AFieldChangedSinceTheFillStaysAsItIsAndKeepsItsMark) {
  FillLine w;
  w.copies({"Ada", "ada@example.com", "Paris"});
  w.pickAll();
  w.fillToTheEnd();
  // Added to what the fill wrote, so City no longer holds the text the undo would expect to find.
  ASSERT_TRUE(w.apps.dropText(DestinationFillWorld::appName, "City", "Rome"));
  w.model->undoFill("menu");
  // The undo leaves the result phase as soon as it is asked for; otherwise this wait would end
  // before anything had been put back.
  w.runUntil([&] { return w.model->phase.value() == Phase::result; });
  EXPECT_EQ(w.text("Name"), "");
  EXPECT_EQ(w.text("City"), "ParisRome");
  // Copies and fields are counted apart: all three copies return to the Flow although one field
  // kept its text.
  EXPECT_EQ(only(w.destJournal(), "dest.undo"),
            (std::vector<std::string>{"dest.undo copies=3 notRestored=1 restored=2"}));
  const std::vector<kit::FormMark> marks = w.model->marks();
  // The two restored fields lose their marks; the changed one keeps its own, now with the reason
  // it was not put back.
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].id, w.field("City").id);
  EXPECT_EQ(marks[0].state,
            kit::FormMark::State(kit::FormMark::NotPutBack{.why = std::string(kit::FormWords::notPutBack)}));
}

// A matcher that ignores what it is given and proposes the list the test has set. The ids in that
// list are known only after the form has been read, so it is filled in between the read and the
// pick.
class ProposedPairings final : public kit::FormMatching {
 public:
  std::vector<kit::FormPairing> proposed;
  std::optional<std::vector<kit::FormPairing>> pairings(const std::vector<kit::FormCopy>&,
                                                        const std::vector<kit::FormField>&,
                                                        const kit::FormWindow&) override {
    return proposed;
  }
};

// A matcher's pairings go through the real fill: a name split over two
// fields from one copy, and copies taken out of Flow order, which an undo
// puts back first in the order they were planned.
TEST(DestinationFill, PairedCopiesFillTheirFieldsAndComeBackInPlannedOrder) {
  FillLine w;
  w.copies({"Paris", "Ada Lovelace"});
  ProposedPairings matcher;
  // The model keeps a pointer to a local of this test, which is why the matcher is taken out again
  // at the end.
  w.model->setMatcher(&matcher);
  w.model->handleShortcut();
  w.runUntil([&] { return !w.model->look().all.empty(); });
  // One copy serves two fields: "Ada Lovelace" gives "Ada" to Name and "Lovelace" to Email. The
  // first pairing keeps its copy, so that it is still there for the second, which uses it up.
  matcher.proposed = {
      {.fieldID = w.field("Name").id, .copyID = w.ids[1], .how = kit::FormPairing::Split{true}, .written = "Ada",
       .keepsItsCopy = true},
      {.fieldID = w.field("Email").id, .copyID = w.ids[1], .how = kit::FormPairing::Split{false},
       .written = "Lovelace"},
      {.fieldID = w.field("City").id, .copyID = w.ids[0], .how = kit::FormPairing::Label{"City"}},
  };
  // Large enough to cover the whole form; the release makes the plan, so the pairings must be in
  // place by now.
  w.overlay->onRelease(kit::RectangleDrag::Rectangle{{0, 0, 2000, 2000}});
  // Counts fields and not copies: three fields from two copies.
  ASSERT_EQ(w.model->look().plan->to_fill, 3u);
  w.fillToTheEnd();
  EXPECT_EQ(w.text("Name"), "Ada");
  EXPECT_EQ(w.text("Email"), "Lovelace");
  EXPECT_EQ(w.text("City"), "Paris");
  // The shared copy is listed once, and before the copy for City, because its fields are filled
  // first.
  EXPECT_EQ(w.model->look().consumed, (std::vector<std::string>{w.ids[1], w.ids[0]}));
  w.model->undoFill("undo");
  w.runUntil([&] { return w.model->phase.value() == Phase::result; });
  EXPECT_EQ(w.text("Email"), "");
  EXPECT_EQ(w.waiting(), w.ids);
  w.model->setMatcher(nullptr);
}

// Each reason Undo Fill is refused, in its order.
TEST(DestinationFill, UndoIsRefusedForEachReason) {
  FillLine w;
  w.copies({"Ada", "ada@example.com", "Paris"});
  EXPECT_EQ(w.model->whyNotUndo(), "noResult");
  w.pickAll();
  // A plan is not yet a result, so the answer is the same as with no session at all.
  EXPECT_EQ(w.model->whyNotUndo(), "noResult");
  w.model->fill();
  EXPECT_EQ(w.model->whyNotUndo(), "runActive");
  w.runUntil([&] { return w.model->phase.value() == Phase::result; });
  // No reason means the undo may go ahead.
  EXPECT_EQ(w.model->whyNotUndo(), std::nullopt);
  w.model->undoFill("menu");
  w.runUntil([&] { return w.model->phase.value() == Phase::result; });
  // The phase is the result again, as after the fill, so the phase alone cannot tell that the undo
  // was used.
  EXPECT_EQ(w.model->whyNotUndo(), "alreadyUndone");
  w.model->undoFill("menu");
  EXPECT_EQ(only(w.destJournal(), "dest.result.press").back(),
            "dest.result.press part=menu taken=false why=alreadyUndone");

  // Nothing reached: nothing consumed, nothing to put back. The first
  // field, which has the cursor, is not picked.
  std::vector<FormElement> unreachable = DestinationFillWorld::threeFields();
  // Runs before Search is added, so Search stays where it is and can take the cursor while the
  // three below it cannot.
  for (FormElement& field : unreachable) {
    field.frame.y += 40;
    field.focusFrom = 0;
  }
  unreachable.insert(unreachable.begin(), FormElement::textField("Search", {20, 20, 200, 24}));
  FillLine n(DestinationFillWorld::form(unreachable));
  n.copies({"Ada", "ada@example.com", "Paris"});
  n.model->handleShortcut();
  n.runUntil([&] { return !n.model->look().all.empty(); });
  const ui::Rect below = n.field("Name").frame;
  // Starts 2 above the top of Name and reaches down over the rest, which leaves Search out of the
  // pick.
  n.overlay->onRelease(kit::RectangleDrag::Rectangle{{0, below.y - 2, 2000, 2000}});
  ASSERT_EQ(n.model->look().picked.size(), 3u);
  n.fillToTheEnd();
  EXPECT_EQ(n.model->whyNotUndo(), "nothingToUndo");
  // None filled, so there is no undo button; Name, the first planned, is the field whose copy
  // waits next.
  n.expectLine(kit::FormSay{kit::FormSay::Missed{.tally = {.notReached = 3}, .waits = "Name", .armed = true}}, false);
  // With nothing to undo the mode does not stay on quietly for the minute: it ends when the line
  // leaves.
  n.wait(8.4);
  EXPECT_EQ(only(n.destJournal(), "dest.leave"), (std::vector<std::string>{"dest.leave reason=time told=time"}));

  // A copy skipped after the fill: the mode ends and says why.
  FillLine f;
  // The fourth copy is what the skip takes; with three, the fill would have left nothing to skip.
  f.copies({"Ada", "ada@example.com", "Paris", "extra"});
  f.pickAll();
  f.fillToTheEnd();
  f.app->store().skipNext();
  f.model->undoFill("menu");
  // The undo finds the Flow changed, so it ends the mode at once and starts no restore.
  EXPECT_EQ(f.model->phase.value(), Phase::idle);
  EXPECT_EQ(only(f.destJournal(), "dest.leave"),
            (std::vector<std::string>{"dest.leave reason=flowChanged told=flowChanged"}));
  ASSERT_FALSE(f.bar.notices.empty());
  EXPECT_EQ(f.bar.notices.back(), kit::notice(kit::FormRefusal::flowChangedSinceTheFill));
}

// After a restore pasted a field's former text through the clipboard: what
// the clipboard is left holding, a busy pasteboard tried again every 100 ms
// for up to 2 s.
TEST(DestinationFill, AfterAnUndoTheClipboardHoldsTheFlowsCopyOrNothingAndABusyOneIsRetried) {
  // One script of the clipboard's answers to writing and to clearing, with what the journal must
  // say it holds and how many retries that took. The last answer stands for later tries too: a
  // single busy answer lasts the full 2 s, which at 100 ms apart makes 20 retries.
  struct Case {
    std::string name;
    std::deque<Written> writes;
    std::deque<Cleared> clears;
    std::string holds;
    int retries;
  };
  const std::vector<Case> cases = {
      {"written", {Written::written(9)}, {}, "flow", 0},
      {"busy twice", {Written::busy(), Written::busy(), Written::written(9)}, {}, "flow", 2},
      {"busy throughout", {Written::busy()}, {}, "busy", 20},
      {"overtaken", {Written::overtaken()}, {}, "newCopy", 0},
      {"refused, cleared", {Written::refused()}, {Cleared::cleared}, "empty", 0},
      {"refused, not ours", {Written::refused()}, {Cleared::notOurs}, "newCopy", 0},
      {"refused, clear busy then done", {Written::refused()}, {Cleared::busy, Cleared::cleared}, "empty", 1},
      {"refused, clear busy throughout", {Written::refused()}, {Cleared::busy}, "busy", 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<FormElement> fields = DestinationFillWorld::threeFields();
    // A former text to bring back makes the undo paste, and so use the clipboard; a field that was
    // empty would not.
    fields[0].text = "Grace";
    FillLine w(DestinationFillWorld::form(fields));
    w.copies({"Ada", "ada@example.com", "Paris"});
    w.pickAll();
    w.fillToTheEnd();
    // Set once the fill is over, so the scripted answers meet what the undo asks for.
    w.writes = c.writes;
    w.clears = c.clears;
    w.model->undoFill("undo");
    w.runUntil([&] { return w.model->phase.value() == Phase::result; });
    // Longer than the 2 s of trying again, so the busy cases have given up and journaled their
    // outcome.
    w.wait(3);
    EXPECT_EQ(w.text("Name"), "Grace");
    // One closing line per undo, however many tries came before it.
    EXPECT_EQ(only(w.destJournal(), "dest.undo.clipboard"),
              (std::vector<std::string>{"dest.undo.clipboard holds=" + c.holds}));
    EXPECT_EQ(static_cast<int>(only(w.destJournal(), "dest.undo.clipboard.retry").size()), c.retries);
  }
}

TEST(DestinationFill, AnUndoThatPastedNothingLeavesTheClipboardAlone) {
  FillLine w;
  w.copies({"Ada", "ada@example.com", "Paris"});
  w.pickAll();
  w.fillToTheEnd();
  w.model->undoFill("undo");
  w.runUntil([&] { return w.model->phase.value() == Phase::result; });
  // The fields were empty before the fill, so clearing them needs no paste. Neither a write nor a
  // clear of the clipboard was asked for.
  EXPECT_EQ(w.writesAsked + w.clearsAsked, 0);
  EXPECT_TRUE(only(w.destJournal(), "dest.undo.clipboard").empty());
}

// A field a remembered form waits for a copy in says so while the plan
// shows; once a fill has run it is the person's, as any field without a copy.
TEST(DestinationFill, AFieldStillToCopyIsThePersonsOnceAFillHasRun) {
  FillLine w;
  // Two copies for three fields leave City without one, and it is the third mark checked below.
  w.copies({"Ada", "ada@example.com"});
  DestinationHooks hooks;
  // Gives the same kind whatever field it is asked about; only City, having no copy, shows the
  // effect.
  hooks.stillToCopy = [](const std::string&) { return std::optional(kit::ItemKind::phone); };
  w.model->setHooks(hooks);
  w.pickAll();
  ASSERT_EQ(w.model->marks().size(), 3u);
  EXPECT_EQ(w.model->marks()[2].state,
            kit::FormMark::State(kit::FormMark::StillToCopy{.why = std::string(kit::FormsWords::waitsForYourNextCopy)}));
  w.fillToTheEnd();
  ASSERT_EQ(w.model->phase.value(), Phase::result);
  ASSERT_EQ(w.model->marks().size(), 3u);
  // The hook would still answer the same, so the change of mark comes from the fill having run.
  EXPECT_EQ(w.model->marks()[2].state,
            kit::FormMark::State(kit::FormMark::ForYou{.why = std::string(kit::FormWords::noCopy)}));
  EXPECT_EQ(w.model->marks()[2].legend, kit::FormMark::Legend(kit::FormMark::NoLegend{}));
  w.model->setHooks({});
}

// The remembered forms learn from a fill before anyone told of the Flow's
// change sees it, so they answer from the fill as it ended.
TEST(DestinationFill, TheEndOfAFillIsToldToTheRememberedFormsBeforeTheFlowsObservers) {
  FillLine w;
  w.copies({"Ada", "ada@example.com", "Paris"});
  // Empty until the hook is called, so a hook that is never called fails the comparison as well.
  std::optional<int> flowChangesWhenFilled;
  DestinationHooks hooks;
  hooks.onFilled = [&](const FormFilled&) { flowChangesWhenFilled = w.flowChanges; };
  w.model->setHooks(hooks);
  w.pickAll();
  // Counted after the copies and the pick, so that what is added from here on comes from the fill.
  const int before = w.flowChanges;
  w.fillToTheEnd();
  EXPECT_EQ(flowChangesWhenFilled, before);
  // The whole fill tells the Flow's observers once, not once for each of its three fields.
  EXPECT_EQ(w.flowChanges, before + 1);
  // The hook refers to locals of this test, so it is taken out before they go.
  w.model->setHooks({});
}

}  // namespace
}  // namespace tavilune::app

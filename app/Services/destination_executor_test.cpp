// The field executor over simulated forms with the real paste chain: every
// way one field's fill ends, what the row's flags do to the Flow, the
// cursor's tries, the longest read back and the separator of a sequential
// paste.
#include "app/Services/destination_executor.h"

#include <gtest/gtest.h>

#include "app/Services/testing/fill_world.h"
#include "core/engine/incoming_conversions.h"

namespace tavilune::app {
namespace {

using namespace std::chrono_literals;
using platform::AXValue;
using platform::sim::FormElement;
using testing::FillWorld;
using Filled = DestinationExecutor::Filled;
using core::FillMissWhy;
using core::FillSentWhy;
namespace outcome = core::fill_outcome;

// A text area that has the focus at launch, then the fields a fill tries.
std::vector<FormElement> fillForm(const std::function<void(FormElement&)>& name = {}) {
  // The hook changes the Name field before the form is built, for traits such as its text, paste
  // filter or focus behaviour.
  FormElement nameField = FormElement::textField("Name", {20, 60, 200, 24});
  if (name) name(nameField);
  return {FormElement::textArea("Notes", {20, 20, 200, 30}), nameField,
          FormElement::textField("Email", {20, 100, 200, 24}),
          FormElement::secureField("Password", {20, 140, 200, 24})};
}

struct FillCopies {
  std::string ada, bob;
};

// Uses the same filter and order as the executor's choice of the next copy, so the first id is the
// one a paste would take.
std::vector<std::string> waitingIDs(const PasteFlowStore& store) {
  std::vector<core::EntryView> views = store.views();
  std::sort(views.begin(), views.end(), [](const auto& a, const auto& b) { return a.position < b.position; });
  std::vector<std::string> ids;
  for (const auto& view : views) {
    if (!view.consumed && !view.skipped) ids.push_back(view.id);
  }
  return ids;
}

// Nothing of a paste is left in flight: the next one can be prepared, and goes.
void expectNoPasteInFlight(PasteFlowStore& store) {
  // Needs at least one waiting copy, as an empty Flow would fail here too. The transaction is
  // released again, which leaves the Flow as it was.
  const auto next = store.prepareNextPaste(false);
  const auto* prepared = std::get_if<PasteFlowStore::PreparedPaste>(&next);
  ASSERT_NE(prepared, nullptr);
  store.releasePaste(prepared->tx);
}

TEST(DestinationExecutor, EveryWayAFieldsFillEnds) {
  using platform::sim::Moment;
  using platform::sim::OfferedItem;
  using platform::sim::Provider;
  // One row per ending. nameField shapes the form before launch; arrange disturbs the world after
  // both copies are made and the field is looked up.
  struct Case {
    const char* name;
    std::function<void(FormElement&)> nameField;
    const char* field;
    std::function<void(FillWorld&, const FillCopies&)> arrange;
    core::FillOutcome outcome;
    // Empty optional when the fill stopped before reading the field or could not read it; an empty
    // string when it read an empty field.
    std::optional<std::string> before;
    std::string focus;
    bool leaves;  // the paste left and consumed Bob
    // Empty optional when the element is gone, which differs from a field left with no text.
    std::optional<std::string> textAfter;
  };
  const auto none = [](FillWorld&, const FillCopies&) {};
  // Rows A to E stop before the look at the focus and so report "unasked". From F on the fill
  // reaches the delivery and reports the way it found: "none" with another application in front,
  // otherwise "same".
  const Case cases[] = {
      {"A not text", {}, "Password", none, outcome::NotReached{FillMissWhy::NoFocus}, std::nullopt,
       "unasked", false, ""},
      {"B gone", {}, "Name", [](FillWorld& w, const FillCopies&) { w.apps.removeElement(w.element("Name")); },
       outcome::NotReached{FillMissWhy::FieldGone}, std::nullopt, "unasked", false, std::nullopt},
      {"C not plain",
       {},
       "Name",
       [](FillWorld& w, const FillCopies&) { w.ax.setAttribute(w.element("Name"), "AXSubrole", AXValue(2.0)); },
       outcome::NotReached{FillMissWhy::FieldGone}, std::nullopt, "unasked", false, ""},
      {"D no cursor", [](FormElement& e) { e.focusFrom = 0; }, "Name", none,
       outcome::NotReached{FillMissWhy::NoFocus}, "", "unasked", false, ""},
      {"E copy not next", {}, "Name",
       [](FillWorld& w, const FillCopies& c) { w.app->store().consumeSelected({c.bob}); },
       outcome::NotReached{FillMissWhy::CopyGone}, "", "unasked", false, ""},
      {"F wrong copy prepared", {}, "Name",
       [](FillWorld& w, const FillCopies& c) {
         // By now the executor has made Bob next and checked it. Moving Ada ahead as the paste is
         // prepared gives fillPayload another id than it asked for, so it must release that
         // transaction and report the copy as gone.
         w.app->fieldExecutor().nextPaste = [&w, ada = c.ada] {
           w.app->store().setAsNext(ada);
           return w.app->store().prepareNextPaste(false);
         };
       },
       outcome::NotReached{FillMissWhy::CopyGone}, "", "same", false, ""},
      {"G target not in front", {}, "Name",
       [](FillWorld& w, const FillCopies&) { w.apps.launch("Notes", {"Body"}); },
       outcome::NotReached{FillMissWhy::NoFocus}, "", "none", false, ""},
      {"H pasteboard busy", {}, "Name",
       [](FillWorld& w, const FillCopies&) {
         // A provider that takes two seconds leaves the new copy still unread when the paste
         // settles, so the delivery stops at its busy stage.
         w.board.copy({OfferedItem().lazy("public.utf8-plain-text",
                                          Provider{.takes = 2s, .gives = platform::pasteboardBytes("x")})});
       },
       outcome::NotReached{FillMissWhy::CopyBeingRead}, "", "same", false, ""},
      {"I nothing written", {}, "Name",
       [](FillWorld& w, const FillCopies&) {
         // No copy is prepared at all, so the payload is empty without a wrong copy, and the
         // reason stays PasteNotSent.
         w.app->fieldExecutor().nextPaste = [] { return PasteFlowStore::NextPaste(PasteFlowStore::Nothing{}); };
       },
       outcome::NotReached{FillMissWhy::PasteNotSent}, "", "same", false, ""},
      {"I overwritten", {}, "Name",
       [](FillWorld& w, const FillCopies&) {
         // Another copy lands just after the paste has cleared the board, so the write is no
         // longer the paste's own and no key may be sent.
         w.board.at(Moment::AfterClear, [&w] { w.board.copyText("theirs"); });
       },
       outcome::NotReached{FillMissWhy::PasteNotSent}, "", "same", false, ""},
      {"I not posted", {}, "Name",
       [](FillWorld& w, const FillCopies&) { w.desktop.keyEvents().failEventCreation(true); },
       outcome::NotReached{FillMissWhy::PasteNotSent}, "", "same", false, ""},
      {"J checked", [](FormElement& e) { e.text = "old"; }, "Name", none, outcome::Checked{}, "old",
       "same", true, "Bob"},
      {"J line ends turned", [](FormElement& e) { e.pasteFilter.kind = FormElement::PasteFilter::Kind::crlfToLf; },
       "Name", none, outcome::Checked{}, "", "same", true, "Bob"},
      {"K not readable", [](FormElement& e) { e.valueUnreadable = true; }, "Name", none,
       outcome::Sent{FillSentWhy::NotReadable}, std::nullopt, "same", true, "Bob"},
      {"L differs", [](FormElement& e) { e.pasteFilter.kind = FormElement::PasteFilter::Kind::upperCase; },
       "Name", none, outcome::Sent{FillSentWhy::Differs}, "", "same", true, "BOB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each row, so a replaced callback or a removed element does not reach the
    // next one.
    FillWorld w(FillWorld::form(fillForm(c.nameField)));
    // Ada is copied first and so stands ahead of Bob. Filling with Bob makes the executor move him
    // to the front, which is what tests the move back after a miss.
    const FillCopies copies{.ada = w.copy("Ada"), .bob = w.copy("Bob")};
    const kit::FormField field = w.field(c.field);
    c.arrange(w, copies);
    // Taken after arrange, since one row consumes Bob there and he must not be expected back.
    const auto wasWaiting = waitingIDs(w.app->store());
    const FillWorld::Fill fill = w.fill(field, copies.bob, "Bob");
    EXPECT_EQ(fill.filled.outcome, c.outcome);
    EXPECT_EQ(fill.filled.before, c.before);
    EXPECT_EQ(fill.filled.focus, c.focus);
    EXPECT_EQ(fill.filled.consumed, c.leaves ? std::vector{copies.bob} : std::vector<std::string>{});
    // A copy moved to the front and not pasted is moved back.
    EXPECT_EQ(waitingIDs(w.app->store()), c.leaves ? std::vector{copies.ada} : wasWaiting);
    EXPECT_EQ(w.text(c.field), c.textAfter);
    // Undone for the row that made key events fail, before the Flow is checked for a paste left
    // open.
    w.desktop.keyEvents().failEventCreation(false);
    expectNoPasteInFlight(w.app->store());
  }
}

// Crosses the three flags of a row: writes decides the text, keepsItsCopy whether the copy leaves
// the Flow, and also which others leave with it.
TEST(DestinationExecutor, TheRowsFlagsDecideWhatIsWrittenAndWhatLeavesTheFlow) {
  struct Case {
    const char* name;
    bool writes;
    bool keepsItsCopy;
    bool withAlso;
    // What the field must hold in the end. For a row that writes its own text it is also the text
    // handed to the fill.
    std::string typed;
    bool consumes;
  };
  const Case cases[] = {
      {"its own copy", false, false, false, "Ada Lovelace", true},
      {"writes its own text", true, false, false, "Ada", true},
      {"keeps its copy", false, true, false, "Ada Lovelace", false},
      {"carries two more", true, false, true, "Ada, Bob, Cy", true},
      {"keeps its copy and the others", true, true, true, "Ada, Bob, Cy", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillWorld w;
    const std::string ada = w.copy("Ada Lovelace");
    const std::string bob = w.copy("Bob");
    const std::string cy = w.copy("Cy");
    std::vector<std::string> also;
    if (c.withAlso) also = {bob, cy};
    // A row that does not write pastes the copy's own payload, so the text given here is simply
    // that of the copy.
    const std::string text = c.writes ? c.typed : "Ada Lovelace";
    const auto fill = w.fill(w.field("Name"), ada, text, c.writes, c.keepsItsCopy, also);
    EXPECT_EQ(fill.filled.outcome, core::FillOutcome(outcome::Checked{}));
    EXPECT_EQ(w.text("Name"), c.typed);
    // Expected in the order the executor reports: the filled copy, then the ones it carried. A
    // kept copy keeps the carried ones too.
    std::vector<std::string> consumed;
    if (c.consumes) {
      consumed.push_back(ada);
      consumed.insert(consumed.end(), also.begin(), also.end());
    }
    EXPECT_EQ(fill.filled.consumed, consumed);
    std::vector<std::string> left;
    for (const std::string& id : {ada, bob, cy}) {
      if (std::find(consumed.begin(), consumed.end(), id) == consumed.end()) left.push_back(id);
    }
    EXPECT_EQ(waitingIDs(w.app->store()), left);
    // The row that carries two more empties the Flow, so there is no copy left to prepare and the
    // check is passed over.
    if (!left.empty()) expectNoPasteInFlight(w.app->store());
  }
}

TEST(DestinationExecutor, AFieldTakingTheFocusAtItsThirdRequestCostsTwoWaits) {
  // The field refuses two requests and takes the third. Tries one and two each end in a wait; the
  // look after the third request succeeds, so no third wait follows.
  FillWorld w(FillWorld::form(fillForm([](FormElement& e) { e.focusFrom = 3; })));
  const std::string ada = w.copy("Ada");
  const auto fill = w.fill(w.field("Name"), ada, "Ada");
  EXPECT_EQ(fill.filled.outcome, core::FillOutcome(outcome::Checked{}));
  EXPECT_EQ(w.ax.writes(w.element("Name"), "AXFocused"), 3);
  // Two waits of 40 ms, then the first read back 80 ms after the paste.
  EXPECT_EQ(fill.ms, 2 * 40 + 80);
}

TEST(DestinationExecutor, AFieldWithTheFocusIsNotAskedAndAnUnreadableOneTakesTheLongestReadBack) {
  FillWorld w(FillWorld::form(fillForm([](FormElement& e) { e.valueUnreadable = true; })));
  // The focus is in place before the fill starts, so the first question about it is answered yes
  // and no request is made.
  w.apps.focus(FillWorld::appName, "Name");
  w.desktop.runUntilIdle();
  const std::string ada = w.copy("Ada");
  const auto fill = w.fill(w.field("Name"), ada, "Ada");
  EXPECT_EQ(fill.filled.outcome, core::FillOutcome(outcome::Sent{FillSentWhy::NotReadable}));
  EXPECT_EQ(w.ax.writes(w.element("Name"), "AXFocused"), 0);
  // An unreadable field never matches, so it gets all ten reads: 80 ms before the first, then nine
  // waits of 60 ms, 620 ms together.
  EXPECT_EQ(fill.ms, 80 + 9 * 60);
  EXPECT_EQ(fill.filled.after, std::nullopt);
}

TEST(DestinationExecutor, AOneLetterCopyIsPastedWithoutTheSequentialSeparator) {
  FillWorld w;
  AppSettings settings = w.app->settingsStore().settings();
  settings.sequentialSeparatorOn = true;
  settings.sequentialSeparatorIndex = 4;
  settings.sequentialCustomSeparator = ", ";
  w.app->settingsStore().setSettings(settings);
  // The store works from its own copy of the settings, so saving them is not enough; they must be
  // passed on before a paste is prepared.
  w.app->store().updateSettings(w.app->settingsStore().asEngineSettings());
  const std::string a = w.copy("A");
  // B is there so that A is not the Flow's last copy, which would be pasted without a separator
  // anyway.
  w.copy("B");
  const auto prepared = w.app->store().prepareNextPaste(false);
  ASSERT_TRUE(std::holds_alternative<PasteFlowStore::PreparedPaste>(prepared));
  // Let go so that the fill can prepare the same copy again; the payload stays readable in the
  // local result.
  w.app->store().releasePaste(std::get<PasteFlowStore::PreparedPaste>(prepared).tx);
  const core::Representation plain =
      core::to_representations(std::get<PasteFlowStore::PreparedPaste>(prepared).payload).front();
  // Shows that an ordinary paste of A would append the separator, so the plain "A" found in the
  // field below is the executor's doing.
  EXPECT_EQ(std::string(plain.text_view()) + plain.appended, "A, ");
  const auto fill = w.fill(w.field("Name"), a, "A");
  EXPECT_EQ(fill.filled.outcome, core::FillOutcome(outcome::Checked{}));
  EXPECT_EQ(w.text("Name"), "A");
  EXPECT_EQ(fill.filled.after, "A");
}

TEST(DestinationExecutor, AFieldAnsweringIn300MsIsStillFilledWhileTheMainThreadStaysFree) {
  FillWorld w;
  const std::string ada = w.copy("Ada");
  // Each answer from the form's application now takes 300 ms, so a fill with its several questions
  // runs well past a second.
  w.ax.setDelay(w.window.processID, 300ms);
  // Main-queue work due meanwhile runs on time: no message waits on the main thread.
  std::vector<int64_t> lateBy;
  // Twenty jobs fall due at 100 ms steps up to two seconds. Each notes how late it ran, so a main
  // thread held by one slow answer would show up as about 200 to 300 ms.
  for (int i = 1; i <= 20; ++i) {
    const auto due = w.desktop.clock().uptime() + i * 100ms;
    w.desktop.executor().main().postAfter(i * 100ms, [&w, &lateBy, due] {
      lateBy.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(w.desktop.clock().uptime() - due).count());
    });
  }
  // Gives the reader's queue a thread of its own in the simulation, so its waits do not stand in
  // the way of the main queue.
  w.desktop.executor().giveOwnThread(
      w.desktop.executor().serialQueue(std::string(LiveFormReader::readQueue)));
  const auto fill = w.fill(w.field("Name"), ada, "Ada");
  EXPECT_EQ(fill.filled.outcome, core::FillOutcome(outcome::Checked{}));
  EXPECT_EQ(w.text("Name"), "Ada");
  // Runs past the last due time, as the fill may end before the later jobs have had their turn.
  w.desktop.advance(3s);
  ASSERT_EQ(lateBy.size(), 20u);
  EXPECT_LE(*std::max_element(lateBy.begin(), lateBy.end()), 1);
}

TEST(DestinationExecutor, WithoutSeparatorTakesOnlyTheAppendedPieceOfTheFirstPlainText) {
  using Reps = std::vector<core::Representation>;
  const auto withSeparator = [](std::string text, std::string separator) {
    core::Representation rep = core::Representation::plain_text(text);
    rep.appended = std::move(separator);
    return rep;
  };
  // Its bytes end like the separator and come first in the payload, yet must stay: the search goes
  // by type, and the bytes of a representation are not cut.
  const auto rtf = core::Representation::make("public.rtf", std::vector<uint8_t>{'x', ',', ' '});
  const Reps payload{rtf, withSeparator("one", ", "), withSeparator("two", ", ")};
  const Reps taken = DestinationExecutor::withoutSeparator(payload, ", ");
  // "one" loses its appended piece while "two" keeps the same piece, since the search ends at the
  // first plain text.
  EXPECT_EQ(taken, (Reps{rtf, core::Representation::plain_text("one"), withSeparator("two", ", ")}));
  // A separator other than the appended piece changes nothing, and neither does having none.
  EXPECT_EQ(DestinationExecutor::withoutSeparator(payload, "; "), payload);
  EXPECT_EQ(DestinationExecutor::withoutSeparator(payload, std::nullopt), payload);
  // The Flow's last copy goes out without a separator: its own text ending
  // like one is the copy's, and stays.
  const Reps last{core::Representation::plain_text("Ada, ")};
  EXPECT_EQ(DestinationExecutor::withoutSeparator(last, ", "), last);
  // The engine's form of a payload loses the same piece.
  const std::vector<core::RepresentationData> data{
      {.type_identifier = "public.utf8-plain-text", .data = core::Bytes{'a'}, .appended = "\n"}};
  // Goes through the overload for the engine's type; the data must come back untouched with just
  // the appended piece cleared.
  const auto dataTaken = DestinationExecutor::withoutSeparator(data, "\n");
  ASSERT_EQ(dataTaken.size(), 1u);
  EXPECT_EQ(dataTaken[0].appended, "");
  EXPECT_EQ(dataTaken[0].data, core::Bytes{'a'});
}

}  // namespace
}  // namespace tavilune::app

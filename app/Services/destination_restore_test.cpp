// Undo Fill's restore of one field over simulated forms: every way it ends,
// a field the person changed since its fill left alone, one Delete key and
// none when the selection is not whole, and the former text's write marked
// as transient.
#include "app/Services/destination_executor.h"

#include <gtest/gtest.h>

#include "app/Services/testing/fill_world.h"
#include "core/item/confidentiality_markers.h"

namespace tavilune::app {
namespace {

using namespace std::chrono_literals;
using platform::AXValue;
using platform::sim::FormElement;
using testing::FillWorld;
using PutBack = DestinationExecutor::PutBack;
using Write = FormElement::Write;

// Name starts at "Bob", the text most rows record as the fill's result. `name` alters the element
// before the form is put together, and an empty function leaves it alone.
std::vector<FormElement> restoreForm(const std::function<void(FormElement&)>& name) {
  FormElement nameField = FormElement::textField("Name", {20, 60, 200, 24});
  nameField.text = "Bob";
  if (name) name(nameField);
  return {FormElement::textArea("Notes", {20, 20, 200, 30}), nameField,
          FormElement::secureField("Password", {20, 140, 200, 24})};
}

int deleteKeysPosted(const FillWorld& w) {
  int keys = 0;
  for (const auto& fields : w.fieldsOf("key.post")) keys += fields.at("site") == "destination.undo.delete";
  return keys;
}

// Each row runs in its own world: the form is built with the row's edits, the field is looked up,
// the world is disturbed, then the restore runs. The text left behind and the keys and pastes sent
// are checked too, so a right answer with a wrong side effect still fails.
TEST(DestinationRestore, EveryWayARestoreEnds) {
  using platform::sim::OfferedItem;
  using platform::sim::Provider;
  struct Case {
    const char* name;
    std::function<void(FormElement&)> nameField;
    const char* field;
    std::string former;
    // The text read back after the fill, or nullopt when it was not read. With "Bob" recorded, a
    // field now holding "Bobby" ends as changedSince; with nullopt there is nothing to compare,
    // and the same "Bobby" is replaced by "Ada".
    std::optional<std::string> after;
    std::function<void(FillWorld&)> arrange;
    // The last part tells how far the restore got: "unasked" when it ends before the selection is
    // checked, "none" when the selection is not whole, "same" once that check has passed.
    PutBack putBack;
    std::optional<std::string> textAfter;
    int deleteKeys;
    int pastes;
  };
  const auto none = [](FillWorld&) {};
  const auto refusesValue = [](FormElement& e) { e.valueWrites = Write::refused; };
  // A field that already holds the former text counts as put back even where it differs from the
  // recorded "Bob", so that comparison comes before the one for changes. A non-empty former text
  // goes by paste; an empty one is first written as a value, with Delete as the fallback when that
  // write is refused or has no effect. In row 10 "Ada\n" lands as "Ada", so the paste was sent yet
  // the answer is differsAfter.
  const Case cases[] = {
      {"1 not text", {}, "Password", "Ada", std::nullopt, none, {false, "fieldGone", "unasked"}, "", 0, 0},
      {"1 no frame", {}, "Name", "Ada", "Bob",
       [](FillWorld& w) { w.apps.removeElement(w.element("Name")); },
       {false, "fieldGone", "unasked"}, std::nullopt, 0, 0},
      {"2 not plain text", {}, "Name", "Ada", "Bob",
       [](FillWorld& w) { w.ax.setAttribute(w.element("Name"), "AXSubrole", AXValue(2.0)); },
       {false, "notPlainText", "unasked"}, "Bob", 0, 0},
      {"3 already", [](FormElement& e) { e.text = "Ada"; }, "Name", "Ada", "Bob", none,
       {true, "already", "unasked"}, "Ada", 0, 0},
      {"3 already, line ends apart", [](FormElement& e) { e.text = "a\nb"; }, "Name", "a\r\nb",
       "Bob", none, {true, "already", "unasked"}, "a\nb", 0, 0},
      {"4 emptied by the reader", {}, "Name", "", "Bob", none, {true, "value", "unasked"}, "", 0, 0},
      {"5 not in front", {}, "Name", "Ada", "Bob",
       [](FillWorld& w) { w.apps.launch("Notes", {"Body"}); }, {false, "noCursor", "unasked"}, "Bob", 0, 0},
      {"5 no cursor", [](FormElement& e) { e.focusFrom = 0; }, "Name", "Ada", "Bob", none,
       {false, "noCursor", "unasked"}, "Bob", 0, 0},
      {"5 not selected", [](FormElement& e) { e.selectionWrites = Write::refused; }, "Name", "Ada",
       "Bob", none, {false, "noCursor", "unasked"}, "Bob", 0, 0},
      {"6 selection not whole", [](FormElement& e) { e.selectionWrites = Write::ignored; }, "Name",
       "Ada", "Bob", none, {false, "notTheFocus", "none"}, "Bob", 0, 0},
      {"7 pasteboard busy", {}, "Name", "Ada", "Bob",
       [](FillWorld& w) {
         // The provider takes 2 s to give its bytes, which keeps the pasteboard busy; the restore
         // gives up before sending a paste, and "Bob" stays.
         w.board.copy({OfferedItem().lazy("public.utf8-plain-text",
                                          Provider{.takes = 2s, .gives = platform::pasteboardBytes("x")})});
       },
       {false, "pasteboardBusy", "same"}, "Bob", 0, 0},
      {"8 paste not sent", {}, "Name", "Ada", "Bob",
       [](FillWorld& w) { w.desktop.keyEvents().failEventCreation(true); },
       {false, "pasteNotSent", "same"}, "Bob", 0, 0},
      {"9 pasted", {}, "Name", "Ada", "Bob", none, {true, "paste", "same"}, "Ada", 0, 1},
      {"9 pasted, unread after its fill", [](FormElement& e) { e.text = "Bobby"; }, "Name", "Ada",
       std::nullopt, none, {true, "paste", "same"}, "Ada", 0, 1},
      {"10 written otherwise",
       [](FormElement& e) { e.pasteFilter.kind = FormElement::PasteFilter::Kind::stripTrailingNewline; },
       "Name", "Ada\n", "Bob", none, {false, "differsAfter", "same"}, "Ada", 0, 1},
      {"11 selection not whole before Delete",
       [](FormElement& e) {
         // The refused value write takes the restore past row 4's ending, and the ignored
         // selection write then has to stop it: Delete on a partial selection would remove just
         // part of the text.
         e.valueWrites = Write::refused;
         e.selectionWrites = Write::ignored;
       },
       "Name", "", "Bob", none, {false, "notTheFocus", "none"}, "Bob", 0, 0},
      {"12 Delete not posted", refusesValue, "Name", "", "Bob",
       [](FillWorld& w) { w.desktop.keyEvents().failEventCreation(true); },
       {false, "keyNotSent", "same"}, "Bob", 0, 0},
      {"13 Delete", refusesValue, "Name", "", "Bob", none, {true, "delete", "same"}, "", 1, 0},
      {"13 emptying ignored, then Delete", [](FormElement& e) { e.valueWrites = Write::ignored; },
       "Name", "", "Bob", none, {true, "delete", "same"}, "", 1, 0},
      {"14 Delete that empties nothing", refusesValue, "Name", "", "Bob",
       [](FillWorld& w) { w.desktop.keyEvents().hold(platform::EventFlags::command); },
       {false, "notEmptyAfter", "same"}, "Bob", 1, 0},
      {"changed since its fill", [](FormElement& e) { e.text = "Bobby"; }, "Name", "Ada", "Bob", none,
       {false, "changedSince", "unasked"}, "Bobby", 0, 0},
      {"changed since, unreadable now", [](FormElement& e) { e.valueUnreadable = true; }, "Name",
       "Ada", "Bob", none, {false, "changedSince", "unasked"}, "Bob", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillWorld w(FillWorld::form(restoreForm(c.nameField)));
    // Looked up before `arrange`, because one row removes the element and needs a field that
    // existed when it was looked up.
    const kit::FormField field = w.field(c.field);
    c.arrange(w);
    const FillWorld::Restore restore = w.restore(field, c.former, c.after);
    EXPECT_EQ(restore.putBack, c.putBack);
    EXPECT_EQ(w.text(c.field), c.textAfter);
    EXPECT_EQ(deleteKeysPosted(w), c.deleteKeys);
    EXPECT_EQ(w.events("paste.sent").size(), static_cast<std::size_t>(c.pastes));
    // A former text handed to the paste path is on the clipboard, or was meant to be.
    const bool handedOver = c.pastes > 0 || c.putBack.how == "pasteboardBusy" ||
                            c.putBack.how == "pasteNotSent";
    // Rows that empty the field expect false here, whether they go by value or by Delete, since
    // there is no former text to put on the clipboard.
    EXPECT_EQ(w.app->fieldExecutor().wroteAPreviousText, handedOver);
    w.desktop.keyEvents().hold(0);
  }
}

TEST(DestinationRestore, TheFormerTextGoesOnTheClipboardMarkedOursAndTransient) {
  FillWorld w(FillWorld::form(restoreForm({})));
  const FillWorld::Restore restore = w.restore(w.field("Name"), "Ada", "Bob");
  ASSERT_TRUE(restore.putBack.back);
  // A failed read becomes an empty list, so the size check stops the test before types[0] is
  // touched.
  const auto types = w.board.itemTypes().value_or(PasteboardWriter::Reading{});
  ASSERT_EQ(types.size(), 1u);
  const auto has = [&](std::string_view type) {
    return std::find(types[0].begin(), types[0].end(), type) != types[0].end();
  };
  EXPECT_TRUE(has(ClipboardMonitor::ownWriteMarkerType));
  EXPECT_TRUE(has(DestinationExecutor::transientType));
  // Ties the two sides together: the type the executor writes has to be one that the core
  // classifies as transient.
  EXPECT_EQ(core::sensitive_kind(DestinationExecutor::transientType), core::CopyKind::Transient);
  // Our own watch takes it for no copy either.
  w.desktop.advance(1s);
  EXPECT_TRUE(w.copies.empty());
}

// Both ways of emptying fail here: the ignored value write leaves the text, and the held Command
// key keeps Delete from clearing it. The total is checked exactly, 2 * 620 = 1240 ms of simulated
// time, so a change to either wait shows up.
TEST(DestinationRestore, AnUnreadFieldThatNeverEmptiesTakesTheLongestReadBack) {
  FillWorld w(FillWorld::form(restoreForm([](FormElement& e) { e.valueWrites = Write::ignored; })));
  w.desktop.keyEvents().hold(platform::EventFlags::command);
  const FillWorld::Restore restore = w.restore(w.field("Name"), "", std::nullopt);
  EXPECT_EQ(restore.putBack, (PutBack{false, "notEmptyAfter", "same"}));
  // The reader's emptying read back, then the Delete key's: 620 ms each.
  EXPECT_EQ(restore.ms, 2 * (80 + 9 * 60));
  w.desktop.keyEvents().hold(0);
}

}  // namespace
}  // namespace tavilune::app

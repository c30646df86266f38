/*
 * Checks what a notification shows for each situation of a form fill: its key or sign, its words,
 * progress and button, and which wording of the reason survives a given width. A `FormSay` and a
 * text measurer go into `NotifContent::form`, and the tests compare the content that comes out.
 * One table covers the wording at two extremes of width. The other tests set the bar's limits from
 * widths that `NotifLayout::fit` reports, watch `fittedReason` pick among candidates, and repeat
 * the choice with Pango's widths. The shared metrics and measurers are constants, so the tests can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kit/Destination/fitted_reason.h"
#include "kit/Destination/form_say.h"
#include "kit/Interface/notif_layout.h"
#include "ui/fake_text_measurer.h"
#include "ui/pango_text_measurer.h"

namespace tavilune::kit {
namespace form_content_test {
namespace {

using Key = NotifContent::Key;
using Sign = NotifContent::Sign;
using Segment = NotifContent::Run;
using Runs = std::vector<Segment>;

// One run with the flag of `chord` left at its default, for a reason that names no keys.
Runs plain(std::string text) { return {Segment{std::move(text)}}; }
// The `true` sets the run's second member, which marks it as keys to press. Comparing runs
// therefore checks where a sentence is split as well as its words.
Segment chord(std::string text = "⌘V") { return Segment{std::move(text), true}; }

// The default limits. A test that needs others builds or copies its own `PileMetrics` and leaves
// this one alone.
const PileMetrics kMetrics{};
// Every reason fits the bar, or none does.
const ui::FakeTextMeasurer kRoomy(0.01);
// The argument is 500 times that of `kRoomy`, so one set of limits serves both extremes.
const ui::FakeTextMeasurer kCramped(5);

// Builds the content of each situation twice, roomy and cramped. Everything but the reason must
// come out the same both times.
TEST(FormContentTest, EverySituationHasItsLine) {
  struct Case {
    const char* name;
    FormSay say;
    // An empty optional in a row is itself an expectation: the content must have no such value. In
    // the rows below a key comes together with a kind and without a sign, and a row without a key
    // has a sign instead.
    std::optional<Key> key;
    std::optional<ItemKind> kind;
    std::optional<Sign> sign;
    std::string primary;
    // Equal to `shortest` where a situation has a single wording, as while dragging.
    Runs full;      // the reason when the bar has room
    Runs shortest;  // the reason when it has none
    // The share of fields filled, compared exactly. Filling 3 of 3 gives 2.0 / 3.0, since the
    // field in progress does not count yet. With 1 filled, 1 not reached and 2 waiting it is 0.25,
    // though the line says "Stopped after 2 of 4", which counts the field not reached too. Fields
    // left to the person do not lower it: 3 filled and 2 for you is 1.0. A total of zero while
    // filling gives 0.0.
    std::optional<double> progress;
    // "Undo" is expected in the rows where at least one field was filled. A fill that missed or
    // stopped with none filled has no button.
    std::optional<std::string> button;
    // Defaults to false so that only the plan rows, whose button is "Fill", need to spell it out.
    bool takesTheYesKey = false;
  };
  // Nineteen characters, long enough that the reason says "A field" or "The next field" instead of
  // the name, even in a roomy bar. The 17 characters of "Billing address 2" in the last test are
  // still written out.
  const std::string nineteen = "Delivery postcode 2";
  // The rows vary one condition at a time, so a changed rule shows by the row that fails. The
  // armed flag alone does not give a key: stopped before the first field is armed but has no kind,
  // and shows a sign. Nor does an armed key always bring the chord into the reason: after a lost
  // permission the key stays armed while the words only say that nothing more was pasted.
  const Case cases[] = {
      {"dragging over nothing", {FormSay::Dragging{0, 0}}, {}, {}, Sign::form,
       "Drag over the fields", plain("No field under the rectangle yet"),
       plain("No field under the rectangle yet"), {}, {}},
      {"dragging over one field", {FormSay::Dragging{1, 0}}, {}, {}, Sign::form, "1 field to fill",
       plain("Release to see the plan"), plain("Release to see the plan"), {}, {}},
      {"dragging over one field for you", {FormSay::Dragging{0, 1}}, {}, {}, Sign::form,
       "1 field: 0 to fill, 1 for you", plain("Release to see the plan"),
       plain("Release to see the plan"), {}, {}},
      {"dragging over five", {FormSay::Dragging{3, 2}}, {}, {}, Sign::form,
       "5 fields: 3 to fill, 2 for you", plain("Release to see the plan"),
       plain("Release to see the plan"), {}, {}},
      {"plan beyond the ceiling says only that",
       {FormSay::Plan{.toFill = 20, .copiesLeft = 2, .dropped = 3, .ceiling = 20}}, {}, {},
       Sign::form, "20 to fill", plain("20 fields at most: the first 20 are picked."),
       plain("20 fields at most: the first 20 are picked."), 0.0, "Fill", true},
      {"plan with one copy left",
       {FormSay::Plan{.toFill = 3, .forYou = 2, .copiesLeft = 1, .ceiling = 20}}, {}, {},
       Sign::form, "3 to fill, 2 for you",
       plain("1 copy stays in the Flow. Nothing is filled until you press Fill."),
       plain("1 copy stays in the Flow."), 0.0, "Fill", true},
      {"plan with two copies left", {FormSay::Plan{.toFill = 1, .copiesLeft = 2, .ceiling = 20}},
       {}, {}, Sign::form, "1 to fill",
       plain("2 copies stay in the Flow. Nothing is filled until you press Fill."),
       plain("2 copies stay in the Flow."), 0.0, "Fill", true},
      {"plan using every copy", {FormSay::Plan{.toFill = 4, .ceiling = 20}}, {}, {}, Sign::form,
       "4 to fill",
       plain("Nothing is filled until you press Fill, and Tavilune never presses Save."),
       plain("Nothing is filled until you press Fill."), 0.0, "Fill", true},
      {"nothing to fill, no text waits", {FormSay::NothingToFill{true}}, {}, {}, Sign::form,
       "Nothing to fill here", plain("No text waits in the Flow. A file is yours to place."),
       plain("No text waits in the Flow. A file is yours to place."), {}, {}},
      {"nothing to fill, no text field", {FormSay::NothingToFill{false}}, {}, {}, Sign::form,
       "Nothing to fill here", plain("Tavilune fills text fields. These are yours."),
       plain("Tavilune fills text fields. These are yours."), {}, {}},
      {"filling the first of three", {FormSay::Filling{1, 3, ItemKind::link}}, Key::pressed,
       ItemKind::link, {}, "Filling 1 of 3",
       plain("The form has the keyboard. Any key or click stops after this field."),
       plain("Any key or click stops after this field."), 0.0, "Stop"},
      {"filling the last of three", {FormSay::Filling{3, 3, ItemKind::text}}, Key::pressed,
       ItemKind::text, {}, "Filling 3 of 3",
       plain("The form has the keyboard. Any key or click stops after this field."),
       plain("Any key or click stops after this field."), 2.0 / 3.0, "Stop"},
      {"filling one of none", {FormSay::Filling{1, 0, ItemKind::text}}, Key::pressed,
       ItemKind::text, {}, "Filling 1 of 0",
       plain("The form has the keyboard. Any key or click stops after this field."),
       plain("Any key or click stops after this field."), 0.0, "Stop"},
      {"filled nothing", {FormSay::Filled{{}, {}}}, {}, {}, Sign::done, "0 filled",
       plain("Save is yours."), plain("Save is yours."), 1.0, {}},
      {"filled with two fields yours",
       {FormSay::Filled{{.filled = 3, .forYou = 2}, {"Name", "Phone"}}}, {}, {}, Sign::done,
       "3 filled, 2 for you", plain("Name and Phone are yours, and so is Save."),
       plain("2 fields are yours, and so is Save."), 1.0, "Undo"},
      {"missed, armed",
       {FormSay::Missed{{.filled = 2, .notReached = 1}, "Email", ItemKind::email, true}},
       Key::armed, ItemKind::email, {}, "2 filled, 1 not reached",
       {Segment{"Email still waits. Click in it: "}, chord(), Segment{" pastes it."}},
       {Segment{"Click in it: "}, chord(), Segment{" pastes it."}}, 2.0 / 3.0, "Undo"},
      {"missed, a long name, not armed",
       {FormSay::Missed{{.notReached = 2}, nineteen, ItemKind::text, false}}, Key::hollow,
       ItemKind::text, {}, "0 filled, 2 not reached", plain("A field still waits in the Flow."),
       plain("Its copy still waits in the Flow."), 0.0, {}},
      {"missed, no name", {FormSay::Missed{{.filled = 1, .notReached = 1}, {}, ItemKind::phone, false}},
       Key::hollow, ItemKind::phone, {}, "1 filled, 1 not reached",
       plain("A field still waits in the Flow."), plain("Its copy still waits in the Flow."), 0.5,
       "Undo"},
      {"stopped by the person, armed",
       {FormSay::Stopped{{.filled = 2, .waiting = 3}, FormStopCause::Person, "City",
                         ItemKind::text, true}},
       Key::armed, ItemKind::text, {}, "Stopped after 2 of 5",
       {Segment{"City is next. Click in it: "}, chord(), Segment{" pastes it."}},
       {Segment{"Click in the next field: "}, chord(), Segment{" pastes it."}}, 0.4, "Undo"},
      {"stopped by the person, a long name, armed",
       {FormSay::Stopped{{.filled = 1, .waiting = 1}, FormStopCause::Person, nineteen,
                         ItemKind::text, true}},
       Key::armed, ItemKind::text, {}, "Stopped after 1 of 2",
       {Segment{"The next field is next. Click in it: "}, chord(), Segment{" pastes it."}},
       {Segment{"Click in the next field: "}, chord(), Segment{" pastes it."}}, 0.5, "Undo"},
      {"stopped by the person, not armed",
       {FormSay::Stopped{{.filled = 1, .notReached = 1, .waiting = 2}, FormStopCause::Person,
                         "City", ItemKind::email, false}},
       Key::hollow, ItemKind::email, {}, "Stopped after 2 of 4",
       plain("The rest still waits in the Flow."), plain("The rest still waits in the Flow."), 0.25,
       "Undo"},
      {"stopped before the first field, no copy waits",
       {FormSay::Stopped{{.waiting = 4}, FormStopCause::FrontChanged, {}, {}, true}}, {}, {},
       Sign::form, "Stopped before the first field",
       {Segment{"Another window came in front. "}, chord(), Segment{" goes on where you click."}},
       plain("Another window came in front."), 0.0, {}},
      {"stopped by a lost permission while armed",
       {FormSay::Stopped{{.filled = 1, .notReached = 1, .waiting = 2}, FormStopCause::Permission,
                         "City", ItemKind::email, true}},
       Key::armed, ItemKind::email, {}, "Stopped after 2 of 4",
       plain("Tavilune lost a permission. Nothing more was pasted."),
       plain("Tavilune lost a permission."), 0.25, "Undo"},
      {"stopped as the Flow changed",
       {FormSay::Stopped{{.filled = 1, .waiting = 1}, FormStopCause::FlowChanged, {}, {}, false}},
       {}, {}, Sign::form, "Stopped after 1 of 2", plain("The Flow changed. Nothing more was pasted."),
       plain("The Flow changed."), 0.5, "Undo"},
      {"stopped as the window moved",
       {FormSay::Stopped{{.filled = 1, .waiting = 1}, FormStopCause::WindowMoved, {}, ItemKind::text,
                         false}},
       Key::hollow, ItemKind::text, {}, "Stopped after 1 of 2",
       plain("The window moved. The rest still waits in the Flow."), plain("The window moved."),
       0.5, "Undo"},
      {"stopped as a field left",
       {FormSay::Stopped{{.filled = 1, .waiting = 1}, FormStopCause::FieldGone, {}, ItemKind::text,
                         true}},
       Key::armed, ItemKind::text, {}, "Stopped after 1 of 2",
       {Segment{"A field left the window. "}, chord(), Segment{" goes on where you click."}},
       plain("A field left the window."), 0.5, "Undo"},
      {"undone nothing", {FormSay::Undone{0, 0, 0}}, {}, {}, Sign::form, "Fill undone",
       plain("0 fields are as before. 0 copies wait again."), plain("0 copies wait again."), {}, {}},
      {"undone one field", {FormSay::Undone{1, 0, 1}}, {}, {}, Sign::form, "Fill undone",
       plain("1 field is as before. 1 copy waits again."), plain("1 copy waits again."), {}, {}},
      {"undone with one field not put back", {FormSay::Undone{2, 1, 3}}, {}, {}, Sign::form,
       "Fill undone", plain("1 field could not be put back: check it. 3 copies wait again."),
       plain("1 field could not be put back."), {}, {}},
      {"undone with two fields not put back", {FormSay::Undone{0, 2, 1}}, {}, {}, Sign::form,
       "Fill undone", plain("2 fields could not be put back: check them. 1 copy waits again."),
       plain("2 fields could not be put back."), {}, {}},
      {"reading", {FormSay::Reading{}}, {}, {}, Sign::form, "Tavilune is reading this window",
       plain("Only its fields, and only while this sign shows."),
       plain("Only its fields, and only while this sign shows."), {}, {}},
      {"pick", {FormSay::Pick{}}, {}, {}, Sign::form, "Drag over the fields",
       {Segment{"Or click them one by one. "}, chord("esc"), Segment{" cancels."}},
       {Segment{"Or click them one by one. "}, chord("esc"), Segment{" cancels."}}, {}, "Pick Every Field"},
      {"cannot see", {FormSay::CannotSee{}}, {}, {}, Sign::form,
       "Tavilune cannot see into this window",
       {Segment{"Click in each field: "}, chord(), Segment{" pastes the next copy."}},
       {Segment{"Click in each field: "}, chord(), Segment{" pastes the next copy."}}, {}, {}},
  };
  for (const Case& c : cases) {
    // Adds the row's name to a failure, which would otherwise point at the same line for every
    // row.
    SCOPED_TRACE(c.name);
    const NotifContent roomy = NotifContent::form(c.say, kMetrics, kRoomy);
    // The metrics stay the same, so a difference between the two contents can come only from the
    // measurer.
    const NotifContent cramped = NotifContent::form(c.say, kMetrics, kCramped);
    // The narrower variant is checked in both contents because it does not depend on the fit. A
    // plan with one copy left carries "1 copy stays in the Flow." even when roomy, while the plan
    // beyond the ceiling has equal wordings and carries nothing.
    for (const NotifContent* content : {&roomy, &cramped}) {
      EXPECT_EQ(content->key, c.key);
      EXPECT_EQ(content->kind, c.kind);
      EXPECT_EQ(content->sign, c.sign);
      EXPECT_EQ(content->primary, c.primary);
      EXPECT_EQ(content->progress, c.progress);
      EXPECT_EQ(content->button, c.button);
      EXPECT_EQ(content->buttonTakesTheYesKey, c.takesTheYesKey);
      // From here to the link flag: values that a form's content leaves unset in every row. A form
      // that starts to use one of them must get a column in the table.
      EXPECT_EQ(content->leadingKind, std::nullopt);
      EXPECT_EQ(content->itemID, std::nullopt);
      EXPECT_EQ(content->cut, std::nullopt);
      EXPECT_EQ(content->count, std::nullopt);
      EXPECT_EQ(content->tag, std::nullopt);
      EXPECT_EQ(content->name, std::nullopt);
      EXPECT_EQ(content->buttonKey, std::nullopt);
      EXPECT_FALSE(content->buttonIsLink);
      // The second fallback stays empty even for the plans, which have at most one shorter
      // variant.
      EXPECT_TRUE(content->reasonIfStillTooWide.empty());
      // Only the Yes key's line keeps a variant for a narrower bar, and only
      // when it has one, even when its full reason fits.
      EXPECT_EQ(content->reasonIfTooWide,
                c.takesTheYesKey && c.shortest != c.full ? c.shortest : Runs{});
    }
    // Here the width decides: the same `FormSay` gives the first wording when everything fits and
    // the last one when nothing does.
    EXPECT_EQ(roomy.reason, c.full);
    EXPECT_EQ(cramped.reason, c.shortest);
  }
}

// A bar as wide as the full reason needs, between the two limits.
PileMetrics limitsAround(const FormSay& say) {
  // The roomy measurer makes `form` choose the full reason, whatever the limits are.
  NotifContent measured = NotifContent::form(say, kMetrics, kRoomy);
  // A plan carries its shorter variant along. Without it, `fit` has only the full reason to
  // measure.
  measured.reasonIfTooWide.clear();
  // Must have the same argument as the measurer in the test that uses these limits, or the width
  // found here would not be the one `form` compares.
  const ui::FakeTextMeasurer measurer(0.5);
  // The width the bar would take for this content, which both limits are then built around.
  const double natural = NotifLayout::fit(measured, kMetrics, std::nullopt, measurer).natural;
  PileMetrics metrics;
  // One below and one above the natural width: if that is 400, the limits are 399 and 401. A full
  // reason held to `widthNext` is too wide by one, and one held to `widthMax` fits with one to
  // spare, so the outcome tells which limit was applied.
  metrics.notif.widthNext = natural - 1;
  metrics.notif.widthMax = natural + 1;
  return metrics;
}

// Only a bar with an armed key is held to `widthNext`; the rest may grow to `widthMax`.
TEST(FormContentTest, ArmedKeyFitsTheNextBarWidthAndEveryOtherTheWidest) {
  // The same argument as in `limitsAround`, on which the limits depend.
  const ui::FakeTextMeasurer measurer(0.5);
  struct Case {
    const char* name;
    FormSay say;
    // True when the content is expected to be fitted to `widthMax`.
    bool keepsTheFullReason;
  };
  // The first two rows differ only in the armed flag, so that flag alone moves the limit. The
  // fourth is armed but has no kind and so no key, and is fitted to the widest bar. Every
  // situation here has a shorter wording to fall back on; without one, a wrong limit would go
  // unnoticed.
  const Case cases[] = {
      {"armed key", {FormSay::Missed{{.notReached = 1}, "Email", ItemKind::email, true}}, false},
      {"hollow key", {FormSay::Missed{{.notReached = 1}, "Email", ItemKind::email, false}}, true},
      {"pressed key", {FormSay::Filling{2, 3, ItemKind::text}}, true},
      {"no key, armed", {FormSay::Stopped{{.filled = 1, .waiting = 1}, FormStopCause::FieldGone, {}, {}, true}},
       true},
      {"no key, with a button", {FormSay::Plan{.toFill = 2, .ceiling = 20}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Worked out anew for each row, since each full reason has its own width.
    const PileMetrics metrics = limitsAround(c.say);
    const NotifContent content = NotifContent::form(c.say, metrics, measurer);
    // Supplies the full wording to compare with, so this table need not repeat the sentences.
    const NotifContent roomy = NotifContent::form(c.say, metrics, kRoomy);
    EXPECT_EQ(content.reason == roomy.reason, c.keepsTheFullReason);
  }
}

// Records every text it is asked to measure.
class RecordingMeasurer final : public ui::TextMeasurer {
 public:
  // The fake underneath supplies the numbers, so recording does not change what fits.
  explicit RecordingMeasurer(double perCluster) : fake_(perCluster) {}
  // Notes the text before handing the run on. Only this call records; `lineMetrics` and `wrap`
  // pass straight through.
  double advance(const ui::TextRun& run) const override {
    measured.push_back(run.text);
    return fake_.advance(run);
  }
  ui::LineMetrics lineMetrics(double size, ui::FontWeight weight) const override {
    return fake_.lineMetrics(size, weight);
  }
  ui::WrappedText wrap(const ui::AttributedText& text, double width,
                       std::optional<int> lineLimit) const override {
    return fake_.wrap(text, width, lineLimit);
  }
  // Looks for a run's whole text, not a part of it.
  bool saw(const std::string& text) const {
    return std::find(measured.begin(), measured.end(), text) != measured.end();
  }
  // Mutable because `advance` is const in the interface. It grows until a test clears it.
  mutable std::vector<std::string> measured;

 private:
  ui::FakeTextMeasurer fake_;
};

// `fittedReason` tries the content's own reason first, then the candidates in order. The last is
// the fallback and is returned without being measured.
TEST(FormContentTest, FittingTakesTheFirstThatFitsAndTheLastUnmeasured) {
  NotifContent content;
  content.sign = Sign::form;
  content.primary = "Fill";
  // Each text has a letter of its own, so the recorder can tell which candidates were measured.
  const Runs full = plain(std::string(300, 'w'));
  const Runs middle = plain(std::string(200, 'm'));
  const Runs fits = plain("fits");
  // Longer than `middle`, which does not fit, so getting it back shows that the last candidate is
  // taken whatever its width.
  const Runs last = plain(std::string(250, 'l'));
  content.reason = full;

  RecordingMeasurer measurer(0.5);
  // The full reason and `middle` are too wide, `fits` is the first that is not, and the search
  // ends there.
  EXPECT_EQ(fittedReason(content, {middle, fits, last}, kMetrics, measurer), fits);
  EXPECT_FALSE(measurer.saw(last.front().text));

  // The call above has already measured `middle`; without clearing, the check that it is measured
  // again would prove nothing.
  measurer.measured.clear();
  // With nothing that fits, the answer is `last`, though its width was not asked for.
  EXPECT_EQ(fittedReason(content, {middle, last}, kMetrics, measurer), last);
  EXPECT_TRUE(measurer.saw(middle.front().text));
  EXPECT_FALSE(measurer.saw(last.front().text));

  // A reason that fits by itself is kept and the candidates are not used.
  content.reason = fits;
  EXPECT_EQ(fittedReason(content, {middle, last}, kMetrics, measurer), fits);
}

// Repeats the choice with Pango's widths instead of a fixed advance, for an armed key and a name
// short enough to be written out.
TEST(FormContentTest, StoppedFitsItsReasonWithTheBarsOwnFonts) {
  const ui::PangoTextMeasurer pango;
  const FormSay say{FormSay::Stopped{{.filled = 3, .notReached = 1, .waiting = 6},
                                     FormStopCause::Person, "Billing address 2", ItemKind::address,
                                     true}};
  const Runs full = {Segment{"Billing address 2 is next. Click in it: "}, chord(), Segment{" pastes it."}};
  const Runs shorter = {Segment{"Click in the next field: "}, chord(), Segment{" pastes it."}};
  // Only the reason is replaced below; key, first line and button stay, so the two widths differ
  // by the reason alone.
  NotifContent measured = NotifContent::form(say, kMetrics, kRoomy);
  measured.reason = full;
  const double fullWidth = NotifLayout::fit(measured, kMetrics, std::nullopt, pango).natural;
  measured.reason = shorter;
  const double shorterWidth = NotifLayout::fit(measured, kMetrics, std::nullopt, pango).natural;
  // The armed bar is narrower than the full reason and holds the shorter one.
  ASSERT_GT(fullWidth, kMetrics.notif.widthNext);
  // Assertions rather than expectations: unless the limit lies between the two widths, the checks
  // after them say nothing about the choice.
  ASSERT_LE(shorterWidth, kMetrics.notif.widthNext);
  EXPECT_EQ(NotifContent::form(say, kMetrics, pango).reason, shorter);

  PileMetrics wider = kMetrics;
  // Set to exactly the full width: a reason as wide as the limit still counts as fitting.
  wider.notif.widthNext = fullWidth;
  EXPECT_EQ(NotifContent::form(say, wider, pango).reason, full);
}

}  // namespace
}  // namespace form_content_test
}  // namespace tavilune::kit

// The marks over a form: what each state writes inside its field and at which
// size, the cap or tag on the top edge, what a screen reader is told, and
// that no press stops at the marks.
#include "kit/Destination/form_marks_view.h"

#include <gtest/gtest.h>

#include <limits>

#include "kit/Destination/form_tokens.h"
#include "ui/accessibility.h"
#include "ui/control.h"
#include "ui/fake_text_measurer.h"
#include "ui/layout.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"

namespace tavilune::kit {
namespace {

using Op = ui::RecordingCanvas::Op;

// Larger than the frames used in these tests, so no mark is cut off or squeezed by the room.
const ui::Size kRoom{600, 400};

// The legend is the number 3, so a drawn mark shows the text "3" besides its writing; the
// expectations below count on that.
FormMark planned(std::string writing, ui::Rect frame, bool multiline = false) {
  return FormMark{.id = "f1",
                  .frame = frame,
                  .legend = FormMark::Number{3},
                  .state = FormMark::Planned{},
                  .writing = std::move(writing),
                  .multiline = multiline};
}

// Runs the view through real layout and drawing, with a fake measurer in place of fonts. The
// environment is the default one, for which the tests expect the light tokens.
ui::RecordingCanvas drawn(const FormMarksView& marks) {
  ui::FakeTextMeasurer measurer;
  ui::RecordingCanvas canvas;
  ui::draw(ui::layout(ui::view(marks), {}, kRoom, measurer), canvas);
  return canvas;
}

// Texts come back in drawing order: what stands inside the field first, then the cap or tag on its
// edge.
std::vector<ui::RecordingCanvas::Entry> texts(const FormMark& mark) {
  return drawn(FormMarksView({mark}, std::nullopt, std::nullopt)).entries(Op::Text);
}

// The left edge is the field's x of 10 plus the inset, so 16, 19 and 23 stand for insets of 6, 9
// and 13. The size and the inset both grow with the height, except in a multiline field.
TEST(FormMarksView, WritingTakesItsSizeAndInsetFromTheFieldHeight) {
  const struct {
    const char* name;
    FormMark mark;
    double size, left;
  } rows[] = {
      {"a low field writes small", planned("Ada", {10, 40, 200, 18}), 11, 16},
      {"a field 28 high", planned("Ada", {10, 40, 200, 28}), 13, 19},
      {"a tall field grows the writing", planned("Ada", {10, 40, 200, 40}), 16, 23},
      {"a multiline field keeps the size of a 28-point field", planned("Ada", {10, 40, 200, 120}, true), 13, 19},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto drawnTexts = texts(row.mark);
    // Stops here when nothing was drawn, as front() on an empty list is undefined.
    ASSERT_FALSE(drawnTexts.empty());
    const auto& writing = drawnTexts.front();
    EXPECT_EQ(writing.text, "Ada");
    EXPECT_DOUBLE_EQ(writing.attributed.runs.at(0).size, row.size);
    EXPECT_DOUBLE_EQ(writing.bounds.x, row.left);
  }
}

TEST(FormMarksView, WhatAFieldWritesInsideFollowsItsState) {
  const ui::Rect frame{10, 40, 300, 24};
  FormMark reshaped = planned("1234.50", frame);
  reshaped.was = "1 234,50 €";
  FormMark emptyWas = planned("1234.50", frame);
  emptyWas.was = "";
  FormMark noWriting = planned("", frame);
  // This mark and the sent one still have "x" as their writing, which shows that writing is left
  // out once the state is no longer planned.
  FormMark notReached = planned("x", frame);
  notReached.state = FormMark::NotReached{"The fill stopped."};
  FormMark sent = planned("x", frame);
  sent.state = FormMark::Sent{"It reads 12."};
  const struct {
    const char* name;
    FormMark mark;
    std::vector<std::string> texts;
  } rows[] = {
      {"planned", planned("Ada\r\n\nLovelace", frame), {"Ada Lovelace"}},
      {"planned multiline keeps its breaks", planned("Ada\nLovelace", {10, 40, 300, 80}, true), {"Ada\nLovelace"}},
      {"reshaped shows the copy struck out first", reshaped, {"1 234,50 €", "1234.50"}},
      {"an empty copy as copied is not drawn", emptyWas, {"1234.50"}},
      {"planned without writing", noWriting, {}},
      {"not reached writes its reason, its tag its word", notReached, {"The fill stopped.", "Not reached"}},
      {"sent writes nothing inside", sent, {"Sent"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> seen;
    // Any text equal to the legend's number is skipped, so a row must not expect a plain "3" of
    // its own.
    for (const auto& t : texts(row.mark))
      if (t.text != "3") seen.push_back(t.text);  // the cap's number
    EXPECT_EQ(seen, row.texts);
  }
}

TEST(FormMarksView, TheStruckOutCopyIsLinedInTheWritingColour) {
  FormMark reshaped = planned("1234.50", {10, 40, 300, 24});
  reshaped.was = "1 234,50 €";
  const auto drawnTexts = texts(reshaped);
  // Both entries are read by index below, so a missing one has to end the test here.
  ASSERT_GE(drawnTexts.size(), 2u);
  // This refers into drawnTexts, which has to stay alive and unchanged while it is used.
  const ui::TextRun& was = drawnTexts[0].attributed.runs.at(0);
  EXPECT_EQ(was.color, FormTokens::light().writingWas);
  EXPECT_EQ(was.strikethrough, FormTokens::light().writing);
  EXPECT_EQ(drawnTexts[1].attributed.runs.at(0).strikethrough, std::nullopt);
}

TEST(FormMarksView, TheOneLinePreviewJoinsEveryKindOfLineBreak) {
  const struct {
    std::string text, joined;
  } rows[] = {{"a\r\nb", "a b"},        {"a\n\n\nb", "a b"}, {"\na\rb\n", "a b"}, {"a\xC2\x85" "b", "a b"},
              {"a\u2028b\u2029c", "a b c"}, {"a\tb", "a\tb"},  {"", ""}};
  for (const auto& row : rows) EXPECT_EQ(FormMarkView::oneLine(row.text, false), row.joined);
  // When breaks are kept, even the empty line between the two stays.
  EXPECT_EQ(FormMarkView::oneLine("a\n\nb", true), "a\n\nb");
}

TEST(FormMarksView, AMultilineFieldShowsTheLinesItsHeightHolds) {
  // 110 / (13 * 1.3) is 6.5, rounded down.
  EXPECT_EQ(FormMarkView::lineCount(120, 10, 13), 6);
  // 10 / 16.9 rounds down to 0, which is raised to one line.
  EXPECT_EQ(FormMarkView::lineCount(20, 10, 13), 1);
  EXPECT_EQ(FormMarkView::lineCount(std::numeric_limits<double>::infinity(), 10, 13), 1);
  // A text size of zero divides by zero, which gives infinity and so one line.
  EXPECT_EQ(FormMarkView::lineCount(100, 10, 0), 1);
}

// The lasso and the corners are drawn here too, yet two elements are expected: they add nothing
// for a screen reader.
TEST(FormMarksView, EachMarkIsOneElementSpeakingItsState) {
  FormMark second = planned("x", {300, 200, 120, 24});
  second.id = "f2";
  second.state = FormMark::ForYou{"A password field."};
  ui::FakeTextMeasurer measurer;
  const auto tree = ui::layout(
      ui::view(FormMarksView({planned("Ada", {10, 40, 200, 24}), second},
                             RectangleLasso{{0, 0, 500, 300}, ui::Rect{5, 5, 100, 100}, ui::Point{105, 105}},
                             ui::Rect{0, 0, 500, 300})),
      {}, kRoom, measurer);
  const auto elements = ui::accessibilityTree(tree);
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[0].label, "Will be filled");
  // The element's frame is the field's own; the cap above the field does not enlarge it.
  EXPECT_EQ(elements[0].frame, (ui::Rect{10, 40, 200, 24}));
  // The cap's number and the writing are not spoken as elements of their own, as the label already
  // speaks for the whole mark.
  EXPECT_TRUE(elements[0].children.empty());
  // A state with a reason speaks its word first, then the reason.
  EXPECT_EQ(elements[1].label, "For you, A password field.");
  EXPECT_EQ(elements[1].frame, (ui::Rect{300, 200, 120, 24}));
}

// A press over a mark reaches whatever lies beneath the drawing.
TEST(FormMarksView, TakesNoPress) {
  int pressed = 0;
  // The button fills the room beneath the marks, so it lies under the pressed point as well.
  const ui::Node beneath = ui::Button([&] { ++pressed; }, [](const ui::ControlState&) {
    return ui::Fill(ui::Shape::rectangle(), ui::RGBA::white(1));
  });
  ui::FakeTextMeasurer measurer;
  const auto tree = ui::layout(
      ui::ZStack({beneath, ui::view(FormMarksView({planned("Ada", {10, 40, 200, 24})}, std::nullopt, std::nullopt))}),
      {}, kRoom, measurer);
  // The point is inside the mark, which spans 10 to 210 across and 40 to 64 down, so the hit has
  // to pass through the layer on top.
  const ui::LaidOut* hit = ui::hitTest(tree, {50, 50});
  // A miss has to end the test here, before the pointer is read.
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(std::holds_alternative<ui::node::Control>(hit->node->kind));
}

TEST(FormMarksView, TheCapStandsAboveTheFieldAndAPairedPointedFieldShowsItsTag) {
  FormMark mark = planned("Ada", {100, 100, 200, 24});
  mark.pairing = FormMark::Pairing::order(1, 1);
  // The lambda changes the shared mark, but sets the pointing anew on every call, so the order of
  // the two calls does not matter.
  auto texts = [&](bool pointed) {
    mark.isPointed = pointed;
    std::vector<std::string> seen;
    for (const auto& t : drawn(FormMarksView({mark}, std::nullopt, std::nullopt)).entries(Op::Text))
      seen.push_back(t.text);
    return seen;
  };
  EXPECT_EQ(texts(false), (std::vector<std::string>{"Ada", "3"}));
  // The tag's word and explanation come between the writing and the number, which is still drawn,
  // now as part of the tag.
  EXPECT_EQ(texts(true), (std::vector<std::string>{"Ada", "by order", "1st item, 1st field", "3"}));
}

}  // namespace
}  // namespace tavilune::kit

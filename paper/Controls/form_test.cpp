/*
 * Lays out form rows, titles, refusals and field frames with a fake text measurer, then checks
 * their sizes, the fills and strokes recorded on a canvas, and the accessibility elements they
 * give. The FocusText tests put a FieldBoxView into a simulated window instead, add text fields
 * beside it, and follow a click or a direct focusText() call through to the first responder and
 * the caret. The last test draws a whole page in both colour schemes and compares it with stored
 * pictures.
 */
#include "paper/Controls/form.h"

#include <gtest/gtest.h>

#include "paper/Controls/field_box.h"
#include "paper/Controls/switches.h"
#include "paper/Theme/p_text.h"
#include "paper/Theme/paper.h"
#include "paper/Theme/paper_root.h"
#include "paper/Theme/system_colors.h"
#include "platform/sim/text_field.h"
#include "platform/sim/window.h"
#include "ui/accessibility.h"
#include "ui/fake_text_measurer.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"
#include "ui/testing/golden.h"

namespace tavilune::paper {
namespace form_test {
namespace {

const ui::testing::Goldens kGoldens("paper/Controls/goldens");
using Op = ui::RecordingCanvas::Op;

// A block of known size in place of a real control, so that row heights can be worked out by hand.
// Its opaque black also keeps it apart from the faint black of the row line, which the next test
// finds by colour.
ui::Node control(double w, double h) { return ui::Fill(ui::Shape::rectangle(), RGBA::black(1)).frame(w, h); }

TEST(Form, RowsAndLinesStackWithoutExtraHeight) {
  ui::FakeTextMeasurer m;
  const auto group = PaperGroup({FormRow("One", std::nullopt, false, control(40, 20)), RowLine(16),
                                 FormRow("Two", std::nullopt, false, control(40, 30))});
  // The control of 30 with 14 of padding makes 44, and the row with the control of 20 is held to
  // the same 44. Twice 44 is 88, so the line between them adds nothing.
  EXPECT_EQ(ui::sizeThatFits(group, {}, {400, std::nullopt}, m), (ui::Size{400, 88}));

  // The line lies over the first point of the second row, from 16 points in.
  ui::RecordingCanvas c;
  ui::draw(ui::layout(group.frame(400, 88), {}, {400, 88}, m), c);
  // Without this flag the loop would pass even if no fill had the line's colour.
  bool line = false;
  for (const auto& f : c.entries(Op::Fill))
    if (std::get<RGBA>(f.paint) == RGBA::black(0.075)) {
      EXPECT_EQ(f.bounds, (ui::Rect{16, 44, 384, 1}));
      line = true;
    }
  EXPECT_TRUE(line);
}

// The heights are written as sums so that their parts show: 16 for each line of the label, 14 for
// the help and 14 of padding. A control taller than the text decides the height, 40 + 14 = 54,
// while a row with little in it still gets 44. The wide row has its own spacing and comes to 53.
TEST(Form, RowHeights) {
  ui::FakeTextMeasurer m;  // a cluster is half the size wide; lines are set on their natural height
  const struct {
    const char* name;
    ui::Node row;
    double height;
  } cases[] = {
      {"one line", FormRow("Label", std::nullopt, false, control(40, 30)), 44},
      {"label and help", FormRow("Label", "Help", false, control(40, 20)), 16 + 14 + 14},
      {"a label that wraps", FormRow(std::string(60, 'a') + " " + std::string(60, 'b'), std::nullopt, false, control(40, 20)),
       3 * 16 + 14},
      {"a tall control", FormRow("Label", std::nullopt, false, control(40, 40)), 54},
      {"wide row", WideRow("Label", "Help", control(40, 20)), 7 + 20 + 4 + 14 + 8},
  };
  // The height offered is left open, so each row answers with the height it wants at a width of
  // 400.
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(ui::sizeThatFits(c.row, {}, {400, std::nullopt}, m).height, c.height) << c.name;
}

TEST(Form, WhatVoiceOverReads) {
  ui::FakeTextMeasurer m;
  bool on = false;
  const ui::Binding<bool> b{[&] { return on; }, [&](bool v) { on = v; }};
  // Lays a node out and returns the elements assistive software would meet, in order. Nothing is
  // drawn for this.
  auto spoken = [&](ui::Node n) { return ui::accessibilityTree(ui::layout(std::move(n), {}, {400, 200}, m)); };

  // With the flag true, the texts of the row give no elements of their own and the switch alone is
  // left, so the title is not heard twice.
  const auto speaking = spoken(FormRow("Start at login", "Opens with the Mac", true, PaperSwitch("Start at login", b)));
  ASSERT_EQ(speaking.size(), 1u);
  EXPECT_EQ(speaking[0].role, "switch");

  // With the flag false, the label, the help and the extra view are each an element, and the
  // switch brings the count to four.
  const auto told = spoken(FormRow("Sound", "Plays a click", false, PaperSwitch("Sound", b), ui::view(PText("Extra"))));
  ASSERT_EQ(told.size(), 4u);
  EXPECT_EQ(told[0].label, "Sound");
  EXPECT_EQ(told[1].label, "Plays a click");
  EXPECT_EQ(told[2].label, "Extra");

  // A wide row takes no flag and behaves like the first case: its texts stay silent beside the
  // control.
  const auto wide = spoken(WideRow("Room", "How much to keep", PaperSwitch("Room", b)));
  ASSERT_EQ(wide.size(), 1u);
  EXPECT_EQ(wide[0].role, "switch");

  // Title and detail are joined with a comma into one element, so they are read in one go.
  const auto refusal = spoken(RefusalView("Not allowed", "Grant access first"));
  ASSERT_EQ(refusal.size(), 1u);
  EXPECT_EQ(refusal[0].label, "Not allowed, Grant access first");

  const auto title = spoken(SectionTitle("General", 10, 6));
  ASSERT_EQ(title.size(), 1u);
  EXPECT_EQ(title[0].traits, std::vector<std::string>{"header"});
  EXPECT_EQ(title[0].label, "General");
}

TEST(Form, FieldFrameBorderAndRing) {
  ui::FakeTextMeasurer m;
  const struct {
    bool focused;
    ui::ColorScheme scheme;
    RGBA border, ring;
    double ringWidth;
  } cases[] = {
      {false, ui::ColorScheme::Light, RGBA::black(0.15), SystemColors{}.keyboardFocus.withAlpha(0.6), 0},
      {true, ui::ColorScheme::Light, SystemColors{}.accent, SystemColors{}.keyboardFocus.withAlpha(0.6), 3},
      {false, ui::ColorScheme::Dark, RGBA::white(0.10), SystemColors{}.keyboardFocus.withAlpha(0.7), 0},
      {true, ui::ColorScheme::Dark, SystemColors{}.accent, SystemColors{}.keyboardFocus.withAlpha(0.7), 3},
  };
  for (const auto& c : cases) {
    ui::Environment env;
    // No PaperRoot wraps the node here, so the palette is put into the environment directly.
    env.set<PaperKey>(Paper(c.scheme));
    ui::RecordingCanvas rec;
    ui::draw(ui::layout(PaperFieldChrome(ui::Fill(ui::Shape::rectangle(), RGBA::clear()), c.focused, 28, 6).frame(200, 28), env, {200, 28}, m), rec);
    const auto strokes = rec.entries(Op::Stroke);
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0].color, c.border);
    EXPECT_EQ(strokes[1].color, c.ring);
    EXPECT_EQ(strokes[1].stroke.width, c.ringWidth);
    // A ring 3 wide on this path covers −3 to 0, so its inner edge just meets the frame. The
    // recorded bounds are those of the path, which is why the same number holds for a width of 0.
    EXPECT_NEAR(strokes[1].bounds.minX(), -1.5, 1e-9);  // centred 1.5 outside the frame
  }
}

// A window with a field box over part of it, and text fields placed by the test.
class FocusText : public ::testing::Test {
 protected:
  platform::sim::Window window;
  std::shared_ptr<FieldBoxView> box = std::make_shared<FieldBoxView>();
  int focusRuns = 0;

  // The box fills 200 × 28 at the window's corner, and its action only counts, so a test can tell
  // the action running from the keyboard moving.
  void SetUp() override {
    box->frame = {0, 0, 200, 28};
    box->onClick = [this] { ++focusRuns; };
    window.contentView().addSubview(box);
  }
  // Adds a field to the window's content, or to `parent` when one is given. The order of the calls
  // is the order of the subviews, which matters where several fields could be chosen.
  std::shared_ptr<platform::sim::TextField> field(platform::Rect frame, std::string text = "",
                                                  platform::View* parent = nullptr) {
    auto f = std::make_shared<platform::sim::TextField>();
    f->frame = frame;
    f->string = std::move(text);
    (parent ? *parent : window.contentView()).addSubview(f);
    return f;
  }
};

TEST_F(FocusText, TheFirstClickOfAnInactiveWindowPutsTheCaretAfterTheLastCharacter) {
  window.setKey(false);
  // The field covers x from 9 to 189, so a click at 195 misses it but still lands in the box,
  // which is 200 wide. The emoji is one character but two UTF-16 units.
  const auto f = field({9, 4, 180, 20}, "😀");
  EXPECT_EQ(window.click({195, 14}), box.get());  // in the padding beside the text
  EXPECT_EQ(focusRuns, 1);
  EXPECT_EQ(window.firstResponder(), f.get());
  // The caret is counted in UTF-16 units: 2 is after the emoji, while 1 would fall inside it.
  EXPECT_EQ(f->editorSelection(), (platform::TextRange{2, 0}));
}

// The fields that must be passed over are added before the good ones, so picking any of them by
// mistake would show. Two good fields follow, and the earlier one wins.
TEST_F(FocusText, WhichFieldIsChosen) {
  auto hiddenParent = std::make_shared<platform::View>();
  hiddenParent->hidden = true;
  window.contentView().addSubview(hiddenParent);
  const auto inHidden = field({9, 4, 180, 20}, "hidden", hiddenParent.get());
  const auto hiddenItself = field({9, 4, 180, 20}, "also hidden");
  hiddenItself->hidden = true;
  // The field overlaps the box from y 20 to 28, but its centre is at 20 + 10 = 30, below the box's
  // edge at 28. Overlap alone is not enough.
  const auto overlapping = field({9, 20, 180, 20}, "centre outside");  // centre at y 30
  const auto readOnly = field({9, 4, 180, 20}, "read only");
  readOnly->editable = false;
  const auto first = field({9, 4, 180, 20}, "first");
  const auto second = field({9, 4, 180, 20}, "second");
  box->focusText();
  EXPECT_EQ(window.firstResponder(), first.get());
  // The lookup and the focusing must agree on the field.
  EXPECT_EQ(box->textField(), first.get());
}

TEST_F(FocusText, QuietEnds) {
  // No field: only the action runs.
  box->focusText();
  EXPECT_EQ(focusRuns, 1);
  EXPECT_EQ(window.firstResponder(), nullptr);

  // Disabled: the action runs, the keyboard stays.
  const auto f = field({9, 4, 180, 20}, "abc");
  f->enabled = false;
  box->focusText();
  EXPECT_EQ(focusRuns, 2);
  EXPECT_EQ(window.firstResponder(), nullptr);

  // Already being edited: the selection stays as it is.
  f->enabled = true;
  ASSERT_TRUE(window.makeFirstResponder(f.get()));
  // One character, the "b", is selected. Had the caret been moved to the end, the selection would
  // read {3, 0}.
  f->setEditorSelection({1, 1});
  box->focusText();
  EXPECT_EQ(f->editorSelection(), (platform::TextRange{1, 1}));

  // Out of any window.
  FieldBoxView loose;
  EXPECT_EQ(loose.textField(), nullptr);
  loose.focusText();
}

TEST_F(FocusText, WithoutAnActionTheKeyboardStillGoesToTheField) {
  box->onClick = nullptr;
  const auto f = field({9, 4, 180, 20}, "abc");
  // The point lies in the box but left of and above the field, which starts at {9, 4}. An empty
  // action must not stop the focusing that follows it.
  window.click({2, 2});
  EXPECT_EQ(f->editorSelection(), (platform::TextRange{3, 0}));
}

TEST(FormGolden, GroupRowsRefusalAndFields) {
  bool on = true;
  const ui::Binding<bool> b{[&] { return on; }, [&](bool v) { on = v; }};
  const ui::Node field = ui::view(PText("name@example.com", 13, ui::FontWeight::Regular, std::nullopt,
                                        PaperTone::tertiary()))
                             .frame(ui::node::FlexFrame{std::nullopt, std::nullopt, ui::kInfinity, std::nullopt,
                                                        std::nullopt, std::nullopt, ui::Alignment::leading()});
  // The page holds the field frame twice: unfocused at a set width of 200 inside a wide row, and
  // focused at the width the page gives it.
  const ui::Node page = ui::VStack(
      {SectionTitle("General", 0, 6),
       PaperGroup({FormRow("Start at login", std::nullopt, true, PaperSwitch("Start at login", b)), RowLine(16),
                   FormRow("Keep copies", "The Flow keeps what you copy until it is pasted, even after the Mac restarts.",
                           false, PaperSwitch("Keep copies", b)),
                   RowLine(16), WideRow("Address", "Where the copies are sent.",
                                        PaperFieldChrome(field, false, 28, 7).frame(200, 28))}),
       RefusalView("Tavilune cannot paste yet", "Allow it in Privacy & Security."),
       PaperFieldChrome(field, true, 28, 7)},
      12, ui::HAlign::Leading);
  for (const auto scheme : {ui::ColorScheme::Light, ui::ColorScheme::Dark}) {
    ui::Environment env;
    // Only the scheme is set here; the palette for the controls is left to PaperRoot.
    env.colorScheme = scheme;
    const ui::Node root = PaperRoot(
        page.padding(16).frame(420, 340, ui::Alignment::topLeading()).background(
            ui::Fill(ui::Shape::rectangle(), Paper(scheme).ground())));
    kGoldens.expect(root, env, {420, 340}, scheme == ui::ColorScheme::Dark ? "form-dark" : "form-light");
  }
}

}  // namespace
}  // namespace form_test
}  // namespace tavilune::paper

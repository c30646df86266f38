/*
 * Checks the Health Check screen from four sides: the texts it draws, the elements it offers to
 * accessibility, the intents its controls send, and its golden images. The row builders supply
 * three failing rows and a working one, and two helpers reduce a view to strings or look up a
 * spoken label. Most tests lay a view out with the fake text measurer and read a recording canvas,
 * so they need no real fonts. One test drives a simulated window over an in-memory model, and the
 * golden test measures with Pango instead.
 */
#include "paper/HealthCheck/health_check_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "paper/Theme/paper.h"
#include "platform/sim/desktop.h"
#include "ui/accessibility.h"
#include "ui/fake_text_measurer.h"
#include "ui/layout.h"
#include "ui/pango_text_measurer.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"
#include "ui/testing/golden.h"
#include "ui/window_host.h"

namespace tavilune::paper {
namespace health_check_view_test {
namespace {

namespace I = HealthCheckIntents;
using Op = ui::RecordingCanvas::Op;
using ui::AccessibilityElement;

const ui::testing::Goldens kGoldens("paper/HealthCheck/goldens");

HealthCheckRow tapStopped() {
  return {"tap",  "Key tap", "Stopped", false, "Tavilune no longer sees ⌘V.", "Pastes come from the clipboard as usual.",
          "Run the check again once the Mac is idle.", std::nullopt};
}
HealthCheckRow keyTaken() {
  return {"keys", "Shortcuts", "1 taken", false, "Another application holds ⌥⇧⌘F.", std::nullopt, std::nullopt,
          "Open Shortcuts…"};
}
HealthCheckRow missing() {
  return {"permissions", "Permissions", "2 missing", false, "Tavilune cannot read keys or paste.", "Nothing is pasted.",
          "Allow both in the guide.", "Check Permissions…"};
}
// The last three texts are filled in on purpose: a working row that drew any of them would fail
// the text comparison, which empty optionals could not show.
HealthCheckRow works(std::string id, std::string name) {
  return {id, name, "Working", true, "All is well here.", "Hidden cost", "Hidden todo", "Hidden fix"};
}

// Lays the node out in a default environment at 470 by 900 and returns the texts in the order they
// were recorded, so comparing the result checks order as well as content.
std::vector<std::string> texts(const ui::Node& n) {
  ui::FakeTextMeasurer measurer;
  ui::RecordingCanvas rec;
  ui::draw(ui::layout(n, {}, {470, 900}, measurer), rec);
  std::vector<std::string> out;
  for (const auto& e : rec.entries(Op::Text)) out.push_back(e.text);
  return out;
}

// Searches depth first, an element before its children, and returns the first exact match, or
// null. The pointer leads into the vector passed in, so that vector must outlive it.
const AccessibilityElement* find(const std::vector<AccessibilityElement>& elements, const std::string& label) {
  for (const auto& e : elements) {
    if (e.label == label) return &e;
    if (const auto* inside = find(e.children, label)) return inside;
  }
  return nullptr;
}

TEST(HealthCheckRowView, WhatEachKindOfRowShows) {
  HealthCheckRow bare = tapStopped();
  bare.cost.reset();
  bare.todo.reset();
  HealthCheckRow onlyFix = keyTaken();
  const struct {
    const char* name;
    HealthCheckRow row;
    std::vector<std::string> shown;
  } cases[] = {
      {"working", works("copies", "Copies"), {"Copies", "Working", "All is well here."}},
      {"failing, bare", bare, {"!", "Key tap", "Stopped", "Tavilune no longer sees ⌘V."}},
      {"failing, all",
       missing(),
       {"!", "Permissions", "2 missing", "Tavilune cannot read keys or paste.", "Nothing is pasted.", "Allow both in the guide.",
        "Check Permissions…"}},
      {"failing, fix only", onlyFix, {"!", "Shortcuts", "1 taken", "Another application holds ⌥⇧⌘F.", "Open Shortcuts…"}},
  };
  // The failing mark's "!" comes first; a working row's cost, todo and fix stay hidden.
  for (const auto& c : cases) EXPECT_EQ(texts(HealthCheckRowView(c.row, [] {})), c.shown) << c.name;
}

TEST(HealthCheckView, RowsSeparatorsAndSpokenRows) {
  ui::FakeTextMeasurer measurer;
  // No row, one row and three rows cover an empty list, a list without a gap and one with several
  // gaps: 0, 0 and 2 rules.
  for (std::size_t count : {0u, 1u, 3u}) {
    HealthCheckState state;
    const std::vector<HealthCheckRow> all{tapStopped(), keyTaken(), works("copies", "Copies")};
    state.rows.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count));
    const auto laid = ui::layout(HealthCheckView::of(state, [](const HealthCheckIntent&) {}), {}, {470, 900}, measurer);
    ui::RecordingCanvas rec;
    ui::draw(laid, rec);
    // The rules between rows are the only fills 0.5 high: none above the first.
    std::size_t rules = 0;
    for (const auto& e : rec.entries(Op::Fill))
      if (e.bounds.height > 0 && e.bounds.height <= 1) ++rules;
    // The count is unsigned, so without the test for zero, 0 - 1 would wrap to a huge number.
    EXPECT_EQ(rules, count ? count - 1 : 0) << count;

    const auto elements = ui::accessibilityTree(laid);
    EXPECT_TRUE(find(elements, "Health Check"));
    EXPECT_TRUE(find(elements, "Show Report"));
    EXPECT_TRUE(find(elements, "Run Again"));
    // Only the longest list holds these two rows. A row is spoken as its name and status, and its
    // fix is looked for among the row's own children.
    if (count == 3) {
      const auto* row = find(elements, "Shortcuts, 1 taken");
      ASSERT_TRUE(row);
      EXPECT_TRUE(find(row->children, "Open Shortcuts…"));
      EXPECT_TRUE(find(elements, "Copies, Working"));
    }
  }
}

TEST(HealthMark, EachKindInEachScheme) {
  ui::FakeTextMeasurer measurer;
  const struct {
    bool works;
    ui::ColorScheme scheme;
    ui::RGBA sign;
  } cases[] = {{true, ui::ColorScheme::Light, ui::RGBA::white(1)},
               {true, ui::ColorScheme::Dark, ui::RGBA(28, 27, 25, 1)},
               {false, ui::ColorScheme::Light, ui::RGBA::black(0.85)},
               {false, ui::ColorScheme::Dark, ui::RGBA::white(0.86)}};
  for (const auto& c : cases) {
    ui::Environment env;
    // The scheme reaches the mark through the palette alone; the environment's own colorScheme
    // keeps its default here.
    env.set<PaperKey>(Paper(c.scheme));
    ui::RecordingCanvas rec;
    const auto laid = ui::layout(ui::view(HealthMark{c.works}), env, {20, 20}, measurer);
    ui::draw(laid, rec);
    // The mark adds nothing to the accessibility tree; the status is spoken by the row's label, as
    // in "Copies, Working".
    EXPECT_TRUE(ui::accessibilityTree(laid).empty());
    const auto strokes = rec.entries(Op::Stroke);
    if (c.works) {
      ASSERT_EQ(strokes.size(), 1u);  // the check
      EXPECT_EQ(strokes[0].color, c.sign);
    } else {
      ASSERT_EQ(strokes.size(), 1u);  // the ring, 1.5 wide inside the 20-point circle
      EXPECT_EQ(strokes[0].color, c.sign);
      // A stroke spreads half its width to each side of its path, so a path 18.5 wide drawn 1.5
      // wide reaches 20 at its outer edge.
      EXPECT_NEAR(strokes[0].bounds.width + 1.5, 20, 1e-9);
      const auto texts = rec.entries(Op::Text);
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0].text, "!");
      EXPECT_EQ(texts[0].attributed.runs[0].color, c.sign);
    }
  }
}

// The window shown over an in-memory model: what clicks and Return send.
TEST(HealthCheckView, IntentsAClickAndReturnSend) {
  platform::sim::Desktop desktop;
  ui::FakeTextMeasurer measurer;
  HealthCheckState state;
  state.headline = "2 things need you";
  state.rows = {tapStopped(), keyTaken(), missing()};
  InMemoryHealthCheckModel model(state);
  auto window = std::static_pointer_cast<platform::sim::Window>(
      desktop.ourWindows().makeWindow({}, {0, 0, HealthCheckView::width, 900}));
  window->makeKeyAndOrderFront();
  ui::WindowHost host(*window, desktop.clock(), measurer);
  host.update(HealthCheckView::of(model), {});
  // Reads the tree afresh for each click, so the point is the middle of the element where it lies
  // now.
  const auto click = [&](const std::string& label) {
    const auto elements = ui::accessibilityTree(host.host().target());
    const auto* e = find(elements, label);
    // Stops before a null element is used. It leaves only the lambda, so the clicks after it still
    // run.
    ASSERT_TRUE(e) << label;
    window->click({e->frame.midX(), e->frame.midY()});
  };
  click("Run Again");
  // A second click in a row must send a second intent, not be merged with the first.
  click("Run Again");
  click("Open Shortcuts…");
  click("Show Report");
  EXPECT_TRUE(window->press(platform::KeyPress::Named::Return));
  // The order is that of the clicks, with Return last and sending the same intent as Run Again.
  // The fix names its row by id.
  EXPECT_EQ(model.sent(), (std::vector<HealthCheckIntent>{I::RunAgain{}, I::RunAgain{}, I::Fix{"keys"},
                                                          I::ShowReport{}, I::RunAgain{}}));
  // Sending intents leaves this model's state as it was; they are only recorded.
  EXPECT_EQ(model.state().value(), state);
}

TEST(HealthCheckGolden, ThreeStates) {
  HealthCheckState fine;
  fine.rows = {works("tap", "Key tap"), works("keys", "Shortcuts"), works("permissions", "Permissions")};
  fine.fine = "Checked against this Mac's settings; nothing leaves it.";
  HealthCheckState failing;
  failing.headline = "3 things need you";
  failing.lede = "Checked just now. Each row says what it costs and how to fix it.";
  failing.rows = {tapStopped(), keyTaken(), missing()};
  // Three states in two schemes make six images; the empty one is a default state with no rows.
  const std::pair<const char*, HealthCheckState> states[] = {{"works", fine}, {"failing", failing}, {"empty", {}}};
  for (const auto& [name, state] : states) {
    for (const auto scheme : {ui::ColorScheme::Light, ui::ColorScheme::Dark}) {
      ui::Environment env;
      env.colorScheme = scheme;
      const ui::Node content = HealthCheckView::of(state, [](const HealthCheckIntent&) {});
      const ui::PangoTextMeasurer measurer;
      // The height offered is far more than the content needs, so the answer is the content's own
      // height at the fixed width.
      const double height = ui::sizeThatFits(content, env, {HealthCheckView::width, 20000}, measurer).height;
      // The window's own background around the content, as the sheet shows it.
      const ui::Node root = ui::ZStack({ui::Fill(ui::Shape::rectangle(), Paper(scheme).ground()), content});
      // The height is rounded up so that a fraction is not cut off: 412.3 would give 413. A name
      // reads like "health-check-failing-dark".
      kGoldens.expect(root, env, {HealthCheckView::width, std::ceil(height)},
                      std::string("health-check-") + name + (scheme == ui::ColorScheme::Dark ? "-dark" : "-light"));
    }
  }
}

}  // namespace
}  // namespace health_check_view_test
}  // namespace tavilune::paper

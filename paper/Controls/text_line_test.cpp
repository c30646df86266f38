// The view layer's one-line field as the find panel uses it: what it reports,
// what its platform field is told, and how a long query shows.
#include "paper/Controls/text_line.h"

#include <gtest/gtest.h>

#include "paper/Theme/paper.h"
#include "paper/Theme/paper_root.h"
#include "platform/sim/desktop.h"
#include "platform/sim/pop_up_button.h"
#include "platform/sim/text_field.h"
#include "ui/accessibility.h"
#include "ui/fake_text_measurer.h"
#include "ui/platform_views.h"
#include "ui/testing/golden.h"
#include "ui/window_host.h"

namespace tavilune::paper {
namespace text_line_test {
namespace {

const ui::testing::Goldens kGoldens("paper/Controls/goldens");
using Named = platform::KeyPress::Named;
using platform::KeyPress;

struct FindPanel {
  // Heard until the window lets the field go, which it is told.
  std::vector<std::string> heard;
  platform::sim::Desktop desktop;
  ui::FakeTextMeasurer measurer;
  std::shared_ptr<platform::sim::Window> window = std::static_pointer_cast<platform::sim::Window>(
      desktop.ourWindows().makeWindow({}, {0, 0, 240, 16}));
  ui::WindowHost host{*window, desktop.clock(), measurer};

  FindPanel() {
    window->makeKeyAndOrderFront();
    TextLineActions actions{
        .changed = [this](const std::string& text) { heard.push_back("changed " + text); },
        .onReturn = [this] { heard.push_back("return"); },
        .onEscape = [this] { heard.push_back("escape"); },
        .onAlternateReturn = [this] { heard.push_back("alternate return"); },
        .onFocus = [this] { heard.push_back("focus"); },
        .onResign = [this] { heard.push_back("resign"); },
        .keyEquivalent = [this](const KeyPress& key, platform::Window& in) {
          heard.push_back("equivalent " + std::string(key.characters));
          return key.characters == "v" && platform::sendAction(in, platform::EditAction::paste);
        }};
    ui::Environment env;
    env.set<ui::ViewFactoryKey>(std::make_shared<platform::sim::ViewFactory>(&desktop.pasteboards().general()));
    // Placed by the first drawing, the field asks for the keyboard at the next.
    const ui::Node line = FindLine("", std::move(actions));
    host.update(line, env);
    host.update(line, env);
  }
  platform::sim::TextField* field() { return dynamic_cast<platform::sim::TextField*>(window->firstResponder()); }
};

TEST(FindLine, TakesTheKeyboardWhenPlacedAndKeepsOnlyWhatIsTyped) {
  FindPanel panel;
  platform::sim::TextField* field = panel.field();
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->typesOnlyWhatIsTypedIsOn());
  EXPECT_TRUE(field->truncatesHead);
  EXPECT_EQ(field->fontSize, 12.5);
  EXPECT_EQ(field->intrinsicHeight(), 16);
  EXPECT_EQ(field->frame.height, 16);  // the line is as tall as its field asks
  const auto spoken = ui::accessibilityTree(panel.host.host().target());
  ASSERT_EQ(spoken.size(), 1u);
  EXPECT_EQ(spoken[0].label, "Find a copy");
  EXPECT_EQ(spoken[0].role, "textField");
}

// Each key as the find field's editor reports it; the editing chords go to
// its key equivalents first.
TEST(FindLine, ReportsEachEditReturnTheModifiedReturnsEscapeAndResigning) {
  FindPanel panel;
  platform::sim::TextField* field = panel.field();
  ASSERT_NE(field, nullptr);
  panel.heard.clear();
  panel.window->type("ad");
  panel.window->press(Named::Return);
  panel.window->pressKey(KeyPress{Named::Return, {}, 36, KeyPress::option});
  panel.window->pressKey(KeyPress{Named::Return, {}, 36, KeyPress::control});
  panel.window->press(Named::Escape);
  platform::PasteboardItem item;
  item.set(platform::pasteboardType::string, platform::pasteboardBytes("a"));
  panel.desktop.pasteboards().general().clearContents();
  panel.desktop.pasteboards().general().writeObjects({item});
  EXPECT_TRUE(panel.window->pressKey(9, KeyPress::command, "v"));
  EXPECT_FALSE(panel.window->pressKey(6, KeyPress::command, "z"));
  panel.window->makeFirstResponder(nullptr);
  EXPECT_EQ(panel.heard, (std::vector<std::string>{"changed a", "changed ad", "return", "alternate return",
                                                  "alternate return", "escape", "equivalent v", "changed ada",
                                                  "equivalent z", "resign"}));
  EXPECT_EQ(field->string, "ada");
}

// A query longer than the field is cut at its head: its end stays in view.
TEST(FindLineGolden, ALongQueryIsCutAtItsHead) {
  for (const auto scheme : {ui::ColorScheme::Light, ui::ColorScheme::Dark}) {
    ui::Environment env;
    env.colorScheme = scheme;
    const ui::Node line = FindLine("the quarterly invoice numbers for the northern office, March", {});
    const ui::Node root = PaperRoot(
        line.padding({4, 8, 4, 8}).frame(200, 24).background(ui::Fill(ui::Shape::rectangle(), Paper(scheme).ground())));
    kGoldens.expect(root, env, {200, 24}, scheme == ui::ColorScheme::Dark ? "find-line-dark" : "find-line-light");
  }
}

}  // namespace
}  // namespace text_line_test
}  // namespace tavilune::paper

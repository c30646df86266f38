// The bar's and the pile's steps with the real application on the simulated
// desktop: what a screen reader is given, read through the panel
// controller's group, and the steps that cannot be done failing at their line.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Interface/notif_panel_controller.h"
#include "app/Scenario/tavilune_application.h"
#include "app/Scenario/testing/steps_world.h"

namespace tavilune::app::scenario {
namespace bar_steps_test {

using Element = std::shared_ptr<ui::PresentedElement>;
using Role = ui::PresentedElement::Role;

struct SpokenWorld : StepsWorld {
  NotifPanelController& panels() { return *application.notifPanels(); }
  std::vector<Element> spoken() { return panels().input().accessibility().children(); }
  Element withID(const std::string& id) {
    for (const Element& e : spoken())
      if (e->identifier == id) return e;
    return nullptr;
  }
};

constexpr std::string_view threeWaiting = R"(
launch Notes
press ⌥⇧⌘F
wait 100 ms
in Notes copy "one"
wait 100 ms
in Notes copy "two"
wait 100 ms
in Notes copy "three"
wait 500 ms
)";

bool inside(const ui::Rect& inner, const ui::Rect& outer) {
  return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
         inner.maxY() <= outer.maxY();
}

TEST(NotifSpoken, TheClosedBarIsOneButtonOverTheBarThatOpensThePile) {
  SpokenWorld w;
  w.steps(threeWaiting);
  const auto elements = w.spoken();
  ASSERT_EQ(elements.size(), 1U);
  const Element& bar = elements[0];
  EXPECT_EQ(bar->role, Role::button);
  EXPECT_EQ(bar->identifier, "notif");
  EXPECT_FALSE(bar->label.empty());
  EXPECT_EQ(bar->hint, "Opens the pile");
  EXPECT_EQ(bar->frame, w.panels().capsule());
  EXPECT_EQ(bar->parent, &w.panels().input().accessibility());
  EXPECT_TRUE(bar->performPress());
  w.steps("wait 1 s\nexpect pile open");
}

// The answer button's element must cover the button drawn in the bar, so a
// screen reader's pointer lands on it.
TEST(NotifSpoken, TheBarsAnswerButtonLiesOverTheButtonAndPressingItAnswers) {
  SpokenWorld w;
  w.steps(R"(
launch Notes
launch Mail with fields "Name"
press ⌥⇧⌘F
wait 100 ms
in Notes copy "Ada Lovelace"
wait 100 ms
in Mail focus "Name"
press ⌘V
wait 5 s
expect bar asks "Keep Flow on after the last paste?"
)");
  const Element answer = w.withID("answer");
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->role, Role::button);
  const auto button = w.panels().buttonOfTheClosedNotif();
  ASSERT_TRUE(button.has_value());
  const platform::Rect window = w.panels().panel().frame();
  const ui::Rect drawn{window.x + button->minX(), window.y + window.height - button->maxY(), button->width,
                       button->height};
  EXPECT_EQ(answer->frame, drawn);
  EXPECT_TRUE(inside(answer->frame, w.panels().capsule()));
  // The hit test at the button's middle finds the answer, not the bar.
  const auto hit = w.panels().input().accessibility().hitTest({drawn.midX(), drawn.midY()});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->identifier, "answer");
  EXPECT_TRUE(answer->performPress());
  w.steps("wait 1 s");
  EXPECT_EQ(w.withID("answer"), nullptr);
  // Held after the question went, it does nothing and says so.
  EXPECT_FALSE(answer->performPress());
}

TEST(NotifSpoken, TheOpenPileSpeaksEachCardWithItsActionsWhereItIsDrawn) {
  SpokenWorld w;
  w.steps(std::string(threeWaiting) + "click the bar\nwait 1 s\nexpect pile open\n");
  const auto elements = w.spoken();
  const ui::Rect bar = *w.panels().openZone();
  const platform::Rect window = w.panels().panel().frame();
  const ui::Rect room{window.x, window.y, window.width, window.height};
  std::vector<Element> cards;
  for (const Element& e : elements) {
    if (e->label.starts_with("2. ") || e->label.starts_with("3. ")) cards.push_back(e);
  }
  ASSERT_EQ(cards.size(), 2U) << ::testing::PrintToString(elements.size());
  for (const Element& card : cards) {
    SCOPED_TRACE(card->label);
    EXPECT_EQ(card->role, Role::button);
    EXPECT_TRUE(card->value.has_value());
    // In the room the bar window grew into, on the side the pile opened to: above the bar resting low.
    EXPECT_TRUE(inside(card->frame, room));
    EXPECT_GE(card->frame.minY(), bar.maxY());
    const auto names = card->actionNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "Set as Next"), names.end());
  }
  EXPECT_TRUE(cards[0]->perform("Set as Next") || cards[1]->perform("Set as Next"));
  EXPECT_FALSE(cards[0]->perform("Fly Away"));
  w.steps("wait 1 s");
  // Once the pile closed, an element still held does nothing and says so.
  w.steps("click outside\nwait 1 s\nexpect pile closed");
  EXPECT_FALSE(cards[0]->perform("Set as Next"));
  EXPECT_FALSE(cards[0]->performPress());
}

TEST(NotifSpoken, ACopysControlCharactersAreNeitherSpokenNorPrintedRaw) {
  SpokenWorld w;
  // An escape sequence that retitles a terminal, colours, BEL, NUL and a
  // right-to-left override that turns the name round.
  w.steps(R"(
launch Notes with fields "title"
press ⌥⇧⌘F
wait 100 ms
in Notes copy "\u{1B}]0;pwned\u{7}\u{1B}[31mRED\u{1B}[0m\u{202E}txt.exe\u{0}"
wait 100 ms
in Notes copy "second"
wait 500 ms
click the bar
wait 1 s
show spoken
)");
  const auto raw = [](std::string_view text) {
    return text.find_first_of(std::string("\x1B\x07\0", 3)) != std::string_view::npos ||
           text.find("\u202E") != std::string_view::npos;
  };
  const std::string printed = w.out.str();
  EXPECT_FALSE(raw(printed)) << printed;
  EXPECT_NE(printed.find("\u241B]0;pwned\u2407\u241B[31mRED\u241B[0mtxt.exe\u2400"), std::string::npos)
      << printed;
  bool named = false;
  for (const Element& e : w.spoken()) {
    EXPECT_FALSE(raw(e->label) || raw(e->value.value_or(""))) << e->label;
    named = named || e->label.find("txt.exe") != std::string::npos;
  }
  EXPECT_TRUE(named);
}

TEST(BarSteps, StepsThatCannotBeDoneSayWhatWasMissingAndWhatWasThere) {
  struct Case {
    std::string_view line, expected, found;
  };
  const Case closed[] = {
      {"click bar button", "the bar's button", "the bar shows none"},
      {"click card 2", "card 2 in the open pile", "the pile is closed"},
      {"scroll the pile 3 places", "the open pile", "the pile is closed"},
      {"disconnect display \"C\"", "a display \"C\" connected", "none by that name"},
      {"press spoken \"Fly\"", "a pressable element \"Fly\"", "\"three. 3 waiting\""},
  };
  SpokenWorld w;
  w.steps(threeWaiting);
  for (const Case& c : closed) {
    SCOPED_TRACE(c.line);
    w.fails(c.line, c.expected, c.found);
  }
  w.steps("click the bar\nwait 1 s");
  const Case open[] = {
      {"click card 9", "card 9 in the open pile", "cards 2, 3"},
      {"click \"Split\" on card 2", "a button \"Split\" on card 2", "no buttons on it"},
      {"press spoken \"Fly Away\" on card 3", "the action \"Fly Away\" done on card 3",
       "\"Set as Next\", \"Split\", \"Remove\""},
      {"drag card 2 to place 7", "place 7 in the open pile", "cards 2, 3"},
  };
  for (const Case& c : open) {
    SCOPED_TRACE(c.line);
    w.fails(c.line, c.expected, c.found);
  }
  w.steps("quit");
  w.fails("restart", "Tavilune running", "it does not run");
  w.fails("hover card 2", "Tavilune running", "it does not run");
}

}  // namespace bar_steps_test
}  // namespace tavilune::app::scenario

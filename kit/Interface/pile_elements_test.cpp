// The bar's and the pile's elements as a screen reader gets them: words,
// frames on the screen, presses and named actions reaching the presenter.
#include "kit/Interface/pile_elements.h"

#include <gtest/gtest.h>

#include "base/weak_callbacks.h"
#include "kit/Interface/notif_content.h"
#include "kit/Interface/notif_state.h"
#include "kit/Interface/pile_speech.h"
#include "kit/Interface/spoken_place.h"

namespace tavilune::kit {
namespace pile_elements_test {
namespace {

using Role = ui::PresentedElement::Role;

// The presenter's side: the hits it was given, while it lives.
struct Presenter {
  // Hits in the order they arrived, so a test can check both what was pressed and when.
  std::vector<PileHit> pressed;
  // Resetting this plays the presenter's end: callbacks bound through it then answer false and no
  // longer reach the presenter.
  std::unique_ptr<base::WeakCallbacks> life = std::make_unique<base::WeakCallbacks>();
  // The callback holds this object's address, so a Presenter must stay where it is while elements
  // made with it are in use.
  PileElements::Press press() {
    return life->bindOr(false, [this](const PileHit& hit) {
      pressed.push_back(hit);
      return true;
    });
  }
};

// Leaves a frame as it is, for the tests that don't check the conversion to the screen.
ui::Rect same(const ui::Rect& r) {
  return r;
}

TEST(PileElements, TheClosedBarReadsAsTheBarAndItsAnswerOnTheScreen) {
  Presenter presenter;
  const NotifContent offer = NotifContent::of({NotifState::Offer{{NotifOffer::Cleared{5, 2}}, true}});
  const ui::Rect capsule{300, 100, 320, 44};
  // The last rectangle is the answer's place inside the bar, measured from the bar's own corner
  // and not from the screen's.
  const auto entries = PileSpeech::closed(offer, {320, 44}, ui::Rect{230, 8, 80, 28});
  ui::AccessibilityGroup group("Tavilune", [&] {
    return PileElements::of(
        entries, [&](const ui::Rect& r) { return SpokenPlace::onScreen(r, capsule, std::nullopt); },
        presenter.press());
  });
  const auto children = group.children();
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0]->identifier, "notif");
  EXPECT_EQ(children[0]->role, Role::button);
  // The bar's entry has no named actions, so its value becomes the hint, saying what a press does.
  EXPECT_EQ(children[0]->hint, "Opens the pile");
  EXPECT_EQ(children[0]->frame, capsule);
  // Each child of the group points back to it as its parent.
  EXPECT_EQ(children[0]->parent, &group);
  EXPECT_EQ(children[1]->label, "Bring Back");
  // The capsule's corner is added to the answer's place: 300 + 230 = 530 and 100 + 8 = 108, with
  // the size unchanged.
  EXPECT_EQ(children[1]->frame, (ui::Rect{530, 108, 80, 28}));

  // The answer lies over the bar: a hit on it finds the answer, beside it the bar.
  EXPECT_EQ(group.hitTest({560, 120})->identifier, "answer");
  // The capsule spans 300 to 620 across and the answer only 530 to 610, so 310 meets the bar
  // alone.
  EXPECT_EQ(group.hitTest({310, 120})->identifier, "notif");
  EXPECT_EQ(group.hitTest({10, 10}), nullptr);
  EXPECT_TRUE(group.hitTest({560, 120})->performPress());
  EXPECT_TRUE(group.hitTest({310, 120})->performPress());
  // The two presses arrive in the order made, the answer's own hit first and then the bar's.
  EXPECT_EQ(presenter.pressed,
            (std::vector<PileHit>{PileHit{PileHit::Bare::notifButton}, PileHit{PileHit::Bare::notif}}));
}

TEST(PileElements, RolesCarryTheirValues) {
  const std::vector<PileSpoken> entries{
      {.id = "flow", .role = PileSpoken::Role::toggle(true), .label = "Flow", .value = "On"},
      {.id = "off", .role = PileSpoken::Role::toggle(false), .label = "Flow"},
      {.id = "text", .role = PileSpoken::Role::text(), .label = "3 copies wait"},
      {.id = "find", .role = PileSpoken::Role::field(), .label = "Find", .value = "ada"},
      {.id = "held",
       .role = PileSpoken::Role::button(),
       .label = "Card",
       .value = "Text",
       .actions = {{"Set as Next", PileHit{PileHit::Bare::pasteNext}}}},
  };
  // No press callback is given, so this covers only what the elements say.
  const auto elements = PileElements::of(entries, same, nullptr);
  EXPECT_EQ(elements[0].role, Role::checkBox);
  EXPECT_EQ(elements[0].subrole, "switch");
  // A switch reports its state as 1 or 0; the entry's own value, "On", is not used.
  EXPECT_EQ(elements[0].value, "1");
  EXPECT_EQ(elements[1].value, "0");
  EXPECT_EQ(elements[2].role, Role::staticText);
  EXPECT_EQ(elements[2].value, "3 copies wait");
  EXPECT_EQ(elements[3].role, Role::textField);
  EXPECT_EQ(elements[3].value, "ada");
  // This button has a named action, so its value stays a value and the hint stays empty.
  EXPECT_EQ(elements[4].value, "Text");
  EXPECT_EQ(elements[4].hint, std::nullopt);
  // The action is listed by name although there is no callback to run it.
  EXPECT_EQ(elements[4].actionNames(), std::vector<std::string>{"Set as Next"});
}

TEST(PileElements, ADisabledEntryIsNotPressedButItsActionsRun) {
  Presenter presenter;
  const PileSpoken entry{.id = "card",
                         .role = PileSpoken::Role::button(),
                         .label = "Card",
                         .press = PileHit{PileHit::Bare::notif},
                         .actions = {{"Set as Next", PileHit{PileHit::Bare::pasteNext}}},
                         .isEnabled = false};
  const auto element = PileElements::of(entry, same, presenter.press());
  // A disabled entry's element is given no press, so pressing it answers false and the presenter
  // hears nothing.
  EXPECT_FALSE(element.performPress());
  EXPECT_TRUE(element.perform("Set as Next"));
  // A name the entry doesn't list answers false.
  EXPECT_FALSE(element.perform("Remove"));
  EXPECT_EQ(presenter.pressed, std::vector<PileHit>{PileHit{PileHit::Bare::pasteNext}});
}

TEST(PileElements, OnceThePresenterIsGoneNothingAnswersDone) {
  Presenter presenter;
  const PileSpoken entry{.id = "card",
                         .role = PileSpoken::Role::button(),
                         .label = "Card",
                         .press = PileHit{PileHit::Bare::notif},
                         .actions = {{"Set as Next", PileHit{PileHit::Bare::pasteNext}}}};
  const auto element = PileElements::of(entry, same, presenter.press());
  // The element was made while the presenter lived and still holds its closures; they must answer
  // false from here on instead of reporting a press as done.
  presenter.life.reset();
  EXPECT_FALSE(element.performPress());
  EXPECT_FALSE(element.perform("Set as Next"));
  EXPECT_TRUE(presenter.pressed.empty());
}

TEST(PileElements, OverlappingElementsAnswerTheLaterOne) {
  ui::AccessibilityGroup empty("Tavilune", [] { return std::vector<ui::PresentedElement>{}; });
  EXPECT_TRUE(empty.children().empty());
  EXPECT_EQ(empty.hitTest({1, 1}), nullptr);
  ui::AccessibilityGroup group("Tavilune", [] {
    // The two squares share the area from 50 to 100 both ways, and "over" comes later in the list.
    return PileElements::of({{.id = "under", .role = PileSpoken::Role::button(), .label = "Under", .frame = {0, 0, 100, 100}},
                             {.id = "over", .role = PileSpoken::Role::button(), .label = "Over", .frame = {50, 50, 100, 100}}},
                            same, nullptr);
  });
  // The point 60, 60 lies in both squares and goes to the later one; 10, 10 lies only in "under".
  EXPECT_EQ(group.hitTest({60, 60})->identifier, "over");
  EXPECT_EQ(group.hitTest({10, 10})->identifier, "under");
  uint64_t told = 0;
  // The first value arrives on connecting, so it is dropped and the count holds only the changes
  // told afterwards.
  auto watch = group.layoutChanges().stream().dropFirst().connect([&](uint64_t) { ++told; });
  group.layoutChanged();
  EXPECT_EQ(told, 1u);
}

}  // namespace
}  // namespace pile_elements_test
}  // namespace tavilune::kit

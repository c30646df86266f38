/*
 * Checks the element list built from a laid-out tree, and the group that views build by hand,
 * against small trees measured with a fake text measurer. The cases cover clipping, the ways a
 * modifier treats its children, hidden nodes, and the cleaning of text from outside on both
 * routes.
 */
#include "ui/accessibility.h"

#include <gtest/gtest.h>

#include "ui/accessibility_group.h"
#include "ui/fake_text_measurer.h"

namespace tavilune::ui {
namespace accessibility_test {
namespace {

// Rows in a clipped area moved up by 30 points, as a scrolled pane moves
// them: what the clip leaves of each is its shown part.
TEST(AccessibilityTree, AnElementShowsOnlyWhatItsClipsLeave) {
  FakeTextMeasurer measurer;
  std::vector<Node> rows;
  for (const char* row : {"first", "second", "third"}) rows.push_back(Text(TextRun{row, 10}).frame(100, 20));
  // The head takes y 0 to 10, so the area spans 10 to 50. Moved up by 30, the rows start at -20:
  // the first spans -20 to 0, the second 0 to 20 and the third 20 to 40.
  const Node area = ZStack({VStack(std::move(rows), 0).padding({-30, 0, 0, 0})}, Alignment::topLeading())
                        .frame(100, 40, Alignment::topLeading())
                        .clip(Shape::rectangle());
  const Node root = VStack({Text(TextRun{"head", 10}).frame(100, 10), area}, 0).frame(100, 50, Alignment::topLeading());
  const auto tree = accessibilityTree(layout(root, {}, {100, 50}, measurer));
  // Stacks, frames and the clip add no elements, which leaves the four texts in reading order. The
  // loop below indexes the list, so a wrong count has to stop the test here.
  ASSERT_EQ(tree.size(), 4u);
  const Rect areaOnScreen{0, 10, 100, 40};
  const struct {
    const char* label;
    const char* shows;
  } expected[] = {{"head", "all"}, {"first", "none"}, {"second", "part"}, {"third", "all"}};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].label);
    const AccessibilityElement& e = tree[i];
    EXPECT_EQ(e.label, expected[i].label);
    const std::string shows = expected[i].shows;
    if (shows == "all") {
      EXPECT_EQ(e.shown, e.frame);
    }
    if (shows == "none") {
      EXPECT_TRUE(e.shown.isEmpty()) << "scrolled out above the area";
    }
    if (shows == "part") {
      // The second row keeps y 10 to 20 of its 0 to 20. The two checks after this one make sure
      // the cut is a real one, neither leaving the row whole nor removing it.
      EXPECT_EQ(e.shown, e.frame.intersection(areaOnScreen)) << "cut at the area's top edge";
      EXPECT_LT(e.shown.height, e.frame.height);
      EXPECT_FALSE(e.shown.isEmpty());
    }
  }
}

// One row for each treatment: a bar that ignores its children and speaks its own label, a group
// that combines two texts, a bare text, and a hidden text that must leave no element.
TEST(AccessibilityTree, SmallView) {
  FakeTextMeasurer measurer;
  AccessibilityInfo bar;
  bar.element = AccessibilityChildren::Ignore;
  bar.label = "Next: Ada";
  bar.identifier = "notif";
  bar.actions = {"press"};
  AccessibilityInfo group;
  group.element = AccessibilityChildren::Combine;
  group.role = "group";
  const Node root = VStack({
      HStack({Fill(Shape::rectangle(), RGBA::black(1)).frame(10, 10).accessibilityHidden(),
              Text(TextRun{"hidden inside", 10})}, 0).accessibility(bar),
      HStack({Text(TextRun{"one", 10}), Text(TextRun{"two", 10})}, 0).accessibility(group),
      Text(TextRun{"free", 10}),
      Text(TextRun{"secret", 10}).accessibilityHidden(),
  }, 0).frame(100, 100, Alignment::topLeading());
  const auto tree = accessibilityTree(layout(root, {}, {100, 100}, measurer), {1000, 500});
  ASSERT_EQ(tree.size(), 3u);
  EXPECT_EQ(tree[0].label, "Next: Ada");
  EXPECT_EQ(tree[0].identifier, "notif");
  EXPECT_TRUE(tree[0].children.empty());
  EXPECT_EQ(tree[0].actions, std::vector<std::string>{"press"});
  // The bar starts at the tree's left edge, so its x is that of the origin passed in.
  EXPECT_EQ(tree[0].frame.x, 1000);
  EXPECT_EQ(tree[1].label, "one, two");
  EXPECT_TRUE(tree[1].children.empty());
  EXPECT_EQ(tree[2].role, "staticText");
  EXPECT_EQ(tree[2].label, "free");
}

TEST(AccessibilityTree, OutsideTextIsSpokenAsVisibleText) {
  // A title from another application, with an escape, a bell and an override.
  const std::string title = "\x1B[2Jbell\a \u202Etxt.exe";
  // The escape and the bell become their visible symbols, the override disappears, and the
  // printable "[2J" stays as it was.
  const std::string said = "\u241B[2Jbell\u2407 txt.exe";

  FakeTextMeasurer measurer;
  AccessibilityInfo labelled;
  labelled.element = AccessibilityChildren::Ignore;
  labelled.label = title;
  labelled.value = title;
  labelled.hint = title;
  // The same title goes in once as drawn text and once as a modifier's label, value and hint,
  // since each is cleaned at its own place in the walk.
  const Node root = VStack({Text(TextRun{title, 10}), Text(TextRun{"x", 10}).accessibility(labelled)}, 0)
                        .frame(100, 100, Alignment::topLeading());
  const auto tree = accessibilityTree(layout(root, {}, {100, 100}, measurer));
  ASSERT_EQ(tree.size(), 2u);
  EXPECT_EQ(tree[0].label, said);
  EXPECT_EQ(tree[1].label, said);
  EXPECT_EQ(tree[1].value, said);
  EXPECT_EQ(tree[1].hint, said);

  // The callback runs only when `children` is called, so the title it captures by reference must
  // still exist then.
  const AccessibilityGroup group(title, [&] {
    PresentedElement card;
    card.label = title;
    card.value = title;
    card.hint = title;
    return std::vector<PresentedElement>{card};
  });
  EXPECT_EQ(group.label(), said);
  const auto children = group.children();
  ASSERT_EQ(children.size(), 1u);
  EXPECT_EQ(children[0]->label, said);
  // Value and hint are optional here, so a missing one fails the comparison as well.
  EXPECT_EQ(children[0]->value, said);
  EXPECT_EQ(children[0]->hint, said);
}

}  // namespace
}  // namespace accessibility_test
}  // namespace tavilune::ui

/*
 * Checks that a node's children keep their number, order and identity, whether held in place or in
 * a vector. Spacers of distinct lengths serve as labels, read back from the built nodes.
 */
#include "ui/node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavilune::ui {
namespace node_test {
namespace {

std::vector<double> spacers(const NodeChildren& children) {
  std::vector<double> out;
  for (const Node& child : children) out.push_back(std::get<node::Spacer>(child.data().kind).minLength);
  return out;
}

TEST(NodeChildren, KeepEveryChildInOrderHoweverManyThereAre) {
  // Counts 0 to 2 fit in place and 3 to 5 need the vector, so both storages and the step between
  // them are covered.
  for (size_t count = 0; count <= 5; ++count) {
    SCOPED_TRACE(count);
    std::vector<Node> made;
    std::vector<double> lengths;
    for (size_t i = 0; i < count; ++i) {
      made.push_back(Spacer(static_cast<double>(i + 1)));
      lengths.push_back(static_cast<double>(i + 1));
    }
    const Node stack = VStack(made);
    const NodeChildren copied = stack.data().children;
    EXPECT_EQ(spacers(stack.data().children), lengths);
    EXPECT_EQ(spacers(copied), lengths);
    EXPECT_EQ(copied.size(), count);
    EXPECT_EQ(copied.empty(), count == 0);
    if (count > 0) {
      EXPECT_EQ(std::get<node::Spacer>(copied.back().data().kind).minLength, static_cast<double>(count));
      // Equal pointers: `made` was copied into the stack, yet the nodes still share their data.
      EXPECT_EQ(copied.front().shared(), made.front().shared());
    }
  }
}

TEST(NodeChildren, AModifierHoldsWhatItWrapsAndWhatItCarries) {
  const Node content = Spacer(1);
  const Node behind = Spacer(2);
  const Node padded = content.padding(3);
  // Ends the test on a wrong count, before children[0] is read.
  ASSERT_EQ(padded.data().children.size(), 1u);
  EXPECT_EQ(padded.data().children[0].shared(), content.shared());
  const Node backed = content.background(behind);
  EXPECT_EQ(spacers(backed.data().children), (std::vector<double>{1, 2}));
}

}  // namespace
}  // namespace node_test
}  // namespace tavilune::ui

/*
 * Builds small trees by hand and checks the index over them: sorted order, lookup of nodes and
 * parents, and which node wins when two share an identity. The nodes are compared by address, so
 * the trees must stay alive beside their index.
 */
#include "ui/laid_out_index.h"

#include <gtest/gtest.h>

namespace tavilune::ui {
namespace laid_out_index_test {
namespace {

LaidOut named(std::string identity, std::vector<LaidOut> children = {}) {
  LaidOut n;
  n.identity = std::move(identity);
  n.children = std::move(children);
  return n;
}

TEST(LaidOutIndex, FindsEveryNodeWithItsParentInNameOrder) {
  // The children stand out of name order, so the expected list holds only if the index sorts.
  const LaidOut tree = named("r", {named("r/1", {named("r/1/0")}), named("r/0")});
  const LaidOutIndex index(tree);
  std::vector<std::string_view> names;
  for (const auto& e : index.entries()) names.push_back(e.identity);
  EXPECT_EQ(names, (std::vector<std::string_view>{"r", "r/0", "r/1", "r/1/0"}));
  EXPECT_EQ(index.find("r/1/0"), &tree.children[0].children[0]);
  EXPECT_EQ(index.parentOf("r/1/0"), "r/1");
  EXPECT_EQ(index.parentOf("r"), "");
  EXPECT_EQ(index.find("r/2"), nullptr);
  EXPECT_EQ(index.parentOf("r/2"), "");
}

TEST(LaidOutIndex, ALaterNodeOfOneNameReplacesAnEarlierOne) {
  const LaidOut tree = named("r", {named("r/a", {named("r/x")}), named("r/b", {named("r/x")})});
  const LaidOutIndex index(tree);
  // Five nodes, two of them named r/x, leave four entries.
  EXPECT_EQ(index.entries().size(), 4u);
  EXPECT_EQ(index.find("r/x"), &tree.children[1].children[0]);
  EXPECT_EQ(index.parentOf("r/x"), "r/b");
}

}  // namespace
}  // namespace laid_out_index_test
}  // namespace tavilune::ui

/*
 * Visits a two-case variant with one handler per case and tells which ran by the word before the
 * value.
 */
#include "base/overloaded.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace tavilune::base {
namespace {

TEST(Overloaded, VisitPicksTheHandlerOfTheHeldCase) {
  using Shape = std::variant<int, std::string>;
  auto describe = [](const Shape& shape) {
    // Both lambdas return std::string because std::visit needs one result type across all cases.
    return std::visit(overloaded{[](int number) { return "number " + std::to_string(number); },
                                 [](const std::string& text) { return "text " + text; }},
                      shape);
  };
  EXPECT_EQ(describe(Shape{4}), "number 4");
  EXPECT_EQ(describe(Shape{std::string("a")}), "text a");
}

}  // namespace
}  // namespace tavilune::base

// A stand-in's record reads as the call was made.
#include "app/Support/call_log.h"

#include <gtest/gtest.h>

namespace tavilune::app {
namespace {

TEST(CallLog, WritesEachArgumentReadably) {
  CallLog log;
  EXPECT_TRUE(log.empty());
  log.add("openPile", std::string("open"), false);
  log.add("show", int64_t{3}, std::optional<int64_t>{}, std::optional<std::string>("text"), "x");
  log.add("refresh");
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"openPile open false", "show 3 - text x", "refresh"}));
  EXPECT_EQ(log.last(), "refresh");
}

}  // namespace
}  // namespace tavilune::app

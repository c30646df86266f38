// A stand-in's record reads as the call was made.
#include "app/Support/call_log.h"

#include <gtest/gtest.h>

namespace tavilune::app {
namespace {

// Every test of this executable may read what a stand-in was asked.
const bool recordingForTheseTests = [] {
  CallLog::record(true);
  return true;
}();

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

TEST(CallLog, KeepsNothingUnlessRecording) {
  CallLog log;
  CallLog::record(false);
  log.add("refresh");
  CallLog::record(recordingForTheseTests);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace tavilune::app

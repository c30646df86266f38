// Runs that hold the order: raw values round-trip and only exact ones name a run.
#include "kit/Interface/flow_run.h"

#include <gtest/gtest.h>

namespace tavilune::kit {
namespace flow_run_test {
namespace {

TEST(FlowRun, RawValuesNameEachRunExactly) {
  for (FlowRun run : FlowRun::allCases) {
    EXPECT_EQ(FlowRun::fromRawValue(run.rawValue()), run);
    EXPECT_FALSE(run.holdsTheOrder().empty());
  }
  for (std::string_view raw : {"PasteAll", "pasteAll ", " fill", "fill_forward", "", "pasteall"}) {
    SCOPED_TRACE(raw);
    EXPECT_EQ(FlowRun::fromRawValue(raw), std::nullopt);
  }
  EXPECT_EQ(FlowRun(FlowRun::pasteAllAs).holdsTheOrder(),
            "Paste All As is running. Move it once it is over.");
}

}  // namespace
}  // namespace flow_run_test
}  // namespace tavilune::kit

// Tests of the capture plan as the application is handed it.
#include "core/engine/capture_plan_kind.h"

#include <gtest/gtest.h>

namespace tavilune::core {
namespace {

// A concealed type on the second item makes the whole plan Confidential, though the first holds
// plain text. Otherwise an item offering several text forms gives one read: the third item
// declares HTML first, yet its plain text is chosen.
TEST(CapturePlanKind, GivesEachAnswerWithItsReadsInOrder) {
  const std::string utf8 = "public.utf8-plain-text";
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> items;
    CapturePlanKind plan;
  };
  const Case cases[] = {
      {"our own write", {{utf8, std::string(kOwnWriteMarker)}}, capture_plan_kind::OwnWrite{}},
      {"a concealed copy",
       {{utf8}, {"org.nspasteboard.ConcealedType"}},
       capture_plan_kind::Confidential{{"org.nspasteboard.ConcealedType"}}},
      {"one text per item, indices kept",
       {{utf8, "public.rtf"}, {utf8}, {"public.html", utf8}},
       capture_plan_kind::Read{{{0, utf8}, {1, utf8}, {2, utf8}}}},
      {"every readable type of a file item",
       {{"NSFilenamesPboardType", "public.file-url", "com.apple.icns"}},
       capture_plan_kind::Read{{{0, "public.file-url"}, {0, "com.apple.icns"}}}},
      {"nothing to read", {}, capture_plan_kind::Read{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The comparison covers the order of the reads and their item indices, so a file item must
    // yield both its types under index 0.
    EXPECT_EQ(plan_capture(c.items), c.plan);
  }
}

}  // namespace
}  // namespace tavilune::core

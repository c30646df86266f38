// Option tags in their fixed order and how they join on the bar.
#include "kit/Interface/notif_extras.h"

#include <gtest/gtest.h>

namespace tavilune::kit {
namespace notif_extras_test {
namespace {

TEST(NotifExtras, TagsKeepTheirOrderAndJoin) {
  using Tags = std::vector<std::string>;
  EXPECT_EQ(NotifExtras::tagsFor(true, true, true), (Tags{"Plain Text", "Join Lines", "Then Tab"}));
  EXPECT_EQ(NotifExtras::tagsFor(false, true, true), (Tags{"Join Lines", "Then Tab"}));
  EXPECT_EQ(NotifExtras::tagsFor(false, false, false), Tags{});

  EXPECT_EQ(NotifExtras{}.tag(), std::nullopt);
  EXPECT_EQ(NotifExtras{.tags = {"Plain Text"}}.tag(), "Plain Text");
  EXPECT_EQ(NotifExtras{.tags = NotifExtras::tagsFor(true, false, true)}.tag(),
            "Plain Text, Then Tab");
}

}  // namespace
}  // namespace notif_extras_test
}  // namespace tavilune::kit

// The login item follows the switch only where it has to, and a failure is one line.
#include "app/Services/launch_at_login_manager.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/sim/login_item.h"

namespace tavilune::app {
namespace {

using Status = platform::LoginItem::Status;

TEST(LaunchAtLoginManagerTest, RegistersOrUnregistersOnlyWhenTheStatusAsks) {
  struct Case {
    Status status;
    bool enable;
    int registrations, unregistrations;
  } cases[] = {
      {Status::enabled, true, 0, 0},          {Status::notRegistered, true, 1, 0},
      {Status::requiresApproval, true, 1, 0}, {Status::enabled, false, 0, 1},
      {Status::requiresApproval, false, 0, 0}, {Status::notFound, false, 0, 0},
      {Status::notRegistered, false, 0, 0},
  };
  for (const auto& c : cases) {
    platform::sim::LoginItem item;
    item.setStatus(c.status);
    std::ostringstream errors;
    LaunchAtLoginManager(item, errors).setEnabled(c.enable);
    EXPECT_EQ(item.registrations(), c.registrations);
    EXPECT_EQ(item.unregistrations(), c.unregistrations);
    EXPECT_EQ(errors.str(), "");
  }
}

TEST(LaunchAtLoginManagerTest, AFailureIsOneLine) {
  platform::sim::LoginItem item;
  item.failNext("The operation could not be completed.");
  std::ostringstream errors;
  LaunchAtLoginManager manager(item, errors);
  manager.setEnabled(true);
  EXPECT_EQ(errors.str(),
            "Tavilune: launch-at-login change failed: The operation could not be completed.\n");
  EXPECT_FALSE(manager.isEnabled());
}

}  // namespace
}  // namespace tavilune::app

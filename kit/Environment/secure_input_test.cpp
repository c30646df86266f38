// Finding the holder of secure keyboard entry.
#include "kit/Environment/secure_input.h"

#include <gtest/gtest.h>

#include "platform/sim/desktop.h"
#include "platform/sim/system.h"
#include "platform/sim/workspace.h"

namespace tavilune::kit {
namespace {

// Runs holder against a simulated system and a workspace with two launched applications, one named
// "Bank" and one without a name. The cases share both objects, so each sets the secure input state
// it needs before it asks.
TEST(SecureInputTest, HolderIsNamedOnlyWhileOnAndEmptyWhenUnknown) {
  platform::sim::Desktop desktop;
  platform::sim::System system;
  platform::sim::Workspace workspace(desktop.executor());
  workspace.launch({200, "com.example.bank", "Bank"});
  workspace.launch({201, "com.example.anon", std::nullopt});
  struct Case {
    const char* name;
    bool on;
    // Wider than a process id, so a case can hold 1 << 40, which exceeds INT32_MAX and must give
    // an empty name.
    std::optional<int64_t> pid;
    std::optional<std::string> holder;
  } cases[] = {
      {"off, even while the session names a process", false, 200, std::nullopt},
      {"named", true, 200, "Bank"},
      {"no session entry", true, std::nullopt, ""},
      {"no such process", true, 999, ""},
      {"process without a name", true, 201, ""},
      {"not a process id", true, int64_t{1} << 40, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.on) {
      system.holdSecureInput(c.pid);
    } else {
      // Pid 200 is recorded after the release, so the answer must come from the off state and not
      // from a missing process.
      system.releaseSecureInput();
      system.setSessionSecureInputPid(c.pid);
    }
    EXPECT_EQ(SecureInput::holder(system, workspace), c.holder);
  }
}

}  // namespace
}  // namespace tavilune::kit

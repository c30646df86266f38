// The simulated accessibility: reads answer values and the distinct error
// kinds, and a slow application costs the caller at most its time-out.
#include "platform/sim/accessibility.h"

#include <gtest/gtest.h>

#include "platform/sim/desktop.h"
#include "platform/sim/system.h"

namespace tavilune::platform::sim {
namespace {

using namespace std::chrono_literals;

// Checks single-attribute reads against an accessibility built by hand on a desktop's clock and a
// separate system, which lets the test switch the permission itself. Both are held by reference,
// so they are declared before the accessibility that uses them. The reads go from no permission,
// through values and errors, to a removed element or an expired time-out.
TEST(SimAccessibility, ReadsAndErrors) {
  Desktop desktop;
  System system;
  Accessibility accessibility(desktop.clock(), system);
  const AXElement field = accessibility.addElement(7);
  const AXElement app = accessibility.application(7);
  accessibility.setAttribute(app, "AXFocusedUIElement", field);
  accessibility.setAttribute(field, "AXRole", std::string("AXTextField"));
  accessibility.failAttribute(field, "AXSubrole", AXError::noValue);

  // The role was never set on the application, yet the answer is not trusted rather than
  // unsupported: the missing permission decides first.
  EXPECT_EQ(accessibility.copyAttribute(app, "AXRole"), AXResult(AXError::notTrusted));
  system.setAccessibility(true);
  struct Case {
    AXElement element;
    const char* attribute;
    AXResult result;
  } cases[] = {
      {app, "AXFocusedUIElement", AXValue(field)},
      {field, "AXRole", AXValue(std::string("AXTextField"))},
      {field, "AXSubrole", AXError::noValue},
      {field, "AXValue", AXError::unsupported},
      {accessibility.application(99), "AXRole", AXError::invalidElement},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attribute);
    EXPECT_EQ(accessibility.copyAttribute(c.element, c.attribute), c.result);
  }
  // The same read gave a value in the table above, so the new error comes from the removal alone.
  accessibility.removeElement(field);
  EXPECT_EQ(accessibility.copyAttribute(field, "AXRole"), AXResult(AXError::invalidElement));
}

TEST(SimAccessibility, SlowApplicationRunsIntoTheTimeout) {
  Desktop desktop;
  System system;
  system.setAccessibility(true);
  Accessibility accessibility(desktop.clock(), system);
  const AXElement app = accessibility.application(7);
  accessibility.addApplication(7);
  accessibility.setAttribute(app, "AXRole", std::string("AXApplication"));
  accessibility.setDelay(7, 30ms);

  // 50 ms outlasts the 30 ms delay, so the value arrives and the caller pays only the 30 ms.
  accessibility.setMessagingTimeout(app, 0.05);
  auto start = desktop.clock().uptime();
  EXPECT_EQ(accessibility.copyAttribute(app, "AXRole"),
            AXResult(AXValue(std::string("AXApplication"))));
  EXPECT_EQ(desktop.clock().uptime() - start, 30ms);

  // At 10 ms the wait is cut short: the caller pays 10 ms, not 30, and gets no value.
  accessibility.setMessagingTimeout(app, 0.01);
  start = desktop.clock().uptime();
  EXPECT_EQ(accessibility.copyAttribute(app, "AXRole"), AXResult(AXError::cannotComplete));
  EXPECT_EQ(desktop.clock().uptime() - start, 10ms);
  // The read that timed out counts as well as the one that answered.
  EXPECT_EQ(accessibility.reads(), 2);
}

}  // namespace
}  // namespace tavilune::platform::sim

// Reading the focused element's role within its budget, and the key budget
// that shortens it while the main thread answers the key tap.
#include "app/Features/focused_element.h"

#include <gtest/gtest.h>

#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace {

using namespace std::chrono_literals;
using platform::AXError;
using platform::AXValue;

// Shared ground for the tests: a simulated desktop with one application in front and a
// FocusedElement reading from it. Members are built from top to bottom, so the desktop comes
// before the references into it, and the budget before the FocusedElement that keeps a reference
// to it.
class FocusedElementTest : public ::testing::Test {
 protected:
  // The body runs after the members are built, so `field` already exists here. It gets focus but
  // no role; each test adds the attributes it needs.
  FocusedElementTest() {
    system.setAccessibility(true);
    workspace.launch({100, "com.example.mail", "Mail"});
    workspace.activate(100);
    accessibility.setAttribute(accessibility.application(100), "AXFocusedUIElement", field);
  }

  platform::sim::Desktop desktop;
  platform::sim::System& system = desktop.system();
  platform::sim::Workspace& workspace = desktop.workspace();
  platform::sim::Accessibility& accessibility = desktop.accessibility();
  const platform::AXElement field = accessibility.addElement(100);
  // The budget asks for this through a callback, so a test can flip it between readings without
  // building the budget again.
  bool onMain = true;
  kit::KeyBudget budget{desktop.clock(), [this] { return onMain; }};
  FocusedElement focused{accessibility, desktop.clock(), workspace, budget};
};

TEST_F(FocusedElementTest, TextInputRoleOrSubroleIsPreferredElseTheRole) {
  using Attribute = std::variant<AXValue, AXError>;
  // For a role or subrole, absent means the attribute is not set at all, while an AXError is
  // stored as a failing read. The two take different paths and both are covered.
  const std::optional<Attribute> absent;
  struct Case {
    const char* name;
    std::optional<Attribute> focusedValue;  // absent: the focused element itself
    std::optional<Attribute> role;
    std::optional<Attribute> subrole;
    std::optional<std::string> answer;
  } cases[] = {
      {"text field", absent, AXValue("AXTextField"), AXValue("AXSearchField"), "AXTextField"},
      {"search subrole", absent, AXValue("AXGroup"), AXValue("AXSearchField"), "AXSearchField"},
      {"other subrole", absent, AXValue("AXButton"), AXValue("AXCloseButton"), "AXButton"},
      {"subrole fails", absent, AXValue("AXButton"), AXError::cannotComplete, "AXButton"},
      {"subrole not text", absent, AXValue("AXButton"), AXValue(true), "AXButton"},
      {"no role", absent, absent, absent, std::nullopt},
      {"role not text", absent, AXValue(3.0), absent, std::nullopt},
      {"role fails", absent, AXError::invalidElement, absent, std::nullopt},
      {"nothing focused", AXError::noValue, AXValue("AXTextField"), absent, std::nullopt},
      {"focused is not an element", AXValue("AXTextField"), AXValue("AXTextField"), absent,
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto app = accessibility.application(100);
    // A new element for each case keeps attributes from leaking: "no role" sets nothing and would
    // otherwise find the AXButton left by the case before it.
    const platform::AXElement element = accessibility.addElement(100);
    auto put = [&](const platform::AXElement& on, const char* name, const Attribute& value) {
      if (auto* error = std::get_if<AXError>(&value)) {
        accessibility.failAttribute(on, name, *error);
      } else {
        accessibility.setAttribute(on, name, std::get<AXValue>(value));
      }
    };
    // Replaces the fixture's focused field. In the last two cases the element still has a text
    // role, so an empty answer shows that the role is reached through the focused attribute alone.
    put(app, "AXFocusedUIElement", c.focusedValue.value_or(AXValue(element)));
    if (c.role) put(element, "AXRole", *c.role);
    if (c.subrole) put(element, "AXSubrole", *c.subrole);
    EXPECT_EQ(focused.roleInTheApplicationInFront(), c.answer);
  }
}

// The first reading succeeds, so the later empty answers come from what changed. Trust is given
// back before the application quits, which leaves the missing application as the only cause of the
// last one.
TEST_F(FocusedElementTest, NothingIsReadWithoutAFrontApplicationOrTrust) {
  accessibility.setAttribute(field, "AXRole", AXValue("AXTextArea"));
  EXPECT_EQ(focused.roleInTheApplicationInFront(), "AXTextArea");
  system.setAccessibility(false);
  EXPECT_EQ(focused.roleInTheApplicationInFront(), std::nullopt);
  system.setAccessibility(true);
  workspace.quit(100);
  EXPECT_EQ(focused.roleInTheApplicationInFront(), std::nullopt);
}

TEST_F(FocusedElementTest, BudgetBoundsASlowApplication) {
  // AXGroup is a plain role and AXSearchField a text one, so the answer tells how far the reading
  // got: the subrole after three calls, the role after two, nothing after fewer.
  accessibility.setAttribute(field, "AXRole", AXValue("AXGroup"));
  accessibility.setAttribute(field, "AXSubrole", AXValue("AXSearchField"));
  struct Case {
    const char* name;
    platform::Nanoseconds delay;
    std::optional<platform::Nanoseconds> keyBudgetLeft;
    bool mainThread;
    std::optional<std::string> answer;
    platform::Nanoseconds mostTaken;
  } cases[] = {
      {"quick", 5ms, std::nullopt, true, "AXSearchField", 15ms},
      {"two calls fit, the third does not", 20ms, std::nullopt, true, "AXGroup", 50ms},
      {"second call runs out", 30ms, std::nullopt, true, std::nullopt, 50ms},
      {"key budget leaves 20 ms", 15ms, 20ms, true, std::nullopt, 20ms},
      {"key budget ignored off the main thread", 15ms, 20ms, false, "AXSearchField", 45ms},
      {"key budget already passed", 5ms, -1ms, true, std::nullopt, 1ms},
      {"key budget above the cap", 20ms, 500ms, true, "AXGroup", 50ms},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each call costs the delay. At 20 ms two calls end at 40 ms and a third would pass the 50 ms
    // cap, so the role is the answer; at 30 ms the second call would already end at 60 ms.
    accessibility.setDelay(100, c.delay);
    onMain = c.mainThread;
    const auto start = desktop.clock().uptime();
    // The deadline is a point in uptime, not a length, hence the sum with `start`. A case without
    // a key budget clears the deadline set by the case before it.
    budget.deadline = c.keyBudgetLeft ? std::optional<uint64_t>((start + *c.keyBudgetLeft).count())
                                      : std::nullopt;
    EXPECT_EQ(focused.roleInTheApplicationInFront(), c.answer);
    EXPECT_LE(desktop.clock().uptime() - start, c.mostTaken);
  }
}

}  // namespace
}  // namespace tavilune::app
